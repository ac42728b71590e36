#pragma once
// Checks a content set: loads it through Items exactly as the game does,
// then checks every id the game's code names, the references between
// records, the economy tables, and that every word level can be played and
// stays apart from the battle lane layouts that share its file.
//
//   parkhaven --validate-content [--assets DIR]  ->  ContentValidator::Run
#include <iosfwd>
#include <string>
#include <vector>

class Items;

namespace ContentValidator {

// The files a start needs from the data folder, in the order they are read.
const std::vector<std::string>& RequiredFiles();
// Empty when the folder is there and every required file can be read; else
// what is wrong, naming the first file that is missing or unreadable.
std::string FirstMissingFile(const std::string& assetsDir);

// The folder of the build's generated assets (sounds, art), also searched;
// empty: the data folder alone.
std::string& GeneratedAssets();
// Every problem found, one line each; empty when the set is sound.
std::vector<std::string> Validate(const std::string& assetsDir);
// Checks an already loaded catalogue (no load errors are reported here).
std::vector<std::string> ValidateCatalogue(const Items& items);
// The battle stages: lanes of missionconfig.csv lines 1-100, garrisons,
// stage templates (under assetsDir/Prefabs) and boss links.
std::vector<std::string> ValidateBattleStages(const Items& items, const std::string& assetsDir);
// The battle units: projectiles, strikes, jets and bombers, drag-and-drop
// splash damage, and every sound a record names (looked up under the
// "Sounds" folder of each root; no check when none has one).
std::vector<std::string> ValidateBattleUnits(const Items& items, const std::vector<std::string>& soundRoots);
// The battle picture: every background, particle, projectile and dynamics
// name the code, the scene items ("A"/"af"), the projectile records and the
// missions name has its template under assetsDir.
std::vector<std::string> ValidateBattleEffects(const Items& items, const std::string& assetsDir);
// Pixel-sprite sheets of the renderer templates under Prefabs/ and UI/ of
// these data folders: sizes above 0, frames inside, ranges within.
std::vector<std::string> ValidateBattleRenderers(const std::vector<std::string>& roots);
// The sheet-drawn units: each "psn" render name of the catalogue has its
// template (Prefabs/Battle/Units/<Name>) with the renderer, both atlases
// read back and the enemy's lies out like the player's. No check when no
// folder holds baked atlases (a content-only folder).
std::vector<std::string> ValidateSheetRenderers(const Items& items, const std::vector<std::string>& roots);
// Every armature and pixel-sprite render name of the catalogue has a
// template of its kind in one of these data folders.
std::vector<std::string> ValidateRenderNames(const Items& items, const std::vector<std::string>& roots);
// Prints the problems (or "content ok: ...") and returns the exit code:
// 0 when sound, 1 otherwise.
int Run(const std::string& assetsDir, std::ostream& out);
// The same for problems found here and elsewhere (the template check).
int Report(const std::vector<std::string>& problems, const std::string& assetsDir, std::ostream& out);

// The word game's placement of a level's words in its crossword (longest
// first, rows then columns, with the game's non-backtracking scan). Returns
// for each word, in the given order, whether it is placed.
std::vector<bool> PlaceWords(const std::string& crossword, const std::vector<std::string>& words);
// The word game's table against the dictionary lists under `assetsDir`: each
// list's form ("words/N.txt": single-spaced, unrepeated lower-case words of N
// letters, lists 0-2 empty), that every level word is listed and placed.
std::vector<std::string> ValidateWordTable(const std::string& assetsDir, const Items& items);

} // namespace ContentValidator
