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
    if (startLoading_ > 0) {
        startLoading_ -= time().deltaTime();
        if (startLoading_ <= 0) {
            if (AudioSwicher::Instance) AudioSwicher::Instance->StartAudios();
            ShowHomeButtons(true);
            if (Loading) Loading->SetActive(false);
        }
    }
    if (!loading_ || done_ || !operation_) return;
    if (LoadingBar) LoadingBar->FillAmount = operation_->progress;
    if (!operation_->isDone) return;
    done_ = true;
    if (Loading) Loading->SetActive(false);
    if (host::Renderer* mesh = playerMesh_.get()) mesh->SetEnabled(true);
}

void ContentLoader::StartLoading() {
    loading_ = true;
    operation_ = engine().Get<host::SceneLoader>().LoadSceneAsync(kTilePathScene);
    if (Loading) Loading->SetActive(true);
    ShowHomeButtons(false);
}

HOST_REGISTER_COMPONENT(ContentLoader);
HOST_REGISTER_METHOD(ContentLoader, StartLoading);

}  // namespace game
