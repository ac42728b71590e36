#pragma once
// One entry of a language list: shows the language under its own name (the
// word "ENGLISH" translated into that language) in that language's font.
#include <cstdint>

#include "engine/ui/text.h"
#include "ui/UIBehaviour.h"

struct LanguageItemButtonOptions : UIBehaviourOptions {
    int32_t languageindex = 0;
};

class LanguageItemButtonCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> Text;
    int languageIndex = 0;

    // The element base first; then, for LanguageItemButtonOptions, the
    // label and font of that language. Other records change nothing more.
    void SetData(UIBehaviourOptionsPtr data) override;
    // Switches the game to this entry's language.
    void OnClickButton();

    static const eng::FieldTable& Fields();
};
