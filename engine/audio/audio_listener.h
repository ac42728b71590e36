#pragma once
// The ears: spatial sources are heard from the first active listener
// (usually on the main camera). Without one, spatial sources play as if
// heard from the origin looking along +Z.
#include "engine/core/object.h"

namespace eng {

class FieldTable;

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static const FieldTable& Fields();
};

} // namespace eng
