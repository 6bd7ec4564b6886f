/*
 * Maps a time within one state to values and writes them to the object. Apply folds the time once
 * through SampleTime, then samples each track that has keys. SortKeys must have run first, since
 * both samplers expect the keys in time order.
 */
#include "host/anim/AnimatorState.hpp"

#include "host/core/AlphaTarget.hpp"
#include "host/core/GameObject.hpp"
#include "host/math/Math.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

template <class Key>
auto Sample(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().Time) return keys.front().Value;
    if (t >= keys.back().Time) return keys.back().Value;
    // The early returns leave t strictly between the first and last key, so both neighbours exist:
    // keys 10 at 0 s and 30 at 2 s give 15 at 0.5 s.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.Time; });
    auto prev = next - 1;
    float span = next->Time - prev->Time;
    float k = span > 0 ? (t - prev->Time) / span : 1.0f;
    return prev->Value + (next->Value - prev->Value) * k;
}

// Before the first key, that key's value holds; of keys with equal Time the last counts. keys must
// not be empty.
bool ShownAt(const std::vector<ShowKey>& keys, float t) {
    bool shown = keys.front().Shown;
    for (const ShowKey& k : keys) {
        if (k.Time > t) break;
        shown = k.Shown;
    }
    return shown;
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep their listed order and make a jump from one value to
    // the next.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

}  // namespace

void AnimatorState::Bind(Fields& f) {
    f("Name", Name);
    f("Layer", Layer);
    f("Length", Length);
    f("Loop", Loop);
    f("Speed", Speed);
    f("SpeedParameter", SpeedParameter);
    f("Position", Position);
    f("Scale", Scale);
    f("Rotation", Rotation);
    f("Alpha", Alpha);
    f("Show", Show);
    f("Transitions", Transitions);
}

float AnimatorState::SampleTime(double seconds) const {
    float t = static_cast<float>(seconds);
    if (Loop) return math::Repeat(t, Length);
    return math::Clamp(t, 0.0f, Length);
}

void AnimatorState::Apply(GameObject& go, double seconds) const {
    float t = SampleTime(seconds);
    Transform& tr = go.transform();
    if (!Position.empty()) tr.SetLocalPosition(Sample(Position, t));
    if (!Scale.empty()) tr.SetLocalScale(Sample(Scale, t));
    // Angles are blended per axis as plain numbers: 350 to 10 passes through 180.
    if (!Rotation.empty()) tr.SetLocalRotation(math::Euler(Sample(Rotation, t)));
    if (!Alpha.empty()) {
        float alpha = Sample(Alpha, t);
        for (const auto& c : go.components())
            if (auto* target = dynamic_cast<AlphaTarget*>(c.get())) target->SetAlpha(alpha);
    }
    for (const ShowTrack& track : Show) {
        if (track.Keys.empty()) continue;
        if (Transform* child = tr.Find(track.Child)) child->gameObject().SetActive(ShownAt(track.Keys, t));
    }
}

void AnimatorState::SortKeys() {
    SortByTime(Position);
    SortByTime(Scale);
    SortByTime(Rotation);
    SortByTime(Alpha);
    for (ShowTrack& track : Show) SortByTime(track.Keys);
}

}  // namespace host
