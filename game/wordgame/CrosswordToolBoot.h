#pragma once
// How `parkhaven --crossword-tool DIR` opens the crossword authoring tool:
// the scene "CrosswordGenerator" is built from the template
// "Scenes/CrosswordGenerator" and its CrosswordGenerator reads and writes
// its files in DIR (both its working folder and its data folder). The tool
// needs none of the game's services.
#include <string>

class CrosswordGenerator;

namespace CrosswordToolBoot {

inline constexpr const char* sceneName = "CrosswordGenerator";
inline constexpr const char* sceneTemplate = "Scenes/CrosswordGenerator";

void RegisterScene(const std::string& folder);
// The tool in the loaded scene; nullptr before it is up.
CrosswordGenerator* Find();

} // namespace CrosswordToolBoot
