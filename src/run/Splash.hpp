#pragma once
#include "host/core/Behaviour.hpp"

#include <memory>

namespace host {
struct SceneLoadOperation;
}

namespace game {

// The splash: waits a moment, loads the game scene beside itself and, once it is there,
// goes away (signing the player in again when they were signed in before).
class Splash : public host::Behaviour {
public:
    static constexpr float kWait = 0.33f;
    static constexpr int kGameScene = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float timer_ = 0;
    bool makeServiceConnection_ = false;
    std::shared_ptr<const host::SceneLoadOperation> loader_;
    bool done_ = false;
};

}  // namespace game
