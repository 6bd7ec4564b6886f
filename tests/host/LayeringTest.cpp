// The folder layering, read from the source tree: the engine layer (src/host/) includes no game
// header, and only the programs (src/app/) include SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders below src/, as an include path starts with them.
const std::regex kGameInclude(
    R"(^\s*#\s*include\s*[<"](run|aircraft|levels|combat|pickups|persistence|screens|services|tilepath|decor|app)/)");
// SDL.h, SDL2/anything, SDL_anything.h, in quotes or angle brackets.
const std::regex kSdlInclude(R"(^\s*#\s*include\s*[<"](SDL\.h|SDL2/|SDL_))");

// The comparison is exact and case-sensitive, so a file ending in ".inl" or ".HPP" is not scanned.
bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc";
}

// One line per offending include: "<file relative to src>:<line>: <text>".
std::vector<std::string> LayeringFaults(const fs::path& src) {
    std::vector<std::string> faults;
    // A missing folder gives the same empty list as a tree without faults, so a caller that needs
    // a real scan must check the folder first.
    if (!fs::is_directory(src)) return faults;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        // The first path component decides which rules apply. For a file directly in src it is the
        // file's own name, so "game_anchor.cpp" is neither host nor app and falls under the SDL
        // rule.
        const std::string top = rel.begin()->string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Both patterns are anchored to the start of the line, so a path mentioned in a "//"
            // comment does not match.
            const bool gameInHost = top == "host" && std::regex_search(line, kGameInclude);
            const bool sdlOutsideApp = top != "app" && std::regex_search(line, kSdlInclude);
            // generic_string() writes forward slashes on every platform, which keeps the text
            // equal to what the cases below expect.
            if (gameInHost || sdlOutsideApp) faults.push_back(rel.generic_string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return faults;
}

TEST(LayeringTest, SourceTreeKeepsItsLayers) {
    const fs::path src = fs::path(SKYRUSH_SOURCE_DIR) / "src";
    // Without these two checks a wrong SKYRUSH_SOURCE_DIR would scan nothing and the test would
    // pass.
    ASSERT_TRUE(fs::is_directory(src / "host"));
    ASSERT_TRUE(fs::is_directory(src / "app"));
    const std::vector<std::string> faults = LayeringFaults(src);
    std::string all;
    // Joined into one message so that a single failing run shows the whole list of offending
    // includes.
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

struct LayeringCase {
    const char* name;
    const char* file;  // relative to src
    const char* line;
    bool fault;
};

// Runs the scanner on a one-file source tree per case, so the patterns are tested apart from the
// state of the real tree.
class LayeringRule : public ::testing::TestWithParam<LayeringCase> {};

TEST_P(LayeringRule, FindsWhatBreaksTheLayers) {
    const LayeringCase& c = GetParam();
    // The case name is part of the path, which gives the cases separate trees.
    const fs::path src = fs::temp_directory_path() / ("skyrush_layering_" + std::string(c.name)) / "src";
    // Clears what an earlier run may have left: a failed ASSERT below returns before the final
    // clean-up.
    fs::remove_all(src.parent_path());
    fs::create_directories((src / c.file).parent_path());
    {
        // The inner scope closes the stream, so the text is on disk before the scan opens the
        // file.
        std::ofstream out(src / c.file);
        out << "#pragma once\n" << c.line << "\n";
    }
    const std::vector<std::string> faults = LayeringFaults(src);
    if (c.fault) {
        // Must be an ASSERT, because the next line indexes the first element.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0], std::string(c.file) + ":2: " + c.line);
    } else {
        // The message is evaluated only on failure, when the list has a first element, so front()
        // is not called on an empty vector.
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    fs::remove_all(src.parent_path());
}

// The names become test name suffixes and folder names, so they must be unique and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringRule,
    ::testing::Values(
        LayeringCase{"host_run", "host/core/A.hpp", "#include \"run/UIController.hpp\"", true},
        LayeringCase{"host_combat_angle", "host/physics/B.cpp", "#include <combat/EnemyBase.hpp>", true},
        LayeringCase{"host_app", "host/render/C.cpp", "  #  include \"app/render/Painter.hpp\"", true},
        LayeringCase{"host_tilepath", "host/data/D.cpp", "#include \"tilepath/Grid.hpp\"", true},
        LayeringCase{"host_host", "host/core/E.cpp", "#include \"host/core/Engine.hpp\"", false},
        LayeringCase{"host_comment", "host/core/F.cpp", "// see run/UIController.hpp", false},
        LayeringCase{"game_game", "combat/G.cpp", "#include \"run/RunFlags.hpp\"", false},
        LayeringCase{"game_sdl", "screens/H.cpp", "#include <SDL.h>", true},
        LayeringCase{"host_sdl2", "host/audio/I.cpp", "#include <SDL2/SDL_audio.h>", true},
        LayeringCase{"run_sdl_quoted", "run/J.cpp", "#include \"SDL_image.h\"", true},
        LayeringCase{"app_sdl", "app/frontend/K.cpp", "#include <SDL.h>", false},
        LayeringCase{"app_game", "app/bot/L.cpp", "#include \"combat/EnemyBase.hpp\"", false},
        LayeringCase{"root_sdl", "game_anchor.cpp", "#include <SDL_events.h>", true}),
    [](const ::testing::TestParamInfo<LayeringCase>& info) { return std::string(info.param.name); });

}  // namespace
