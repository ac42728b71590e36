#include "ui/ScaleWidthCamera.h"

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

float ScaleWidthCamera::MatchWeight(int width, int height) {
    if (height <= 0) return 0.0f;
    // Match whichever side keeps the whole 1500 x 750 layout inside the
    // window: the width up to the reference's 2:1, the height when wider
    // (21:9 would push the top bar into the bottom row).
    const float r = float(width) / float(height);
    return r > ReferenceWidth / ReferenceHeight ? 1.0f : 0.0f;
}

void ScaleWidthCamera::Update() {
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    if (w == lastScreenWidth && h == lastScreenHeight) return;
    lastScreenWidth = w;
    lastScreenHeight = h;
    eng::Log::Info("OnScreenSizeChanged");
    eng::CanvasScaler* scaler = CanvasScaler.Get();
    if (!scaler) scaler = GetComponent<eng::CanvasScaler>();
    if (!scaler) return;
    scaler->referenceResolution = {ReferenceWidth, ReferenceHeight};
    scaler->matchWidthOrHeight = MatchWeight(w, h);
}

const eng::FieldTable& ScaleWidthCamera::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ScaleWidthCamera>()
        .Add("CanvasScaler", &ScaleWidthCamera::CanvasScaler)
        .Add("MainCamera", &ScaleWidthCamera::MainCamera);
    return table;
}

PARKHAVEN_COMPONENT(ScaleWidthCamera);
