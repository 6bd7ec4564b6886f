#pragma once
#include "host/core/Behaviour.hpp"

#include <memory>
#include <vector>

namespace host {
class Image;
class Renderer;
struct SceneLoadOperation;
}  // namespace host

namespace game {

// The home screen of the tile-path mode: after a moment the music starts and the home
// buttons show; the play button loads the mode's scene beside this one with a progress bar,
// and the rolling character appears once it is there. HomeScreen (the screen the buttons sit
// on) is hidden while the mode is open, so its own taps cannot start anything underneath;
// BackHome closes the mode and shows it again.
class ContentLoader : public host::Behaviour {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr int kTilePathScene = 2;
    static constexpr const char* kPlayerName = "Player";  // the object that holds the character's mesh

    host::GameObject* Loading = nullptr;
    host::Image* LoadingBar = nullptr;
    std::vector<host::GameObject*> HomeButtons;
    host::GameObject* HomeScreen = nullptr;

    void Bind(host::Fields& f) override;
    void Start() override;
    void Update() override;

    // The play button.
    void StartLoading();
    // Unloads the mode's scene and returns to the home screen, ready to open it again.
    void BackHome();

    bool done() const { return done_; }

private:
    void ShowHomeButtons(bool show);
    host::Sequence ShowHomeNextFrame();

    host::Ref<host::Renderer> playerMesh_;
    std::shared_ptr<const host::SceneLoadOperation> operation_;
    bool done_ = false;
    float startLoading_ = 0;
    bool loading_ = false;
};

}  // namespace game
