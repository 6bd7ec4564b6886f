#pragma once
#include "host/core/Behaviour.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace host {
class RectTransform;
}

namespace game {

// Collected coins fly to the coin counter: Launch takes up to kMaxPerPickup of its coin
// icons (children anchored at its centre, hidden until they fly), puts them where the coin
// was on screen and sends them, one after another, along a short arc to the Target icon
// over FlyTime seconds, shrinking a little, then hides them again.
class CoinTrail : public host::Behaviour {
public:
    static constexpr int kMaxPerPickup = 3;
    static constexpr float kStagger = 0.06f;  // seconds between the coins of one pickup
    static constexpr float kArc = 80;         // pixels the path bows out at its middle

    std::vector<host::RectTransform*> Coins;
    host::RectTransform* Target = nullptr;
    float FlyTime = 0.5f;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void Update() override;

    // A pickup of `count` coins at a world position.
    void Launch(glm::vec3 worldPosition, int count);
    int flying() const;

private:
    struct Flight {
        glm::vec2 from{0}, to{0};  // this object's local space
        float time = 0;            // seconds since it set off; negative while waiting
        bool active = false;
    };
    void Place(std::size_t i, const Flight& f);

    std::vector<Flight> flights_;
};

}  // namespace game
