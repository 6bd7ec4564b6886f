#pragma once
// A scene for the wave controller built in code: the save record, a bare run controller for
// its flags, the plane at the origin, the camera shake, the music switcher, the note and a wave controller whose levels are given by their
// wave counts, every wave an empty default-placed WaveDetails. The goal line, flying coin
// and gun pickup come from the shipped templates.
#include "aircraft/CameraShake.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "host/platform/Platform.hpp"
#include "host/platform/ScriptedAnalytics.hpp"
#include "host/render/Screen.hpp"
#include "levels/WaveController.hpp"
#include "persistence/ConnectedStore.hpp"
#include "host/ui/Text.hpp"
#include "persistence/SaveGame.hpp"
#include "run/AudioSwicher.hpp"
#include "run/CommonNote.hpp"
#include "run/UIController.hpp"
#include "services/GameCenter.hpp"
#include "support/TestWorld.hpp"

#include <string>
#include <vector>

namespace test {

class LevelWorld : public TestWorld {
public:
    LevelWorld() : connected(engine) {}

    // The wave controller, dormant, with one level per entry of waveCounts named "Level <i>".
    // Change its fields, then Wake().
    game::WaveController& Prepare(const std::vector<int>& waveCounts) {
        host::GameObject& services = Create("Services");
        save = &services.AddComponent<game::SaveGame>();
        gameCenter = &services.AddComponent<game::GameCenter>();
        ui = &Create("Canvas").AddComponent<game::UIController>();
        plane = &Create("Plane").AddComponent<game::PlayerRoot>();
        shake = &Create("CameraRig").AddComponent<game::CameraShake>();
        music = &Create("Music").AddComponent<game::AudioSwicher>();
        host::GameObject& noteGo = Create("Note");
        note = &noteGo.AddComponent<game::CommonNote>();
        note->NoteText = &noteGo.AddComponent<host::Text>();

        host::GameObject& root = scene.CreateDormant("Waves");
        waves = &root.AddComponent<game::WaveController>();
        waves->LevelList.clear();
        for (std::size_t i = 0; i < waveCounts.size(); ++i) {
            game::WaveLevel level;
            level.Name = "Level " + std::to_string(i);
            for (int w = 0; w < waveCounts[i]; ++w) {
                host::GameObject& wave = scene.CreateDormant(level.Name + " wave " + std::to_string(w), &root.transform());
                level.LevelWaves.push_back(&wave.AddComponent<game::WaveDetails>());
            }
            waves->Levels.push_back(level);
        }
        return *waves;
    }

    // Wakes the controller and runs one frame, so it has started.
    void Wake() {
        scene.Awaken(waves->gameObject());
        Step();
    }

    void Build(const std::vector<int>& waveCounts) {
        Prepare(waveCounts);
        Wake();
    }

    // What the run controller does when a level starts.
    void StartLevel(int n) {
        save->CurrentLevel = n;
        ui->SetPaused(false);
        ui->SetWaveAppearing(false);
        waves->CurrentWaveCounter = 0;
        waves->Reset();
    }

    game::WaveDetails& Wave(int level, int wave) const {
        return *waves->Levels[static_cast<std::size_t>(level)].LevelWaves[static_cast<std::size_t>(wave)];
    }
    static bool Shown(const host::Component& c) { return c.gameObject().activeInHierarchy(); }
    static float X(const host::Component& c) { return c.transform().localPosition().x; }

    // The analytics events sent so far.
    const std::vector<host::ScriptedAnalytics::Event>& Events() {
        return static_cast<host::ScriptedAnalytics&>(engine.Get<host::Platform>().analytics()).events;
    }

    void SetScreen(int width, int height) {
        engine.Get<host::Screen>().width = width;
        engine.Get<host::Screen>().height = height;
    }

    ConnectedStore connected;
    game::SaveGame* save = nullptr;
    game::GameCenter* gameCenter = nullptr;
    game::UIController* ui = nullptr;
    game::PlayerRoot* plane = nullptr;
    game::CameraShake* shake = nullptr;
    game::AudioSwicher* music = nullptr;
    game::CommonNote* note = nullptr;
    game::WaveController* waves = nullptr;
};

}  // namespace test
