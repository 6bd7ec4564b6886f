/*
 * Turns raw input events, pushed at any time, into state that holds still for a whole frame. The
 * Push functions check and queue events; BeginFrame takes the queue, clears last frame's edge
 * flags, shows each event to the observer, applies it, and finally rebuilds the touch list. The
 * getters read only applied state, so a pushed event shows after the next BeginFrame. pointers_
 * and frameStart_ share slot indexes and must be extended and overwritten together.
 */
#include "host/input/Input.hpp"

#include "host/core/PrintableText.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

Input::Input(Engine& engine) : engine_(engine) {
    queue_.reserve(64);
    applying_.reserve(64);
    pointers_.reserve(10);
    frameStart_.reserve(10);
    touches_.reserve(10);
    keys_.reserve(16);
    axes_.reserve(8);
}

void Input::PushPointer(int id, PointerPhase phase, glm::vec2 position) {
    if (id < 0) {
        engine_.log().Warning("Input: pointer id {} is negative; event ignored", id);
        return;
    }
    // A NaN stored here would spread into the delta, and since NaN differs from zero the touch
    // would count as moved.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        engine_.log().Warning("Input: pointer {} has no finite position; event ignored", id);
        return;
    }
    RawEvent e;
    e.id = id;
    e.phase = phase;
    e.position = position;
    queue_.push_back(e);
}

// The key array has one char more than the capacity, so a name of 23 still leaves a terminating
// zero for the code that reads key.data() as a C string.
bool Input::NameFits(std::string_view name) { return !name.empty() && name.size() <= kKeyNameCapacity; }

void Input::PushKey(std::string_view name, bool down) {
    if (!NameFits(name)) {
        engine_.log().Warning("Input: key name '{}' is empty or longer than {} characters; event ignored",
                           PrintableText(name), kKeyNameCapacity);
        return;
    }
    RawEvent e;
    e.kind = RawKind::Key;
    e.down = down;
    std::memcpy(e.key.data(), name.data(), name.size());
    queue_.push_back(e);
}

void Input::PushAxis(std::string_view name, float value) {
    // The finite check has to come first, as clamping would not remove a NaN; a value of 1.5 is
    // accepted and stored as 1.
    if (!NameFits(name) || !std::isfinite(value)) {
        engine_.log().Warning("Input: axis '{}' with value {} is not usable; event ignored", PrintableText(name), value);
        return;
    }
    RawEvent e;
    e.kind = RawKind::Axis;
    e.value = std::clamp(value, -1.0f, 1.0f);
    std::memcpy(e.key.data(), name.data(), name.size());
    queue_.push_back(e);
}

void Input::PushGamepadRemoved() {
    RawEvent e;
    e.kind = RawKind::GamepadRemoved;
    queue_.push_back(e);
}

void Input::BeginFrame() {
    // Events pushed while this frame's are applied wait for the next frame.
    applying_.swap(queue_);
    queue_.clear();

    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        PointerState& p = pointers_[i];
        p.pressed = false;
        p.released = false;
        p.delta = glm::vec2(0);
        frameStart_[i] = p.position;
    }
    for (KeyState& k : keys_) k.down = k.up = false;
    pointerEvents_ = false;

    for (const RawEvent& e : applying_) {
        // The observer hears an event before it changes any state, even one the Apply step then
        // ignores, such as a pointer beyond the limit.
        if (observer_) {
            switch (e.kind) {
                case RawKind::Pointer: observer_->Pointer(e.id, e.phase, e.position); break;
                case RawKind::Key: observer_->Key(e.key.data(), e.down); break;
                case RawKind::Axis: observer_->Axis(e.key.data(), e.value); break;
                case RawKind::GamepadRemoved: observer_->GamepadRemoved(); break;
            }
        }
        switch (e.kind) {
            case RawKind::Pointer:
                ApplyPointer(e);
                pointerEvents_ = true;
                break;
            case RawKind::Key: ApplyKey(e); break;
            case RawKind::Axis: ApplyAxis(e); break;
            case RawKind::GamepadRemoved: ApplyGamepadRemoved(); break;
        }
    }
    applying_.clear();

    touches_.clear();
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        PointerState& p = pointers_[i];
        // Worked out once from the final position, so several moves add up. A hover at (10, 10), a
        // press at (100, 50) and a move to (104, 50) give a delta of (4, 0), since the press
        // resets the start.
        p.delta = p.position - frameStart_[i];
        if (!p.held && !p.released) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.delta;
        // A finger that went down and up within the frame shows only as Ended; one lifted and put
        // down again is held, so it shows as Began.
        if (p.released && !p.held)
            t.phase = TouchPhase::Ended;
        else if (p.pressed)
            t.phase = TouchPhase::Began;
        else if (p.delta != glm::vec2(0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

std::size_t Input::PointerSlot(int id, glm::vec2 position) {
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (pointers_[i].id == id) return i;
    // A pointer seen for the first time starts where its first event is. It takes the slot
    // of a finger that is gone (not down, not released this frame); the primary pointer
    // keeps its slot so its hover position survives.
    PointerState fresh;
    fresh.id = id;
    fresh.position = position;
    fresh.pressPosition = position;
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        const PointerState& p = pointers_[i];
        if (p.id != 0 && !p.held && !p.released && !p.pressed) {
            pointers_[i] = fresh;
            frameStart_[i] = position;
            return i;
        }
    }
    // Reached only when no slot can be reused. The warning is written once in the life of this
    // Input; otherwise each move of an extra finger would log again.
    if (pointers_.size() >= static_cast<std::size_t>(kMaxPointers)) {
        if (!tooManyPointersLogged_)
            engine_.log().Warning("Input: more than {} pointers at once; pointer {} is ignored while they last",
                               kMaxPointers, id);
        tooManyPointersLogged_ = true;
        return kNoSlot;
    }
    pointers_.push_back(fresh);
    frameStart_.push_back(position);
    return pointers_.size() - 1;
}

// The position is taken in every phase, so an up without a down still moves the pointer but
// reports no release. A down and up in one frame leave pressed and released both set, with held
// false.
void Input::ApplyPointer(const RawEvent& e) {
    std::size_t slot = PointerSlot(e.id, e.position);
    if (slot == kNoSlot) return;
    PointerState& p = pointers_[slot];
    p.position = e.position;
    switch (e.phase) {
        case PointerPhase::Down:
            if (p.held) break;  // a second down without an up: just a move
            p.held = true;
            p.pressed = true;
            p.pressPosition = e.position;
            frameStart_[slot] = e.position;  // movement counts from the press
            break;
        case PointerPhase::Move:
            break;
        case PointerPhase::Up:
            if (!p.held) break;
            p.held = false;
            p.released = true;
            break;
    }
}

// Edges are set only when held changes, so repeated downs of a held key give one down. A down and
// up in one frame leave both flags set and held false, which InputBindings::ControlTapped looks
// for.
void Input::ApplyKey(const RawEvent& e) {
    std::string_view name(e.key.data());
    KeyState* key = nullptr;
    for (KeyState& k : keys_)
        if (k.name == name) key = &k;
    if (!key) {
        keys_.push_back(KeyState{std::string(name)});
        key = &keys_.back();
    }
    if (e.down) {
        if (!key->held) key->down = true;
        key->held = true;
    } else {
        if (key->held) key->up = true;
        key->held = false;
    }
}

// The result points into pointers_, and a later BeginFrame may move or reuse the slot, so it must
// not be kept across frames.
const PointerState* Input::FindPointer(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool Input::GetPointerDown(int id) const {
    const PointerState* p = FindPointer(id);
    return p && p->pressed;
}

bool Input::GetPointerHeld(int id) const {
    const PointerState* p = FindPointer(id);
    return p && p->held;
}

bool Input::GetPointerUp(int id) const {
    const PointerState* p = FindPointer(id);
    return p && p->released;
}

glm::vec2 Input::mousePosition() const {
    const PointerState* p = FindPointer(0);
    return p ? p->position : glm::vec2(0);
}

void Input::ApplyAxis(const RawEvent& e) {
    std::string_view name(e.key.data());
    for (AxisState& a : axes_) {
        if (a.name == name) {
            a.value = e.value;
            return;
        }
    }
    axes_.push_back(AxisState{std::string(name), e.value});
}

void Input::ApplyGamepadRemoved() {
    for (KeyState& k : keys_) {
        // Searching back from position 0 can match only at the start, so this is a prefix test.
        // Keys already up get no second release.
        if (!k.held || k.name.rfind(kGamepadPrefix, 0) != 0) continue;
        k.held = false;
        k.up = true;
    }
    for (AxisState& a : axes_) a.value = 0;
}

float Input::GetAxis(std::string_view name) const {
    for (const AxisState& a : axes_)
        if (a.name == name) return a.value;
    return 0;
}

// A back key that was never pushed counts as up, so names can be bound before they are seen.
bool Input::GetBackKeyDown() const {
    return std::any_of(backKeys_.begin(), backKeys_.end(), [&](const std::string& k) { return GetKeyDown(k); });
}

bool Input::GetBackKey() const {
    return std::any_of(backKeys_.begin(), backKeys_.end(), [&](const std::string& k) { return GetKey(k); });
}

bool Input::GetBackKeyUp() const {
    return std::any_of(backKeys_.begin(), backKeys_.end(), [&](const std::string& k) { return GetKeyUp(k); });
}

void Input::TakeBackKeyUp() {
    // Clears only the release flag; held and down stay as they are.
    for (KeyState& k : keys_)
        if (std::find(backKeys_.begin(), backKeys_.end(), k.name) != backKeys_.end()) k.up = false;
}

const Input::KeyState* Input::FindKey(std::string_view name) const {
    for (const KeyState& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

bool Input::GetKeyDown(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->down;
}

bool Input::GetKey(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->held;
}

bool Input::GetKeyUp(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->up;
}

}  // namespace host
