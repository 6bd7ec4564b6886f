#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"

namespace game {

// The level map: a plain list, one button per level of the wave controller, each opening
// its level.
class MapScreen : public host::Behaviour {
public:
    host::TemplateRef LevelButtonTemplate;  // holds a LevelButton
    host::Transform* List = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;

    int buttonCount() const { return buttons_; }

private:
    int buttons_ = 0;
};

}  // namespace game
