#pragma once
#include "host/core/Behaviour.hpp"
#include "host/render/OffscreenRendering.hpp"

namespace host {
class Camera;
class GameObject;
class Text;
}  // namespace host

namespace game {

class CharacterIdleItem;
class Player;

// A square picture of the player's character for sharing: rendered once off-screen by its own
// camera, in the first frame after start, and kept; SaveShareImage writes it as a PNG in the
// data folder. The overlay and the character's sunglasses show only while it is rendered.
class RenderShareImage : public host::Behaviour {
public:
    static constexpr int kSize = 640;
    static constexpr const char* kFileName = "share.png";
    static RenderShareImage* Instance;

    host::GameObject* FrontLayer = nullptr;
    host::Camera* ShotCamera = nullptr;
    CharacterIdleItem* character = nullptr;
    host::GameObject* glasses = nullptr;
    host::Text* StatusText = nullptr;  // says "SAVED" once the picture is written

    void Bind(host::Fields& f) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    const host::RgbImage& GetTexture() const { return imageOverview_; }
    bool rendered() const { return rendered_; }
    // Renders the picture when it has not been yet, and writes it; false (logged) when either failed.
    bool SaveShareImage();
    void ButtonShare() { SaveShareImage(); }

private:
    bool TakeShot();

    host::RgbImage imageOverview_;
    Player* player_ = nullptr;
    bool takeShot_ = false;
    bool rendered_ = false;
};

}  // namespace game
