#pragma once
// A level scene for the bosses, built in code: the wave controller's world (run flags, plane
// at the origin) with the game's main camera looking at it as the camera rig places it.
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "host/render/Screen.hpp"
#include "levels/LevelWorld.hpp"

namespace test {

class BossWorld : public LevelWorld {
public:
    BossWorld() {
        SetScreen(540, 960);
        Build({1});
        StartLevel(0);
        host::GameObject& cam = Create("MainCamera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({-3.6f, 35.7f, 0});
        cam.transform().SetLocalRotation(host::math::Euler(70, 90, 0));
        camera = &cam.AddComponent<host::Camera>();
        camera->fieldOfView = 60;
    }

    host::Camera* camera = nullptr;
};

}  // namespace test
