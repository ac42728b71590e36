#pragma once
// Keeps the canvas scaled to the screen's shape: whenever the screen size in
// pixels changes (and on the first frame) the scaler gets the 1500 x 750
// reference resolution and matches the width (weight 0) up to the
// reference's 2:1, the height (weight 1) on wider screens, so the whole
// reference layout stays inside the window at any aspect (4:3 to 21:9).
#include "engine/templates/fields.h"

namespace eng {
class CanvasScaler;
}

class ScaleWidthCamera : public eng::Component {
public:
    eng::Handle<eng::CanvasScaler> CanvasScaler;
    eng::Handle<eng::GameObject> MainCamera; // not read
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    static constexpr float ReferenceWidth = 1500.0f;
    static constexpr float ReferenceHeight = 750.0f;

    // The match weight for a screen of that size in pixels.
    static float MatchWeight(int width, int height);

    void Update() override;

    static const eng::FieldTable& Fields();
};
