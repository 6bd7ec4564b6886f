#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

// The endless background: moves its object along local -x and recycles the segment that
// has left the view to the far end, picking a random waiting segment to come in.
class BackgroundMove : public host::Behaviour {
public:
    float speed = 2.2f;
    std::vector<host::GameObject*> maps;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;

    // Sets the speed of every background of the scene, shown or hidden (one per colour
    // theme), so the one a theme shows next moves at the same pace.
    static void SetSpeed(host::Engine& engine, float value);

private:
    std::vector<int> disabledMaps_;
    glm::vec3 mapPosition_{110, -16.7f, 0};
};

}  // namespace game
