#pragma once
#include "host/core/Fields.hpp"

#include <cstdint>

namespace game {

// The one gameplay value a plane changes while it is the selected plane.
enum class PlaneExtra : std::int32_t {
    None = 0,
    CoinBoost = 1,      // an enemy's chance to drop a collectable is 1.2 times higher
    ExtraMissiles = 2,  // a missile volley is 8 missiles instead of 6
    Magnet = 3,         // the coin magnet reaches 2 units further
    Firerate = 4,       // the fire-rate factor and the gun sound's pitch are 1.15
};

}  // namespace game

HOST_ENUM_NAMES(game::PlaneExtra, {"None", 0}, {"CoinBoost", 1}, {"ExtraMissiles", 2}, {"Magnet", 3},
                {"Firerate", 4});
