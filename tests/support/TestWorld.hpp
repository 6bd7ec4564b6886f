#pragma once
// A small world for tests: one engine with a seeded random source, one scene, a captured
// log, and frames of a fixed length.
#include "host/core/Behaviour.hpp"
#include "host/core/Engine.hpp"
#include "host/core/Scene.hpp"

#include <string>

namespace test {

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(unsigned seed = 12345) : engine(seed), scene(engine.CreateScene("Test", 1)) {
        engine.log().Capture();
    }

    host::GameObject& Create(std::string name, host::Transform* parent = nullptr) {
        return scene.CreateObject(std::move(name), parent);
    }

    void Step(int frames = 1, float frameTime = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Step(frameTime);
    }

    // Steps until `seconds` of frame time have passed.
    void Run(float seconds, float frameTime = kFrame) {
        int frames = static_cast<int>(seconds / frameTime + 0.5f);
        Step(frames, frameTime);
    }

    host::Engine engine;
    host::Scene& scene;
};

}  // namespace test
