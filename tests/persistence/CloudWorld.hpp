#pragma once
// The real game scene (content/scenes/game.json) for the cloud save: its save record, wave
// controller, gun controller, game centre, cloud save and dialog host. The store is the
// platform's scripted one, or a store file in a data folder (so a later world on the same
// folder is the next launch); the saved games are the scripted ones, or a cloud folder.
#include "aircraft/GunController.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/DateService.hpp"
#include "host/platform/FolderSavedGames.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedSavedGames.hpp"
#include "host/platform/SqliteKeyValueStore.hpp"
#include "host/ui/Button.hpp"
#include "host/ui/Dialog.hpp"
#include "host/ui/RectTransform.hpp"
#include "levels/WaveController.hpp"
#include "persistence/GPSSaveGame.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "pickups/LevelStorage.hpp"
#include "services/GameCenter.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace test {

class CloudWorld {
public:
    // 2026-12-22 12:00:00 UTC.
    static constexpr std::int64_t kNoon = 639'335'376'000'000'000;
    static constexpr std::int64_t kMinute = 60 * host::DateService::kTicksPerSecond;

    struct Options {
        std::filesystem::path dataFolder;   // empty: the scripted store
        std::filesystem::path cloudFolder;  // empty: the scripted saved games
        std::int64_t nowTicks = kNoon;
        bool consented = false;  // the privacy consent was given at an earlier launch
    };

    CloudWorld() : CloudWorld(Options{}) {}
    explicit CloudWorld(const Options& options) : platform(world.engine.Get<host::Platform>()) {
        platform.scriptedClock().Set(options.nowTicks);
        if (!options.dataFolder.empty())
            platform.Install(std::make_unique<host::SqliteKeyValueStore>(options.dataFolder / "store.db",
                                                                         platform.scriptedClock(), world.engine.log()));
        if (!options.cloudFolder.empty())
            platform.Install<host::SavedGames>(
                std::make_unique<host::FolderSavedGames>(options.cloudFolder, platform.mainThread()));
        if (options.consented) platform.store().Save(game::SaveGame::RecordKey(0), "{\"CONS\":1}");
        scene = world.engine.Get<host::SceneLoader>().LoadScene(1);
        world.Step();
    }
    ~CloudWorld() { world.engine.SendApplicationQuit(); }
    CloudWorld(const CloudWorld&) = delete;

    host::ScriptedSavedGames& scripted() { return dynamic_cast<host::ScriptedSavedGames&>(platform.savedGames()); }
    game::SaveGame& save() { return *game::SaveGame::Instance; }
    game::WaveController& waves() { return *game::WaveController::Instance; }
    game::LevelStorage& levels() { return *waves().GetComponent<game::LevelStorage>(); }
    game::GunController& guns() { return *game::GunController::Instance; }
    game::GPSSaveGame& cloud() { return *game::GPSSaveGame::Instance; }
    game::GameCenter& center() { return *game::GameCenter::Instance; }
    host::Dialog* dialog() { return world.engine.Get<host::Dialogs>().open(); }

    void Settle(int frames = 4) { world.Step(frames); }
    void SignIn() {
        center().Authenticate();
        Settle();
    }
    void CloudOn(bool on) { game::GameDataController::Save<bool>(on, game::GPSSaveGame::kCloudOnKey); }
    std::int64_t SaveDate(std::int64_t ticks) const { return host::DateService::EncodeSaveDate(ticks); }

    // A tap at the centre of a dialog button, as the player makes it, once the dialog has
    // grown in.
    void Tap(host::Button& button) {
        Settle(30);
        auto corners = button.GetComponent<host::RectTransform>()->GetWorldCorners();
        world.Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
        Settle();
    }

    bool Logged(const std::string& line) { return world.engine.log().Contains(line); }

    UiWorld world;
    host::Platform& platform;
    host::Scene* scene = nullptr;
};

}  // namespace test
