#pragma once
// Developer tool: turns a typed notification text into the escaped form the
// content configuration stores (non-ASCII letters as \uXXXX, spaces as "%"),
// puts it on the clipboard and writes it to the log.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/templates/fields.h"
#include "engine/ui/input_field.h"

class LocalNotifCreator : public eng::Component {
public:
    eng::Handle<eng::InputField> InputField;

    void OnClickConvertButton();
    // The inverse of how notification titles and texts are read.
    static std::string Convert(std::string_view text);

    static const eng::FieldTable& Fields();
};
