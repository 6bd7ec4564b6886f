#include "app/frontend/ContentCheck.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Scene.hpp"
#include "host/data/Content.hpp"
#include "host/data/ValidateContent.hpp"
#include "levels/LevelLoader.hpp"
#include "levels/WaveController.hpp"
#include "run/LabelTermCheck.hpp"

namespace app {

bool CheckContent(const std::filesystem::path& directory, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    if (!host::ValidateContent(directory, errors) && !std::filesystem::is_directory(directory)) return false;
    game::LabelTermCheck::Run(directory, errors);
    // Levels are built the way the wave controller builds them, in a scratch engine. The game
    // scene's wave controller reads the default list, so it must be there.
    host::Engine scratch;
    scratch.log().SetSink(nullptr);
    host::Content& content = scratch.Get<host::Content>();
    content.SetDirectory(directory);
    host::Scene& scene = scratch.CreateScene("Validate");
    game::LevelLoader::Load(content, game::WaveController::kDefaultLevelList, scene.CreateObject("Levels").transform(),
                            errors);
    return errors.size() == before;
}

}  // namespace app
