#pragma once
#include "host/core/Behaviour.hpp"
#include "host/data/TemplateRef.hpp"

namespace game {

// The level map: a plain list, one button per level of the wave controller, each opening
// its level. The first level without a score takes the keyboard's focus first.
class MapScreen : public host::Behaviour {
public:
    host::TemplateRef LevelButtonTemplate;  // holds a LevelButton
    host::Transform* List = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void OnEnable() override;

    int buttonCount() const { return buttons_; }

private:
    void FocusNextLevel();
    int buttons_ = 0;
};

}  // namespace game
