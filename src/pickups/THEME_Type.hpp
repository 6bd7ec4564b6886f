#pragma once
#include "host/core/Fields.hpp"

namespace game {

// The look of a colour theme: which background the theme shows.
enum class THEME_Type : int {
    Machine = 0,
    Desert = 1,
    Boss = 2,
    Sea = 3,
    Space = 4,
    Hills = 5,
    Tutorial = 6,
};

}  // namespace game

HOST_ENUM_NAMES(game::THEME_Type, {"Machine", 0}, {"Desert", 1}, {"Boss", 2}, {"Sea", 3}, {"Space", 4}, {"Hills", 5},
                {"Tutorial", 6});
