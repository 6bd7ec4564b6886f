#pragma once
#include "app/render/Painter.hpp"

#include <SDL.h>

#include <string_view>

namespace app {

// Interface sprites are names drawn by code from flat shapes: "heart", "coin", "star",
// "lock", "gear", "pause", "play", "film", "chest", "plane", "swords", and the plain
// "circle", "ring", "disc". Each is drawn in its own colours, multiplied by the tint, inside
// the largest centred square of the rectangle.
class Icons {
public:
    // False when the name is not an icon (the caller draws a plain rectangle).
    static bool Draw(Painter& painter, std::string_view sprite, const SDL_FRect& rect, SDL_Color tint);
    static bool Known(std::string_view sprite);
};

}  // namespace app
