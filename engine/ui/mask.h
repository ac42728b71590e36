#pragma once
// Clipping. Children of an element with an enabled Mask or RectMask2D are
// drawn and hit-tested only inside that element's rectangle (its screen
// bounding box, as a scissor). Nested masks intersect. A Mask also shows its
// own graphic unless showMaskGraphic is off; a RectMask2D draws nothing.
#include "engine/core/object.h"

namespace eng {

class FieldTable;

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static const FieldTable& Fields();
};

class RectMask2D : public Component {
public:
    static const FieldTable& Fields();
};

} // namespace eng
