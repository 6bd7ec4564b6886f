#pragma once
#include "host/core/GameObject.hpp"
#include "host/core/Sequence.hpp"

#include <cstdint>
#include <type_traits>

namespace host {

class Collider;
class Log;
class Random;
class Time;
struct PointerEvent;

// Which callbacks a behaviour type overrides; the engine dispatches only those.
enum CallbackBit : std::uint32_t {
    kCallUpdate = 1u << 0,
    kCallFixedUpdate = 1u << 1,
    kCallLateUpdate = 1u << 2,
    kCallStart = 1u << 3,
    kCallTriggerEnter = 1u << 4,
    kCallTriggerExit = 1u << 5,
    kCallApplicationPause = 1u << 6,
    kCallApplicationQuit = 1u << 7,
    kCallPointer = 1u << 8,  // any of the pointer handlers below
    kCallPointerDown = 1u << 9,
    kCallPointerUp = 1u << 10,
    kCallPointerClick = 1u << 11,
    kCallBeginDrag = 1u << 12,
    kCallDrag = 1u << 13,
    kCallEndDrag = 1u << 14,
};

// Game logic attached to a GameObject. Override the callbacks you need (as public
// members); the rest cost nothing.
class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // Interface events, sent by the event system to the element under the pointer.
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnBeginDrag(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnEndDrag(const PointerEvent& e) {}

    // Timed sequences owned by this behaviour: the first step runs now.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    Time& time() const;
    Random& random() const;
    Log& log() const;

    std::uint32_t callbacks() const { return callbacks_; }
    bool started() const { return started_; }

private:
    friend class Engine;
    friend void detail::SetCallbacks(Behaviour& b, std::uint32_t mask);
    std::uint32_t callbacks_ = 0;
    bool started_ = false;
    bool startQueued_ = false;
    int runningSequences_ = 0;
    int listSlot_[3] = {-1, -1, -1};  // Update, FixedUpdate, LateUpdate
    // The slot it left on its last hide, kept for a re-show before the list is compacted.
    int vacatedSlot_[3] = {-1, -1, -1};
    std::uint32_t vacatedGeneration_[3] = {0, 0, 0};
    friend class SequenceScheduler;
};

namespace detail {
inline void SetCallbacks(Behaviour& b, std::uint32_t mask) { b.callbacks_ = mask; }

// A callback counts as overridden when T (or a base between T and Behaviour) declares it.
template <class T>
constexpr std::uint32_t CallbacksOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kCallFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) m |= kCallStart;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)>)
        m |= kCallTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>)
        m |= kCallTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)(bool)>)
        m |= kCallApplicationPause;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Behaviour::*)()>)
        m |= kCallApplicationQuit;
    using PointerFn = void (Behaviour::*)(const PointerEvent&);
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), PointerFn>) m |= kCallPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), PointerFn>) m |= kCallPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), PointerFn>) m |= kCallPointerClick;
    if constexpr (!std::is_same_v<decltype(&T::OnBeginDrag), PointerFn>) m |= kCallBeginDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnDrag), PointerFn>) m |= kCallDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnEndDrag), PointerFn>) m |= kCallEndDrag;
    if (m & (kCallPointerDown | kCallPointerUp | kCallPointerClick | kCallBeginDrag | kCallDrag | kCallEndDrag))
        m |= kCallPointer;
    return m;
}
}  // namespace detail

}  // namespace host
