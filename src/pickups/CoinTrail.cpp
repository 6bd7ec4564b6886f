/*
 * Runs a fixed pool of coin icons through timed flights across the screen. Awake gives every entry
 * of Coins a Flight at the same index, and from then on an index means the same coin in both
 * lists, so Coins must keep its length and order. Launch claims idle entries and works out both
 * end points once; Update advances each active clock; Place turns a clock into position, size and
 * visibility.
 */
#include "pickups/CoinTrail.hpp"

#include "aircraft/Follow.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "host/math/Math.hpp"
#include "host/render/Camera.hpp"
#include "host/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void CoinTrail::Bind(host::Fields& f) {
    f("Coins", Coins);
    f("Target", Target);
    f("FlyTime", FlyTime);
}

void CoinTrail::Awake() {
    flights_.assign(Coins.size(), Flight{});
    for (host::RectTransform* coin : Coins)
        if (coin) coin->gameObject().SetActive(false);
}

int CoinTrail::flying() const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.active; }));
}

void CoinTrail::Launch(glm::vec3 worldPosition, int count) {
    const host::RectTransform* own = GetComponent<host::RectTransform>();
    host::Camera* camera = Follow::Instance && Follow::Instance->MainCamera ? Follow::Instance->MainCamera
                                                                            : host::Camera::Main(engine());
    if (!own || !camera || !Target || count <= 0) return;
    glm::vec2 from, to;
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    const auto corners = Target->GetWorldCorners();
    // The mean of two opposite corners is the centre of the target icon, wherever its pivot lies.
    const glm::vec2 targetScreen = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    // A point at or behind the camera has no usable screen position, so nothing flies. Both ends
    // are converted to this object's local space, which Place works in.
    if (screen.z <= 0 || !own->ScreenToLocal(glm::vec2(screen), from) || !own->ScreenToLocal(targetScreen, to)) return;
    int sent = 0;
    for (std::size_t i = 0; i < flights_.size() && sent < std::min(count, kMaxPerPickup); ++i) {
        // Skipping empty slots here means an active flight has an icon behind it, which lets
        // Update and Place dereference Coins[i] without a check.
        if (flights_[i].active || !Coins[i]) continue;
        // The delay is a negative start time: the third coin of a pickup starts at -0.12 s and
        // Place keeps it hidden until its clock reaches 0.
        flights_[i] = Flight{from, to, -kStagger * static_cast<float>(sent), true};
        Place(i, flights_[i]);
        ++sent;
    }
}

void CoinTrail::Update() {
    const float dt = time().deltaTime();
    for (std::size_t i = 0; i < flights_.size(); ++i) {
        Flight& f = flights_[i];
        if (!f.active) continue;
        f.time += dt;
        if (f.time >= FlyTime) {
            f.active = false;
            Coins[i]->gameObject().SetActive(false);
            continue;
        }
        Place(i, f);
    }
}

// Along the arc: eased in, bowing out to the side at the middle, shrinking to 60 %.
void CoinTrail::Place(std::size_t i, const Flight& f) {
    host::RectTransform& coin = *Coins[i];
    // Waiting coins clamp to 0, and a FlyTime of 0 goes straight to the end instead of dividing by
    // zero.
    const float t = FlyTime > 0 ? std::clamp(f.time / FlyTime, 0.0f, 1.0f) : 1.0f;
    const float eased = t * t * (3 - 2 * t);
    const glm::vec2 along = f.to - f.from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // The path turned by a quarter and scaled to length 1; equal end points give no sideways bow
    // rather than a division by zero.
    const glm::vec2 side = length > 0 ? glm::vec2(-along.y, along.x) / length : glm::vec2(0);
    coin.SetAnchoredPosition(f.from + along * eased + side * (kArc * std::sin(t * 3.1415927f)));
    coin.transform().SetLocalScale(glm::vec3(1 - 0.4f * eased));
    coin.gameObject().SetActive(f.time >= 0);
}

HOST_REGISTER_COMPONENT(CoinTrail);

}  // namespace game
