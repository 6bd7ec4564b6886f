#include "run/Splash.hpp"

#include "host/core/Log.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/data/SceneLoader.hpp"
#include "host/platform/Platform.hpp"
#include "persistence/GameDataController.hpp"
#include "persistence/SaveGame.hpp"
#include "services/GameCenter.hpp"

namespace game {

void Splash::Awake() {
    // The splash reads the store before the game scene (and its save record) exists.
    GameDataController::Connect(engine().Get<host::Platform>());
}

void Splash::OnDestroy() {
    // Once the game scene is up, its save record holds the connection.
    if (!SaveGame::Instance && GameDataController::connectedTo(engine().Get<host::Platform>()))
        GameDataController::Disconnect();
}

void Splash::Start() { makeServiceConnection_ = GameDataController::Exists(GameCenter::kConnectKey); }

void Splash::Update() {
    if (timer_ < kWait) {
        timer_ += time().deltaTime();
        if (timer_ >= kWait) loader_ = engine().Get<host::SceneLoader>().LoadSceneAsync(kGameScene);
        return;
    }
    if (done_ || !loader_ || !loader_->isDone) return;
    done_ = true;
    // Signed in before: sign in again, now that the game scene's services are up.
    if (makeServiceConnection_) {
        if (GameCenter::Instance)
            GameCenter::Instance->Authenticate();
        else
            log().Info("Splash: no game services to sign in to");
    }
    host::Destroy(gameObject());
}

HOST_REGISTER_COMPONENT(Splash);

}  // namespace game
