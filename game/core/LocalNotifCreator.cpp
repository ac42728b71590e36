/*
 * Escapes the input field's text, then sends the same result to the clipboard and the log.
 */
#include "core/LocalNotifCreator.h"

#include <algorithm>

#include "core/Clipboard.h"
#include "core/Utils.h"
#include "engine/core/log.h"

const eng::FieldTable& LocalNotifCreator::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LocalNotifCreator>().Add("InputField", &LocalNotifCreator::InputField);
    return table;
}
PARKHAVEN_COMPONENT(LocalNotifCreator);

std::string LocalNotifCreator::Convert(std::string_view text) {
    std::string out = Utils::EncodeNonAsciiCharacters(text);
    // Spaces are swapped one for one after the escaping, so "Come back now" becomes
    // "Come%back%now" and two spaces give two percent signs.
    std::replace(out.begin(), out.end(), ' ', '%');
    return out;
}

void LocalNotifCreator::OnClickConvertButton() {
    eng::InputField* field = InputField.Get();
    if (!field) return;
    std::string converted = Convert(field->text());
    Clipboard::CopyToClipboard(converted);
    eng::Log::Info(converted);
}
