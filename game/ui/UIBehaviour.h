#pragma once
// Base of every UI element: list entries, components and windows.
//
// SetData is the element's single data entry point; a data list calls it for
// every entry it shows. When the element first becomes active (Start) and
// localisation is enabled in the build configuration, every text label of its
// subtree (inactive ones included) that has no localisation component yet
// gets one.
#include "engine/core/object.h"
#include "engine/templates/fields.h"
#include "ui/UIBehaviourOptions.h"

class UIBehaviour : public eng::Component {
public:
    // Fills the element from its record. The base does nothing.
    virtual void SetData(UIBehaviourOptionsPtr data);

    // Anchored position (0, 0).
    void Recenter();
    // Last among its siblings, so it is drawn above them.
    void MoveUp();
    // Close() of the nearest window on this object or above it.
    void CloseParentWindow();

    void Start() override;

    static const eng::FieldTable& Fields();
};
