#pragma once
// Keeps the canvas scaled to the screen's shape: whenever the screen size in
// pixels changes (and on the first frame) the scaler gets the 1500 x 750
// reference resolution and a width-or-height match weight of
// aspect x 0.35555556 for screens narrower than 0.7 (width / height), else 0.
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

    // The match weight for a screen of that size in pixels.
    static float MatchWeight(int width, int height);

    void Update() override;

    static const eng::FieldTable& Fields();
};
