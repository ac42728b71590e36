/*
 * Fills one line of a log with text and colour, and removes it by destroying its whole object.
 */
#include "ui/MessageLogItemCtrl.h"

#include "engine/ui/text.h"

void MessageLogItemCtrl::SetMessage(const std::string& message, eng::Color color) {
    eng::Text* text = Text.Get();
    // An unset field is looked up among the children again on each call, as the result isn't
    // stored.
    if (!text) text = GetComponentInChildren<eng::Text>(true);
    if (!text) return;
    text->text = message;
    text->color = color;
}

void MessageLogItemCtrl::Remove() { eng::GameObject::Destroy(gameObject()); }

const eng::FieldTable& MessageLogItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MessageLogItemCtrl>().Add("Text", &MessageLogItemCtrl::Text);
    return table;
}

PARKHAVEN_COMPONENT(MessageLogItemCtrl);
