#pragma once
#include "host/core/Behaviour.hpp"
#include "host/math/Color.hpp"
#include "pickups/THEME_Type.hpp"

#include <vector>

namespace game {

// One colour theme: the ambient light from the sky, the sides and the ground, the colour of
// the far background and the fog, and the look (background) it shows.
struct CPColorData {
    host::Color ambientSourceSkyColor = host::Color::black();
    host::Color ambientSourceEquatorColor = host::Color::black();
    host::Color ambientSourceGroundColor = host::Color::black();
    host::Color globalColor = host::Color::black();
    THEME_Type THEME = THEME_Type::Machine;

    void Bind(host::Fields& f) {
        f("ambientSourceSkyColor", ambientSourceSkyColor);
        f("ambientSourceEquatorColor", ambientSourceEquatorColor);
        f("ambientSourceGroundColor", ambientSourceGroundColor);
        f("globalColor", globalColor);
        f("THEME", THEME);
    }
};

struct CPColorDetails {
    CPColorData Colors;

    void Bind(host::Fields& f) { f("Colors", Colors); }
};

// The colour themes of the game, indexed by a level's Color number. Designer data only.
class CheckpointColors : public host::Behaviour {
public:
    std::vector<CPColorDetails> ColorValues;

    void Bind(host::Fields& f) override { f("ColorValues", ColorValues); }
};

}  // namespace game
