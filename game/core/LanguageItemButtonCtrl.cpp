/*
 * Fills a language button from its options record and, on a click, passes the stored index to
 * LocalizationController.
 */
#include "core/LanguageItemButtonCtrl.h"

#include "core/LocalizationController.h"

const eng::FieldTable& LanguageItemButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LanguageItemButtonCtrl>()
                                             .Base<UIBehaviour>()
                                             .Add("Text", &LanguageItemButtonCtrl::Text)
                                             .Add("languageIndex", &LanguageItemButtonCtrl::languageIndex);
    return table;
}
PARKHAVEN_COMPONENT(LanguageItemButtonCtrl);

void LanguageItemButtonCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    auto options = OptionsAs<LanguageItemButtonOptions>(data);
    if (!options) return;
    // Stored before the label and controller checks, so a click can still switch language when the
    // entry has no label to fill.
    languageIndex = options->languageindex;
    LocalizationController* loc = LocalizationController::instance.Get();
    eng::Text* label = Text.Get();
    if (!loc || !label) return;
    label->text = loc->GetLocalizedWord("ENGLISH", languageIndex);
    // Without a font for this language the label keeps the font it had.
    if (auto font = loc->GetFont(languageIndex)) label->font = font;
}

void LanguageItemButtonCtrl::OnClickButton() {
    if (auto* loc = LocalizationController::instance.Get()) loc->ChangeLanguage(languageIndex);
}
