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
class LevelLoader {
public:
    // The levels of content/levels/<listName>.json, in list order. Problems are appended to
    // errors, one line each naming the file and the JSON pointer; a level with problems is
    // still built from what could be read, a level file that cannot be read gives a level
    // without waves named after the file.
    static std::vector<WaveLevel> Load(host::Content& content, std::string_view listName, host::Transform& parent,
                                       std::vector<std::string>& errors);
};

}  // namespace game
