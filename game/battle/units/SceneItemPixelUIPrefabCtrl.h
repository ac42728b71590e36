#pragma once
// UI preview of a unit; the UI root finds a preview template by `itemId`.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class SceneItemPixelUIPrefabCtrl : public eng::Component {
public:
    int itemId = 0; // catalogue id of the unit shown
    static const eng::FieldTable& Fields();
};
