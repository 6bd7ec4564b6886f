#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec2.hpp>

#include <memory>

namespace host {
class Material;
}

namespace game {

// A scrolling texture: the main texture offset of its own material moves by Xspeed and
// Yspeed units a second. A component that passes 1 starts again from 0 on the next frame
// (negative offsets are not wrapped). Disabled, it goes back to where it started.
class UVrotation : public host::Behaviour {
public:
    float Xspeed = 0;
    float Yspeed = 0;
    glm::vec2 XYoffset{0};
    glm::vec2 XYoffsetOG{0};

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    host::Material* usedMaterial() const { return usedMaterial_.get(); }

private:
    std::shared_ptr<host::Material> usedMaterial_;
};

}  // namespace game
