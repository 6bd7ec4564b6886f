#pragma once
#include "host/core/Fields.hpp"

namespace game {

// The kinds of distance marker line standing in a level.
enum class LineType : int {
    Best = 0,        // the player's best distance
    Checkpoint = 1,  // the end of the level: passing its trigger completes the level
    Boss = 2,        // the next boss
    Plane = 3,       // the distance at which a new plane is earned
};

}  // namespace game

HOST_ENUM_NAMES(game::LineType, {"Best", 0}, {"Checkpoint", 1}, {"Boss", 2}, {"Plane", 3});
