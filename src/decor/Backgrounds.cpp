/*
 * Holds each background once, by address; adding it again or removing an absent one changes
 * nothing.
 */
#include "decor/Backgrounds.hpp"

#include <algorithm>

namespace game {

void Backgrounds::Add(BackgroundMove& background) {
    if (std::find(all_.begin(), all_.end(), &background) == all_.end()) all_.push_back(&background);
}

void Backgrounds::Remove(BackgroundMove& background) { std::erase(all_, &background); }

}  // namespace game
