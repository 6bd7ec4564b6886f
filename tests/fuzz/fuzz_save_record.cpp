// The save record as it is read back from the store on creation, then saved again.
#include "FuzzFolder.hpp"
#include "host/core/Engine.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Scene.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/SaveGame.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Platform& platform = engine.Get<host::Platform>();
    platform.store().Save(game::SaveGame::RecordKey(0), std::string(fuzz::Bytes(data, size)));
    host::Scene& scene = engine.CreateScene("Save");
    host::GameObject& go = scene.CreateObject("SaveGame");
    game::SaveGame& save = go.AddComponent<game::SaveGame>();
    save.SaveStats();
    save.GetPlayedTime();
    return 0;
}
