#pragma once
// A game world with the shipped aircraft content: the player aircraft, the camera rig and the
// control area (under a canvas), a run controller that is not paused, and a scripted store.
#include "aircraft/ControlArea.hpp"
#include "aircraft/Follow.hpp"
#include "aircraft/PlayerRoot.hpp"
#include "host/data/Content.hpp"
#include "host/render/Camera.hpp"
#include "persistence/ConnectedStore.hpp"
#include "run/UIController.hpp"
#include "support/UiWorld.hpp"

#include <gtest/gtest.h>

namespace test {

class AircraftWorld : public UiWorld {
public:
    explicit AircraftWorld(int width = 1080, int height = 1920) : UiWorld(width, height) {
        ui = &Create("UI").AddComponent<game::UIController>();
    }

    // Spawns the three templates; the run controller is left unpaused.
    void Build() {
        host::Content& content = engine.Get<host::Content>();
        player = Component<game::PlayerRoot>(content.Spawn("PlayerAircraft", scene, nullptr));
        follow = Component<game::Follow>(content.Spawn("CameraRig", scene, nullptr));
        host::Canvas& canvas = MakeCanvas();
        control = Component<game::ControlArea>(content.Spawn("ControlArea", scene, &canvas.transform()));
        ui->SetPaused(false);
    }

    host::Transform& ship() const { return *player->Ship; }
    host::Camera& camera() const { return *follow->MainCamera; }
    glm::vec2 ShipOnScreen() const { return glm::vec2(camera().WorldToScreenPoint(ship().position())); }

    ConnectedStore connected{engine};
    game::UIController* ui = nullptr;
    game::PlayerRoot* player = nullptr;
    game::Follow* follow = nullptr;
    game::ControlArea* control = nullptr;

private:
    template <class T>
    static T* Component(host::GameObject* go) {
        EXPECT_NE(go, nullptr);
        T* found = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr);
        return found;
    }
};

}  // namespace test
