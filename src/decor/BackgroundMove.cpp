/*
 * Scrolls one object that carries all the segments, and swaps a segment that has gone off the left
 * for a random hidden one. Start records the hidden segments and the spacing, which FixedUpdate
 * and NextSegmentPosition then rely on. Awake and OnDestroy keep the engine's list of backgrounds
 * current, and SetSpeed walks that list.
 */
#include "decor/BackgroundMove.hpp"

#include "decor/Backgrounds.hpp"

#include "host/core/Engine.hpp"
#include "host/core/Random.hpp"
#include "host/core/Registry.hpp"
#include "host/core/Time.hpp"
#include "run/RunFlags.hpp"
#include "run/UIController.hpp"

namespace game {

void BackgroundMove::Bind(host::Fields& f) {
    f("speed", speed);
    f("maps", maps);
}

void BackgroundMove::Awake() { engine().Get<Backgrounds>().Add(*this); }

void BackgroundMove::OnDestroy() {
    // Find can give null, unlike the Get in Awake that is used unchecked, so a background can go
    // after the list has gone.
    if (Backgrounds* backgrounds = engine().Find<Backgrounds>()) backgrounds->Remove(*this);
}

void BackgroundMove::SetSpeed(host::Engine& engine, float value) {
    if (const Backgrounds* backgrounds = engine.Find<Backgrounds>())
        for (BackgroundMove* bg : backgrounds->all()) bg->speed = value;
}

void BackgroundMove::Start() {
    disabledMaps_.clear();
    disabledMaps_.reserve(maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i] && !maps[i]->activeSelf()) disabledMaps_.push_back(static_cast<int>(i));
    // Segments at local x 0 and 55 give a step of 55. Fewer than two segments, or a null among the
    // first two, give 0, which makes NextSegmentPosition use its fixed place.
    segmentStep_ = maps.size() >= 2 && maps[0] && maps[1]
                       ? maps[1]->transform().localPosition().x - maps[0]->transform().localPosition().x
                       : 0;
}

glm::vec3 BackgroundMove::NextSegmentPosition(const host::GameObject* leaving) const {
    const host::Transform* farthest = nullptr;
    for (const host::GameObject* segment : maps) {
        // The leaving segment is still active when this runs, so it has to be skipped by identity.
        if (!segment || segment == leaving || !segment->activeSelf()) continue;
        if (!farthest || segment->transform().localPosition().x > farthest->localPosition().x)
            farthest = &segment->transform();
    }
    // The fixed place is a world point, while the caller sets a local position, hence the
    // conversion.
    if (!farthest || segmentStep_ <= 0) return transform().InverseTransformPoint(mapPosition_);
    // Height and depth come from the farthest segment: one at local x 110 with a step of 55 puts
    // the newcomer at 165.
    return farthest->localPosition() + glm::vec3(segmentStep_, 0, 0);
}

void BackgroundMove::FixedUpdate() {
    if (speed == 0) return;
    if (UIController* ui = UIController::Instance) {
        // A paused run still scrolls while the map or start screen is up.
        bool behindScreen = (ui->MapScreen && ui->MapScreen->activeInHierarchy()) ||
                            (ui->StartScreen && ui->StartScreen->activeInHierarchy());
        if (ui->Paused() && !behindScreen) return;
    }
    // The time freeze slows the scroll to 30 percent: speed 2.2 moves 0.66 units a second.
    float factor = BoomTime() ? 0.3f : 1.0f;
    host::Transform& t = transform();
    glm::vec3 p = t.localPosition();
    p.x -= time().fixedDeltaTime() * speed * factor;
    t.SetLocalPosition(p);

    // Recycling is tried only on every third frame. With no segment waiting, the one that has left
    // simply stays shown.
    if (time().frameCount() % 3 != 0 || disabledMaps_.empty()) return;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        host::GameObject* segment = maps[i];
        // World x is tested because a segment's local x doesn't change as the whole object
        // scrolls.
        if (!segment || !segment->activeSelf() || segment->transform().position().x > -43) continue;
        int pick = random().Range(0, static_cast<int>(disabledMaps_.size()));
        host::GameObject* next = maps[static_cast<std::size_t>(disabledMaps_[static_cast<std::size_t>(pick)])];
        disabledMaps_.erase(disabledMaps_.begin() + pick);
        if (next) {
            next->transform().SetLocalPosition(NextSegmentPosition(segment));
            next->SetActive(true);
        }
        segment->SetActive(false);
        // The leaving segment joins the pool only after the draw, so it can't be picked to replace
        // itself.
        disabledMaps_.push_back(static_cast<int>(i));
        break;
    }
}

HOST_REGISTER_COMPONENT(BackgroundMove);

}  // namespace game
