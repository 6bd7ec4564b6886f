#pragma once
#include "host/core/Behaviour.hpp"

#include <memory>
#include <string>
#include <vector>

namespace host {
class Material;
}

namespace game {

// A flip-book: every timeBetweenFrames seconds the main texture of its own material becomes
// the next of `textures` (back to the first after the last), or a random one when `random`
// is set. The material's own texture shows until the first switch.
class SwitchTextureOnMaterial : public host::Behaviour {
public:
    std::vector<std::string> textures;  // texture names
    int textureAmount = 0;
    float timeBetweenFrames = 0.1f;
    float timer = 0;
    bool random = false;
    int frameNumber = 0;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    host::Material* usedMaterial() const { return usedMaterial_.get(); }

private:
    std::shared_ptr<host::Material> usedMaterial_;
};

}  // namespace game
