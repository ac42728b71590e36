/*
 * Brings the engine up before each test and takes it down afterwards, and offers helpers that
 * inject pointer events and step the engine. Press, Move and Release each run one Frame after
 * injecting, so their effect can be checked as soon as they return. Engine and Input are reached
 * through static calls, so SetUp and TearDown keep one test's state out of the next.
 */
#pragma once
// Headless engine with the presentation systems, a 1500 x 750 screen and a
// pointer driven through Input like the window would drive it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Init({});
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1500, 750));
        eng::InstallPresentation();
        eng::Input::Reset();
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Input::Reset();
    }

    // A root canvas at 1:1 scale (reference = screen).
    eng::Canvas* MakeCanvas(int sortingOrder = 0) {
        // The screen size is read at this moment; the reference does not follow a later
        // Screen::SetSize.
        return eng::ui::CreateCanvas("Canvas", sortingOrder, {float(eng::Screen::width()), float(eng::Screen::height())});
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Engine::Step();
    }
    void Press(glm::vec2 p) {
        eng::Input::InjectMouseMove(p);
        eng::Input::InjectMouseButton(0, true, p);
        Frame();
    }
    void Move(glm::vec2 p) {
        eng::Input::InjectMouseMove(p);
        Frame();
    }
    void Release(glm::vec2 p) {
        eng::Input::InjectMouseMove(p);
        eng::Input::InjectMouseButton(0, false, p);
        Frame();
    }
    void Click(glm::vec2 p) {
        // Press and release land in separate frames, so a click takes two steps.
        Press(p);
        Release(p);
    }
    const eng::DrawList& LastFrame() { return eng::Renderer::Get().lastFrame(); }
};

// Screen-space centre of an element.
inline glm::vec2 CentreOf(const eng::Component* c) {
    auto corners = c->GetComponent<eng::RectTransform>()->GetWorldCorners();
    // The midpoint of opposite corners is the centre of a rotated element too.
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

} // namespace uitest
