#pragma once
#include "host/core/Engine.hpp"

#include <memory>
#include <string>
#include <vector>

namespace host {

class ObjectBuilder;

// A scene load in progress, polled by game code each frame.
struct SceneLoadOperation {
    int buildIndex = -1;
    float progress = 0;     // 0 to 1
    bool isDone = false;
    Scene* scene = nullptr;  // the new scene once created; null when it could not be read
};

// Scenes by build index (content/scenes/build.json), added beside the open ones. An
// asynchronous load advances in BeginFrame: the file is read in the first frame, objects are
// built dormant over the next frames, and the last step resolves references and wakes
// everything at once (Awake for all, then OnEnable for the shown).
class SceneLoader final : public EngineModule {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader() override;

    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int buildIndex);
    // The whole load at once; null when the build index or file is bad (logged).
    Scene* LoadScene(int buildIndex);
    // Unloads every open scene with this build index (at the end of the frame during one).
    void UnloadScene(int buildIndex);
    void UnloadScene(Scene& scene);

    // How many objects an asynchronous load may build per frame (at least one root).
    void SetObjectsPerFrame(int count) { objectsPerFrame_ = count < 1 ? 1 : count; }

    void BeginFrame() override;
    int order() const override { return -100; }  // before the other modules' frame work

private:
    struct Job;
    // One step of a load; true when it has finished.
    bool Advance(Job& job, bool all);
    void Finish(Job& job);

    Engine& engine_;
    std::vector<std::unique_ptr<Job>> jobs_;
    int objectsPerFrame_ = 64;
};

}  // namespace host
