#pragma once
#include "host/core/Log.hpp"
#include "host/core/Random.hpp"
#include "host/core/Scene.hpp"
#include "host/core/Sequence.hpp"
#include "host/core/Time.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace host {

class Behaviour;

// A part of the host engine that takes part in the frame (physics, input, interface events,
// audio, drawing). Created on first use through Engine::Get<T>(), with the engine as its
// only constructor argument.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void AfterFixedStep() {}  // phase 1, after every FixedUpdate: contacts
    virtual void BeginFrame() {}      // phase 2: input, interface events, platform results
    virtual void Draw() {}            // phase 7
    virtual void EndFrame() {}        // after the deferred destroys
    // Order among modules within a phase, lowest first.
    virtual int order() const { return 0; }
};

// The frame loop. One engine per game (or per test).
class Engine {
public:
    static constexpr int kMaxFixedStepsPerFrame = 5;

    explicit Engine(std::uint32_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;

    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    SequenceScheduler& sequences() { return sequences_; }

    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Destroys every object of the scene at the end of the frame (at once outside a frame).
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    Scene* FindScene(int buildIndex) const;

    // One whole frame of frameTime seconds (before the time scale).
    void Step(float frameTime);
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    bool inFrame() const { return inFrame_; }

    template <class M>
    M& Get();
    template <class M>
    M* Find() const;

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeHidden = false) const {
        std::vector<T*> out;
        for (const auto& s : scenes_) s->FindObjectsOfType(out, includeHidden);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeHidden = false) const {
        for (const auto& s : scenes_)
            if (T* found = s->FindObjectOfType<T>(includeHidden)) return found;
        return nullptr;
    }

    std::size_t updateListSize() const { return lists_[0].items.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(GameObject&);
    friend void DestroyImmediate(Component&);

    // Behaviours that override one callback, in the order they became active. Removal nulls
    // the slot; the list is compacted after its phase. A behaviour shown again before the
    // compaction takes its old slot back, so a hide and show in one phase (pools do it every
    // frame) keeps its place and, when its turn has not come yet, its callback of that phase.
    struct CallbackList {
        std::vector<Behaviour*> items;
        bool holes = false;
        std::uint32_t generation = 1;  // counts compactions: vacated slots of older ones are gone
    };
    enum ListId { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

    static void SetHierarchyFlags(GameObject& go, bool parentActive);
    void RefreshActivation(GameObject& go);
    void RefreshSubtree(GameObject& go);
    void RefreshComponent(Component& c);
    void Register(Behaviour& b);
    void Unregister(Behaviour& b);
    void Dispatch(ListId list);
    void Compact(ListId list);
    void RunStarts();

    void QueueDestroy(GameObject& go);
    void QueueDestroy(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);
    void MarkSubtreeDestroyed(GameObject& go);
    void FinishSubtree(GameObject& go, std::vector<GameObject*>& out);
    void ForgetStart(Behaviour& b);
    void FlushDestroys();
    void FreeGraveyard();
    const std::vector<EngineModule*>& PhaseModules();
    EngineModule* FindModule(const std::type_info& type) const;
    void AddModule(const std::type_info& type, std::unique_ptr<EngineModule> module);

    Time time_;
    Random random_;
    Log log_;
    SequenceScheduler sequences_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Scene*> scenesToUnload_;
    CallbackList lists_[3];
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineModule>>> modules_;
    std::vector<EngineModule*> modulesInOrder_;
    std::vector<EngineModule*> phaseModules_;
    double fixedAccumulator_ = 0;
    int fixedStepsLastFrame_ = 0;
    bool inFrame_ = false;
};

template <class M>
M& Engine::Get() {
    if (EngineModule* m = FindModule(typeid(M))) return static_cast<M&>(*m);
    auto owned = std::make_unique<M>(*this);
    M& ref = *owned;
    AddModule(typeid(M), std::move(owned));
    return ref;
}

template <class M>
M* Engine::Find() const {
    return static_cast<M*>(FindModule(typeid(M)));
}

}  // namespace host
