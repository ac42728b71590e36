#pragma once
// The art generator's machines and field works: the light tank, the
// armoured truck, the generator and the barbed wire, each painted in both
// uniforms on its own armature and ready to bake like the infantry.
#include <string>

#include "tools/art/infantry.h"

namespace art {

SpriteSheetComposer* MakeLightTankBake(const std::string& name, Uniform uniform, int framesCount);
SpriteSheetComposer* MakeArmouredTruckBake(const std::string& name, Uniform uniform, int framesCount);
SpriteSheetComposer* MakeGeneratorBake(const std::string& name, Uniform uniform, int framesCount);
SpriteSheetComposer* MakeBarbedWireBake(const std::string& name, Uniform uniform, int framesCount);

} // namespace art
