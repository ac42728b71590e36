#pragma once
// Localisation of one text label. The label keeps its untranslated word in
// `defaultWord`; what it shows is that word in the current language (the word
// itself without a localisation service), in the current language's font
// (bold only where that font has a bold face).
//
// Writing `text` (SetText; Utils::ChangeText goes through it) stores the new
// word with every line break and "<br>" removed, then shows its translation
// at once. Without a translation table (localisation off) the label shows the
// written text as given and otherwise keeps what its template gave it. The
// label follows OnChangeLanguage while enabled. A deactivated label
// (isDeactivated) keeps what it shows and only stores the word.
//
// On Awake an empty defaultWord takes the label's current text, so a label
// that comes from a template keeps its word.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/templates/fields.h"
#include "engine/ui/text.h"

class LocalizationLabel : public eng::Component {
public:
    std::string defaultWord;
    std::shared_ptr<eng::Font> defaultFont; // the label's own font before localisation
    bool isUsingBold = false;
    bool isDeactivated = false;
    eng::Handle<eng::Text> TextComponent;

    const std::string& text() const { return defaultWord; }
    void SetText(std::string_view value);
    // Shows defaultWord in the current language and font.
    void RefreshLocalizationText();

    // The word as stored by SetText.
    static std::string StripLineBreaks(std::string_view value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static const eng::FieldTable& Fields();

private:
    void _Subscribe();
    uint64_t _subscription = 0;
    eng::ObjectId _subscribedTo{};
};
