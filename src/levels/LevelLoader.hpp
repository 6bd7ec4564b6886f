#pragma once
#include "levels/WaveLevel.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {
class Content;
class Transform;
}  // namespace host

namespace game {

// Reads the levels written by hand in content/levels (format: docs/levels.md). A list file
// names the level files in order; each level file holds the level's settings and its waves,
// and each wave lists the templates placed in it. Every wave is built as a hidden object
// with a WaveDetails under `parent` (the wave controller's object), its placements below it.
// Building waves is the costly part (every enemy with its weapon pool), so the game reads
// the list with the settings of every level and builds a level's waves when it opens.
class LevelLoader {
public:
    // The levels of content/levels/<listName>.json, in list order, with their settings and
    // wave counts; no wave is built (each level is WavesPending with its File). Problems are
    // appended to errors, one line each naming the file and the JSON pointer; a level file
    // that cannot be read gives a level without waves named after the file.
    static std::vector<WaveLevel> ReadList(host::Content& content, std::string_view listName,
                                           std::vector<std::string>& errors);
    // Builds a pending level's waves from its file under parent, in file order; a level that
    // is not pending is left as it is. A wave with problems is still built from what could be
    // read.
    static void BuildWaves(host::Content& content, WaveLevel& level, host::Transform& parent,
                           std::vector<std::string>& errors);
    // ReadList, then BuildWaves for every level: the content check builds every wave.
    static std::vector<WaveLevel> Load(host::Content& content, std::string_view listName, host::Transform& parent,
                                       std::vector<std::string>& errors);
};

}  // namespace game
