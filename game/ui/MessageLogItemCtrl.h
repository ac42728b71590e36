#pragma once
// One line of the battle message log (UIController::ShowMessageLog).
#include <string>

#include "engine/render/color.h"
#include "engine/templates/fields.h"

namespace eng {
class Text;
}

class MessageLogItemCtrl : public eng::Component {
public:
    eng::Handle<eng::Text> Text;

    void SetMessage(const std::string& message, eng::Color color);
    // Destroys the line.
    void Remove();

    static const eng::FieldTable& Fields();
};
