#pragma once
#include "host/core/Behaviour.hpp"

namespace host {
class Text;
}

namespace game {

// One entry of the map's level list: opens its level when pressed.
class LevelButton : public host::Behaviour {
public:
    int Level = 0;
    host::Text* Label = nullptr;

    void Bind(host::Fields& f) override;
    void Open();
};

}  // namespace game
