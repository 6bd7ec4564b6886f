#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// The root object of one tile-path level: its size in tiles and the scroll limits derived
// from its width. Its object's name also keys the level's collected star (Starba).
class LevelRoot : public host::Behaviour {
public:
    static constexpr float OffsetToBorder = 3.0f;
    static inline float OffsetOnTeleport = 0.75f;

    bool IsTemplate = false;
    int Width = 0;
    int Height = 0;
    float LeftLimit = 0;
    float RightLimit = 0;
    float CamLeftLimit = 0;
    float CamRightLimit = 0;

    void Bind(host::Fields& f) override;

    // The four limits from Width; levels of width 7 or less are centred for the camera.
    void CalculateLimits();
};

}  // namespace game
