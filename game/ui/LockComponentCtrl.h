#pragma once
// A lock overlay on an element: shown until any of `keys` holds 1 in the
// preference store. Evaluated when created and on Refresh only; it does not
// follow later changes of the store by itself. A standard button with a lock
// (DefaultButtonCtrl) shows `message` when pressed while locked and acts only
// with allowClick.
#include <string>
#include <vector>

#include "engine/templates/fields.h"

class LockComponentCtrl : public eng::Component {
public:
    // The lock overlay: the first child, taken when the component is created.
    eng::Handle<eng::GameObject> Container;
    bool isUnlocked = false;
    std::vector<std::string> keys;
    std::string message;
    bool allowClick = false;

    // Unlocked at the first key holding 1 (missing keys read -1): the overlay
    // hides; otherwise it shows.
    void Refresh();

    void Awake() override;

    static const eng::FieldTable& Fields();
};
