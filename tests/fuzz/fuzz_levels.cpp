// Level files: the input is the one level of a level list, built against the game's own
// templates the way the wave controller builds its levels.
#include "FuzzFolder.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Scene.hpp"
#include "host/data/Content.hpp"
#include "levels/LevelLoader.hpp"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzFolder folder;
    static const bool ready = [] {
        folder.LinkContent("templates");
        folder.Write("levels/levels.json", R"({"levels": ["fuzz"]})");
        return true;
    }();
    (void)ready;
    folder.Write("levels/fuzz.json", fuzz::Bytes(data, size));
    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Content& content = engine.Get<host::Content>();
    content.SetDirectory(folder.root());
    host::Scene& scene = engine.CreateScene("Levels");
    std::vector<std::string> errors;
    game::LevelLoader::Load(content, "levels", scene.CreateObject("Levels").transform(), errors);
    engine.Step(1.0f / 60.0f);
    return 0;
}
