#pragma once
#include "host/core/Fields.hpp"

#include <vector>

namespace host {
class GameObject;
}

namespace game {

class Block;
class EnemyBase;

// One wave's record, held by its WaveDetails. IsBoss is designer data; the rest is gathered
// from the wave's objects when the wave is set up.
struct EnemyWave {
    host::GameObject* WaveRoot = nullptr;
    std::vector<EnemyBase*> Enemies;
    bool IsBoss = false;  // a boss wave: slid in by the wave controller, never scrolls
    std::vector<Block*> Blocks;

    void Bind(host::Fields& f) { f("IsBoss", IsBoss); }
};

}  // namespace game
