/*
 * Counts frame time and changes the texture when the interval is reached. Awake fixes the texture
 * count, so the list must not shrink afterwards.
 */
#include "decor/SwitchTextureOnMaterial.hpp"

#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/render/Material.hpp"
#include "host/render/MeshRenderer.hpp"

namespace game {

void SwitchTextureOnMaterial::Bind(host::Fields& f) {
    f("textures", textures);
    f("timeBetweenFrames", timeBetweenFrames);
    f("random", random);
}

void SwitchTextureOnMaterial::Awake() {
    if (host::MeshRenderer* renderer = GetComponent<host::MeshRenderer>()) usedMaterial_ = renderer->material();
    textureAmount = static_cast<int>(textures.size());
}

void SwitchTextureOnMaterial::Update() {
    timer += time().deltaTime();
    if (timer < timeBetweenFrames || textureAmount == 0) return;
    // At most one switch happens a frame: a 0.25 s frame with a 0.1 s interval advances one
    // texture and drops the rest.
    timer = 0;
    // The number advances before use, so three textures show in the order 1, 2, 0.
    frameNumber = frameNumber + 1 >= textureAmount ? 0 : frameNumber + 1;
    // The call is qualified because the field `random` hides the inherited function.
    if (random) frameNumber = host::Behaviour::random().Range(0, textureAmount);
    if (usedMaterial_) usedMaterial_->mainTexture = textures[static_cast<std::size_t>(frameNumber)];
}

HOST_REGISTER_COMPONENT(SwitchTextureOnMaterial);

}  // namespace game
