// The level records: one record's JSON text, and the dictionary of records the cloud save
// hands over.
#include "FuzzFolder.hpp"
#include "host/core/Engine.hpp"
#include "host/core/GameObject.hpp"
#include "host/core/Scene.hpp"
#include "host/platform/Json.hpp"
#include "pickups/LevelStorage.hpp"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Engine engine;
    engine.log().SetSink(nullptr);
    host::Scene& scene = engine.CreateScene("Records");
    game::LevelStorage& storage = scene.CreateObject("Storage").AddComponent<game::LevelStorage>();
    storage.LoadStorage(4);
    host::Json::Value json;
    if (!host::Json::Parse(fuzz::Bytes(data, size), json, engine.log(), "fuzz")) return 0;
    game::LevelStorage::LevelDetails details;
    details.FromJson(json);
    details.ToJson();
    storage.FromJson(json);
    storage.ToJson();
    return 0;
}
