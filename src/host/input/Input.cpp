#include "host/input/Input.hpp"

#include "host/core/PrintableText.hpp"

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
}

void Input::PushPointer(int id, PointerPhase phase, glm::vec2 position) {
    if (id < 0) {
        engine_.log().Warning("Input: pointer id {} is negative; event ignored", id);
        return;
    }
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

void Input::PushKey(std::string_view name, bool down) {
    if (name.empty() || name.size() > kKeyNameCapacity) {
        engine_.log().Warning("Input: key name '{}' is empty or longer than {} characters; event ignored",
                           PrintableText(name), kKeyNameCapacity);
        return;
    }
    RawEvent e;
    e.isKey = true;
    e.down = down;
    std::memcpy(e.key.data(), name.data(), name.size());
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

    for (const RawEvent& e : applying_) {
        if (e.isKey)
            ApplyKey(e);
        else
            ApplyPointer(e);
    }
    applying_.clear();

    touches_.clear();
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        PointerState& p = pointers_[i];
        p.delta = p.position - frameStart_[i];
        if (!p.held && !p.released) continue;
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.delta;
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
