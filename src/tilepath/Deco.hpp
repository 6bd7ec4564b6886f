#pragma once
#include "host/core/Behaviour.hpp"

namespace game {

// Marks a decoration piece of a tile path by id, for the tools that lay levels out.
class Deco : public host::Behaviour {
public:
    int DecoID = 0;

    void Bind(host::Fields& f) override { f("DecoID", DecoID); }
};

}  // namespace game
