#pragma once
// Binds the automation language to the running game: UI elements are found by
// object path ("VillageWindow/PlayButton": a root object's name, then child
// names) or by the text of their label, and pressed the way a player would,
// with a pointer press and release at the element's centre.
#include "script.h"

// `scriptDir` is where reference screenshots of `expect screenshot` are
// looked up. `restart` is left to the app, which owns the boot.
#include <string>

ScriptHost MakeGameScriptHost(const std::string& scriptDir = "");
