#pragma once
// Entry points the app uses to put the engine on a screen.
//
//   eng::Engine::Init(cfg);
//   eng::Engine::SetBackend(eng::CreateSdlBackend(1500, 750, "Parkhaven"));
//   eng::InstallPresentation();       // Renderer + UI event system
//   ... build the first scene ...
//   if (screenshotPath) return eng::RunScreenshot(screenshotPath, frames) ? 0 : 1;
//   eng::Engine::Run();
//
// CreateSdlBackend opens a resizable window with an OpenGL 3.3 core context;
// when there is no display (or SDL's dummy driver is selected, as in tests)
// it logs why and returns the headless backend instead, which draws into the
// null device. Either way Screen has the requested size.
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace eng {

// `minWidth` x `minHeight` (when above 0) is the smallest size the window can
// be resized to.
std::unique_ptr<Backend> CreateSdlBackend(int width, int height, const std::string& title, int minWidth = 0,
                                          int minHeight = 0);
std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height);

// Registers the Renderer (Phase::Render) and the UI event system
// (Phase::Update) with the engine, and clears input and pointer state left
// from an earlier run. Safe to call again after Engine::Init.
void InstallPresentation();

// Renders `frames` frames (at least 1) and writes the last one to `path` as
// PNG. Needs the windowed backend; false (logged) without one or on I/O error.
bool RunScreenshot(const std::string& path, int frames);
// Draws the current state once more (no game step, no swap) and writes it
// to `path` as PNG; for scripted captures in the middle of a run.
bool CaptureFrame(const std::string& path);

} // namespace eng
