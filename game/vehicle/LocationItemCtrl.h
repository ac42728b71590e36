#pragma once
// A list row for one location record (which list shows them is scene
// configuration): its name without the 9-character prefix, and its picture.
#include <string>

#include "ui/UIBehaviour.h"

namespace eng {
class Image;
class Text;
} // namespace eng

// One location record: name (without its 9-character prefix) and picture.
class LocationItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Image> Thumb;
    eng::Handle<eng::GameObject> LockedPanel; // not used
    eng::Handle<eng::Text> LockText;          // not used
    eng::Handle<eng::GameObject> NamePanelButtonBG;
    int itemId = 0;

    void SetData(UIBehaviourOptionsPtr data) override;
    // The shown name: `name` without its first 9 characters; a shorter name
    // gives an empty text.
    static std::string StripPrefix(const std::string& name);

    static const eng::FieldTable& Fields();
};
