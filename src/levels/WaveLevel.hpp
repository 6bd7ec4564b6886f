#pragma once
#include "host/core/Fields.hpp"
#include "host/math/Color.hpp"
#include "levels/WaveDetails.hpp"

#include <string>
#include <vector>

namespace game {

// One level: its settings and its waves in order of appearance. A level of a level list is
// read with its settings and its wave count only; its waves are built from File when the
// level opens (WavesPending until then).
struct WaveLevel {
    std::string Name;          // banner, map and analytics; a boss level may start with its boss number
    float LevelSpeed = 3.5f;   // scrolling speed of the waves, copied to WaveController::Speed
    int Color = 0;             // colour theme applied when the level starts
    bool IsBoss = false;       // a single boss fight
    int Star1Score = 1000;
    int Star2Score = 2000;
    int Star3Score = 4000;
    host::Color MenuColor{0.3098039f, 0.7237992f, 0.9019608f, 1};  // tint of the map entry
    std::vector<WaveDetails*> LevelWaves;
    std::string File;           // the level file in content/levels, without ".json"; empty in a scene
    int WaveCount = 0;          // the waves the file lists, known before they are built
    bool WavesPending = false;  // LevelWaves are still to be built from File

    // The level's waves, built or not.
    std::size_t waveCount() const {
        return WavesPending ? static_cast<std::size_t>(WaveCount) : LevelWaves.size();
    }

    // Everything but the waves: what a level file sets beside its "Waves" list.
    void BindSettings(host::Fields& f) {
        f("Name", Name);
        f("LevelSpeed", LevelSpeed);
        f("Color", Color);
        f("IsBoss", IsBoss);
        f("Star1Score", Star1Score);
        f("Star2Score", Star2Score);
        f("Star3Score", Star3Score);
        f("MenuColor", MenuColor);
    }
    // A level written in a scene: the waves are references to wave objects of the scene.
    void Bind(host::Fields& f) {
        BindSettings(f);
        f("LevelWaves", LevelWaves);
    }
};

}  // namespace game
