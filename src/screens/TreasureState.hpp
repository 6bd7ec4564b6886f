#pragma once
#include "host/core/Fields.hpp"

#include <cstdint>

namespace game {

// The views of the treasure pop-up.
enum class TreasureState : std::int32_t { Opening = 0, WatchAd = 1, NotificationQuestion = 2 };

}  // namespace game

HOST_ENUM_NAMES(game::TreasureState, {"Opening", 0}, {"WatchAd", 1}, {"NotificationQuestion", 2});
