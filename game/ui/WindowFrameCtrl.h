#pragma once
// The shared look of a window (UI/Parts/WindowFrame): a dimmed backdrop, a
// rounded panel with a title ribbon and a round close button. Templates
// nest the frame and set the title and the panel size here; the window's own
// component goes on the same root.
#include <string>

#include <glm/glm.hpp>

#include "engine/templates/fields.h"

namespace eng {
class RectTransform;
class Text;
} // namespace eng

class WindowFrameCtrl : public eng::Component {
public:
    std::string title;                 // written into TitleText when not empty
    glm::vec2 panelSize{900.0f, 560.0f}; // canvas units
    bool showCloseButton = true;
    eng::Handle<eng::Text> TitleText;
    eng::Handle<eng::RectTransform> Panel;
    eng::Handle<eng::GameObject> CloseButton;

    void Awake() override;

    static const eng::FieldTable& Fields();
};
