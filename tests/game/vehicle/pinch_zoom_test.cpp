// Pinch zoom on the village's kingdom picture: two fingers, release, the
// wheel, clicks and the degenerate inputs.
#include <cmath>

#include "VillageFixture.h"
#include "engine/ui/rect_transform.h"
#include "vehicle/PinchableZoomComponent.h"

// Feeds finger, wheel and click input to the kingdom picture and follows two values: currentZoom,
// which changes at once, and the transform's scale, which moves towards it during a pinch. A pinch
// multiplies the zoom it started from by the growth of the finger distance, kept between 1 and 5.
// Fingers must go down, move and lift in that order, with engine steps between, because input
// takes effect in a step.
class PinchTest : public VillageTest {
public:
    PinchableZoomComponent* Z() { return PinchableZoomComponent::instance.Get(); }
    glm::vec2 Centre() {
        auto* rt = Z()->GetContent();
        rt->Refresh();
        glm::vec3 w = rt->transform()->position();
        return {w.x, w.y};
    }
    // Screen point of a canvas point (overlay canvas: world = screen pixels).
    void Fingers(glm::vec2 c, float half, bool down) {
        if (down) {
            eng::Input::InjectFingerDown(11, c + glm::vec2(-half, 0));
            eng::Input::InjectFingerDown(12, c + glm::vec2(half, 0));
        } else {
            eng::Input::InjectFingerMove(11, c + glm::vec2(-half, 0));
            eng::Input::InjectFingerMove(12, c + glm::vec2(half, 0));
        }
        eng::Engine::Step();
    }
    void Lift(glm::vec2 c, float half) {
        eng::Input::InjectFingerUp(11, c + glm::vec2(-half, 0));
        eng::Input::InjectFingerUp(12, c + glm::vec2(half, 0));
        eng::Engine::Step();
        eng::Engine::Step();
    }
};

TEST_F(PinchTest, SpreadingDoublesTheZoomWithinTheBoundsAndReleaseSpringsBack) {
    ASSERT_TRUE(Z());
    EXPECT_FLOAT_EQ(Z()->currentZoom(), 1.4f);
    const glm::vec3 restPos = Z()->transform()->localPosition;
    struct Case {
        float to;
        // Each pinch starts at half-distance 40 and zoom 1.4: 80 doubles it to 2.8, 400 would give
        // 14 and is cut to 5, and 40/3 would give about 0.47 and is raised to 1.
        float zoom;
    } cases[] = {{80.0f, 2.8f}, {400.0f, 5.0f}, {40.0f / 3.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const glm::vec2 centre = Centre();
        Fingers(centre, 40.0f, true);
        ASSERT_TRUE(Z()->isPinching);
        Fingers(centre, c.to, false);
        EXPECT_NEAR(Z()->currentZoom(), c.zoom, 1e-3f);
        StepSeconds(0.5f);
        EXPECT_NEAR(Z()->transform()->localScale.x, c.zoom, 0.02f);
        Lift(centre, c.to);
        EXPECT_FALSE(Z()->isPinching);
        // After the spring back, scale, zoom, position and pivot must all be at rest again, since
        // the next case starts from 1.4.
        StepSeconds(1.1f);
        EXPECT_NEAR(Z()->transform()->localScale.x, 1.4f, 1e-3f);
        EXPECT_NEAR(Z()->currentZoom(), 1.4f, 1e-3f);
        EXPECT_NEAR(glm::length(Z()->transform()->localPosition - restPos), 0.0f, 1e-2f);
        EXPECT_NEAR(Z()->GetContent()->pivot.x, 0.5f, 1e-4f);
        EXPECT_NEAR(Z()->GetContent()->pivot.y, 0.5f, 1e-4f);
    }
}

TEST_F(PinchTest, MovingThePivotKeepsThePictureInPlace) {
    auto* rt = Z()->GetContent();
    const glm::vec2 c = Centre();
    rt->Refresh();
    const auto before = rt->GetWorldCorners();
    // Moving a pivot alone would shift the picture, so the position has to make up for it; the
    // four corners show that it does.
    Z()->SetPivotToScreenPosition(c + glm::vec2(60.0f, 30.0f));
    rt->Refresh();
    const auto after = rt->GetWorldCorners();
    EXPECT_GT(rt->pivot.x, 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(glm::length(after[size_t(i)] - before[size_t(i)]), 0.0f, 0.05f) << i;
}

TEST_F(PinchTest, DegenerateInputsNeverDivideByZero) {
    const glm::vec2 c = Centre();
    // Both fingers on one point, then apart: the pinch starts from the spread.
    Fingers(c, 0.0f, true);
    EXPECT_TRUE(std::isfinite(Z()->currentZoom()));
    EXPECT_FLOAT_EQ(Z()->currentZoom(), 1.4f);
    // The first distance was zero and gives no ratio, so this distance becomes the base. Going
    // from 30 to 60 then doubles 1.4 to 2.8.
    Fingers(c, 30.0f, false);
    EXPECT_TRUE(std::isfinite(Z()->currentZoom()));
    Fingers(c, 60.0f, false);
    EXPECT_NEAR(Z()->currentZoom(), 2.8f, 1e-3f);
    Lift(c, 60.0f);
    StepSeconds(1.1f);

    // An element of zero size keeps its pivot and position.
    auto* rt = Z()->GetContent();
    const glm::vec2 size = rt->sizeDelta;
    // The pivot is a fraction of the element's size, so a zero size leaves nothing to divide by
    // and the call must change nothing.
    rt->sizeDelta = glm::vec2(0.0f);
    const glm::vec3 pos = Z()->transform()->localPosition;
    Z()->SetPivotToScreenPosition(c + glm::vec2(10.0f, 10.0f));
    EXPECT_FLOAT_EQ(rt->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(rt->pivot.y, 0.5f);
    EXPECT_EQ(Z()->transform()->localPosition, pos);
    rt->sizeDelta = size;
}

TEST_F(PinchTest, WheelChangesTheZoomOnlyAndRightClicksAreNotTaps) {
    eng::Input::InjectMouseMove(Centre() + glm::vec2(20.0f, 0.0f));
    eng::Input::InjectScroll({0.0f, 0.1f});
    eng::Engine::Step();
    // A scroll of 0.1 multiplies the zoom by 1.1, from 1.4 to 1.54.
    EXPECT_NEAR(Z()->currentZoom(), 1.4f * 1.1f, 1e-4f);
    EXPECT_NEAR(Z()->transform()->localScale.x, 1.4f, 1e-4f) << "the wheel alone does not scale";
    for (int i = 0; i < 40; ++i) {
        eng::Input::InjectScroll({0.0f, 1.0f});
        eng::Engine::Step();
    }
    EXPECT_FLOAT_EQ(Z()->currentZoom(), 5.0f);

    int taps = 0;
    Z()->OnClickEvents.Subscribe([&](eng::PointerEventData&) { ++taps; });
    eng::PointerEventData e;
    e.button = eng::PointerEventData::InputButton::Right;
    Z()->OnPointerClick(e);
    EXPECT_EQ(taps, 0);
    e.button = eng::PointerEventData::InputButton::Left;
    Z()->OnPointerClick(e);
    EXPECT_EQ(taps, 1);
}
