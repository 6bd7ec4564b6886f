#pragma once
#include "host/core/Engine.hpp"

#include <vector>

namespace host {

class Camera;

// The cameras that are enabled on shown objects, kept by the cameras themselves as they
// are enabled and disabled.
class CameraRegistry : public EngineModule {
public:
    explicit CameraRegistry(Engine&) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);

    // In the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The first camera tagged "MainCamera", or null.
    Camera* main() const;
    // Lowest depth first, ties in the order they were enabled. Reuses one list.
    const std::vector<Camera*>& SortedByDepth();

private:
    std::vector<Camera*> cameras_;
    std::vector<Camera*> sorted_;
};

}  // namespace host
