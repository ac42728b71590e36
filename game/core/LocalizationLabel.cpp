/*
 * Keeps a text component showing the translation of one base word. Awake captures the word, font
 * and boldness from the text component, OnEnable subscribes to the controller's language event and
 * refreshes, and OnDisable drops the subscription. SetText replaces the base word later on. Text,
 * font and style are all applied in RefreshLocalizationText, which needs a controller with a table
 * read.
 */
#include "core/LocalizationLabel.h"

#include "core/LocalizationController.h"
#include "engine/render/render_fields.h"

const eng::FieldTable& LocalizationLabel::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LocalizationLabel>()
                                             .Add("defaultWord", &LocalizationLabel::defaultWord)
                                             .Add("defaultFont", &LocalizationLabel::defaultFont)
                                             .Add("isUsingBold", &LocalizationLabel::isUsingBold)
                                             .Add("isDeactivated", &LocalizationLabel::isDeactivated)
                                             .Add("TextComponent", &LocalizationLabel::TextComponent);
    return table;
}
PARKHAVEN_COMPONENT(LocalizationLabel);

// Removes "\n", "\r" and "<br>" without putting a space in their place: "Game<br>Over" becomes
// "GameOver". Table lines end at a line feed, so a key could not contain one.
std::string LocalizationLabel::StripLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\n' || value[i] == '\r') continue;
        if (value.substr(i, 4) == "<br>") {
            // Together with the loop's own ++i this skips the four characters of the tag.
            i += 3;
            continue;
        }
        out += value[i];
    }
    return out;
}

void LocalizationLabel::Awake() {
    if (!TextComponent) TextComponent = GetComponent<eng::Text>();
    if (eng::Text* label = TextComponent.Get()) {
        // Values already set win over those of the text component. They must be captured before
        // the first refresh, which overwrites the component's text and font.
        if (defaultWord.empty()) defaultWord = StripLineBreaks(label->text);
        if (!defaultFont) defaultFont = label->font;
        isUsingBold = isUsingBold || label->fontStyle == eng::FontStyle::Bold ||
                      label->fontStyle == eng::FontStyle::BoldAndItalic;
    }
}

void LocalizationLabel::OnEnable() {
    _Subscribe();
    RefreshLocalizationText();
}

void LocalizationLabel::OnDisable() {
    // The controller is found by id because it may have been destroyed since the subscription was
    // made.
    if (auto* loc = static_cast<LocalizationController*>(eng::ObjectDB::Lookup(_subscribedTo)))
        loc->OnChangeLanguage.Unsubscribe(_subscription);
    _subscribedTo = {};
    _subscription = 0;
}

void LocalizationLabel::_Subscribe() {
    LocalizationController* loc = LocalizationController::instance.Get();
    if (!loc || loc->Id() == _subscribedTo) return;
    // Drops a subscription to an earlier controller first, so that one label does not listen
    // twice.
    OnDisable();
    // The callback holds a handle, not this, so a label that is gone is skipped.
    eng::Handle<LocalizationLabel> self(this);
    _subscription = loc->OnChangeLanguage.Subscribe(
        [self] {
            if (auto* label = self.Get()) label->RefreshLocalizationText();
        },
        Id());
    _subscribedTo = loc->Id();
}

void LocalizationLabel::SetText(std::string_view value) {
    // The word is kept even while the label is deactivated or has no text component, so a later
    // refresh can use it.
    defaultWord = StripLineBreaks(value);
    eng::Text* label = TextComponent.Get();
    if (!label || isDeactivated) return;
    LocalizationController* loc = LocalizationController::instance.Get();
    if (!loc || !loc->IsTableRead()) {
        // Nothing to translate: the label shows the text as given.
        label->text = std::string(value);
        return;
    }
    RefreshLocalizationText();
}

void LocalizationLabel::RefreshLocalizationText() {
    eng::Text* label = TextComponent.Get();
    if (!label || isDeactivated) return;
    LocalizationController* loc = LocalizationController::instance.Get();
    // Without a table the label keeps the text its template gave it.
    if (!loc || !loc->IsTableRead()) return;
    label->text = loc->GetLocalizedWord(defaultWord);
    auto font = loc->GetCurrentFont();
    // The label may still carry the previous language's font, so a language without one needs the
    // captured default put back.
    label->font = font ? font : defaultFont;
    // isUsingBold remembers the wish for bold, so returning to a language that supports it
    // restores the style.
    if (isUsingBold) label->fontStyle = loc->IsCurrentFontSupportsBold() ? eng::FontStyle::Bold : eng::FontStyle::Normal;
}
