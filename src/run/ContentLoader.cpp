/*
 * Takes the player from the home screen into the play scene and back. Start hides the player's
 * mesh and sets a short delay, after which Update starts the music and shows the home buttons.
 * StartLoading begins an asynchronous load that Update follows until it is done, when the mesh
 * appears. BackHome unloads the scene and clears the loading state so that StartLoading can run
 * again.
 */
#include "run/ContentLoader.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Show.hpp"
#include "host/core/Time.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/render/Renderer.hpp"
#include "host/ui/Image.hpp"
#include "host/ui/MethodRegistry.hpp"
#include "run/AudioSwicher.hpp"

namespace game {

void ContentLoader::Bind(host::Fields& f) {
    f("Loading", Loading);
    f("LoadingBar", LoadingBar);
    f("HomeButtons", HomeButtons);
    f("HomeScreen", HomeScreen);
}

void ContentLoader::Start() {
    if (host::GameObject* player = scene().Find(kPlayerName, true))
        playerMesh_ = player->GetComponentInChildren<host::Renderer>(true);
    if (host::Renderer* mesh = playerMesh_.get()) mesh->SetEnabled(false);
    startLoading_ = kStartDelay;
}

void ContentLoader::ShowHomeButtons(bool show) {
    for (host::GameObject* button : HomeButtons)
        host::Show(button, show);
}

void ContentLoader::Update() {
    // A one-time countdown: once it is at or below zero this test fails, so the music and buttons
    // are not started again each frame.
    if (startLoading_ > 0) {
        startLoading_ -= time().deltaTime();
        if (startLoading_ <= 0) {
            if (AudioSwicher::Instance) AudioSwicher::Instance->StartAudios();
            ShowHomeButtons(true);
            if (Loading) Loading->SetActive(false);
        }
    }
    if (!loading_ || done_ || !operation_) return;
    // Copied before the isDone test, so the bar also gets the progress of the finishing frame.
    if (LoadingBar) LoadingBar->FillAmount = operation_->progress;
    if (!operation_->isDone) return;
    // Ends the polling only; loading_ stays true while the scene is open, which keeps StartLoading
    // from loading it twice.
    done_ = true;
    if (Loading) Loading->SetActive(false);
    if (host::Renderer* mesh = playerMesh_.get()) mesh->SetEnabled(true);
}

void ContentLoader::StartLoading() {
    if (loading_) return;  // a second tap while the scene loads or is open
    loading_ = true;
    if (HomeScreen) HomeScreen->SetActive(false);
    operation_ = engine().Get<host::SceneLoader>().LoadSceneAsync(kTilePathScene);
    if (Loading) Loading->SetActive(true);
    ShowHomeButtons(false);
}

void ContentLoader::BackHome() {
    host::Scene* mode = engine().FindScene(kTilePathScene);
    // Either condition is enough to go on: a load may be under way with no scene to find yet, or
    // the scene may be open without StartLoading.
    if (!loading_ && !mode) return;
    if (mode) engine().UnloadScene(*mode);
    loading_ = false;
    done_ = false;
    // Drops the operation so that Update cannot take an old result for the next load's.
    operation_.reset();
    if (Loading) Loading->SetActive(false);
    StartSequence(ShowHomeNextFrame());
}

// The tap that asked to go home has ended this frame: shown at once, the home screen would
// take it for a tap of its own.
host::Sequence ContentLoader::ShowHomeNextFrame() {
    co_await host::NextFrame{};
    if (HomeScreen) HomeScreen->SetActive(true);
    ShowHomeButtons(true);
}

HOST_REGISTER_COMPONENT(ContentLoader);
HOST_REGISTER_METHOD(ContentLoader, StartLoading);

}  // namespace game
