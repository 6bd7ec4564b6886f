/*
 * Runs the game frame and decides when objects and components become active, start and die. Step
 * advances the clocks, then takes modules, behaviour callbacks and sequences through fixed phases.
 * Activation changes end in RefreshComponent, which compares the wanted state with the current one
 * and keeps the callback lists in step. Destroy requests made during a frame wait in queues until
 * after drawing. Whatever is destroyed moves to a graveyard that is emptied between phases, so
 * code still running inside a dying object keeps valid memory. Callbacks may change these lists at
 * nearly any point, which is why the loops use indexes, copies or nulled slots.
 */
#include "host/core/Engine.hpp"

#include "host/core/Behaviour.hpp"

#include <algorithm>

namespace host {

Engine::Engine(std::uint32_t seed) : random_(seed) {
    for (auto& l : lists_) l.items.reserve(256);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(64);
    componentDestroyQueue_.reserve(16);
    graveyard_.reserve(64);
}

Engine::~Engine() {
    // With the flag down, destroys requested by the callbacks below take effect at once instead of
    // waiting for a flush that will not come.
    inFrame_ = false;
    for (auto& scene : scenes_) {
        // A copy, because DestroyNow removes each root from its sibling list. Modules are still
        // alive here, so OnDisable and OnDestroy can reach them.
        std::vector<Transform*> roots = scene->roots_;
        for (Transform* r : roots)
            if (r->gameObject().alive()) DestroyNow(r->gameObject());
    }
    FreeGraveyard();
    scenes_.clear();
    modulesInOrder_.clear();
    while (!modules_.empty()) modules_.pop_back();  // newest first
}

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    // Scenes are held by pointer, so the returned reference stays valid when the vector grows.
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    return *scenes_.back();
}

void Engine::UnloadScene(Scene& scene) {
    if (inFrame_) {
        // Queued once only: a second entry would point at a scene already freed by the first.
        if (std::find(scenesToUnload_.begin(), scenesToUnload_.end(), &scene) == scenesToUnload_.end())
            scenesToUnload_.push_back(&scene);
        return;
    }
    std::vector<Transform*> roots = scene.roots_;
    for (Transform* r : roots)
        if (r->gameObject().alive()) DestroyNow(r->gameObject());
    FreeGraveyard();
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; }),
                  scenes_.end());
}

Scene* Engine::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* Engine::FindScene(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

// --- the frame --------------------------------------------------------------------------

void Engine::Step(float frameTime) {
    // Written as a negation so that NaN becomes zero too, along with negative times.
    if (!(frameTime > 0)) frameTime = 0;
    inFrame_ = true;
    time_.unscaledDeltaTime_ = frameTime;
    time_.deltaTime_ = frameTime * time_.timeScale_;
    time_.unscaledTime_ += frameTime;
    time_.time_ += time_.deltaTime_;
    time_.frameCount_++;
    sequences_.BeginFrame(time_.frameCount_);

    // 1. Fixed steps, as many as the frame time holds.
    const double fixed = time_.fixedDeltaTime_;
    // Time left over carries into the next frame. With a fixed step of 0.02 and an empty
    // accumulator, a delta of 0.05 runs two steps and leaves 0.01.
    fixedAccumulator_ += time_.deltaTime_;
    int steps = 0;
    // The small tolerance keeps rounding error from delaying a step that is due by a hair.
    while (fixedAccumulator_ + 1e-7 >= fixed && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixed;
        ++steps;
        time_.fixedTime_ += fixed;
        time_.inFixedStep_ = true;
        Dispatch(kFixedList);
        for (EngineModule* m : PhaseModules()) m->AfterFixedStep();
        time_.inFixedStep_ = false;
        FreeGraveyard();
    }
    // With a step of 0.02, a delta of 0.25 runs five steps and leaves 0.15, which is discarded so
    // that one slow frame does not burden the following ones. A remainder of one step or less is
    // kept.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixed) fixedAccumulator_ = 0;  // drop the backlog
    fixedStepsLastFrame_ = steps;

    // 2. Input, interface events, platform results.
    for (EngineModule* m : PhaseModules()) m->BeginFrame();
    FreeGraveyard();
    // 3. Start.
    RunStarts();
    FreeGraveyard();
    // 4. Update.
    Dispatch(kUpdateList);
    FreeGraveyard();
    // 5. Timed sequences.
    sequences_.ResumeAll();
    FreeGraveyard();
    // 6. LateUpdate.
    Dispatch(kLateList);
    FreeGraveyard();
    // 7. Draw.
    for (EngineModule* m : PhaseModules()) m->Draw();
    // 8. Deferred destroys.
    FlushDestroys();
    inFrame_ = false;
    std::vector<Scene*> unload;
    unload.swap(scenesToUnload_);
    // The frame flag is already down, so UnloadScene acts now rather than queueing the scene
    // again.
    for (Scene* s : unload) UnloadScene(*s);
    FreeGraveyard();
    for (EngineModule* m : PhaseModules()) m->EndFrame();
}

void Engine::Dispatch(ListId id) {
    auto& items = lists_[id].items;
    // The count is taken once: behaviours appended during the phase wait for the next dispatch of
    // this list. The index survives a reallocation caused by such an append.
    for (std::size_t i = 0, n = items.size(); i < n; ++i) {
        Behaviour* b = items[i];
        // Null marks a behaviour that left the list. Starts run after the fixed steps, so a new
        // behaviour gets its first FixedUpdate in a later frame at the earliest.
        if (!b || !b->started_) continue;
        switch (id) {
            case kUpdateList: b->Update(); break;
            case kFixedList: b->FixedUpdate(); break;
            case kLateList: b->LateUpdate(); break;
        }
    }
    Compact(id);
}

void Engine::Compact(ListId id) {
    CallbackList& list = lists_[id];
    // Closes the gaps in place, keeping the order: A, null, C becomes A, C, and C's slot changes
    // from 2 to 1.
    if (!list.holes) return;
    std::size_t w = 0;
    for (Behaviour* b : list.items) {
        if (!b) continue;
        b->listSlot_[id] = static_cast<int>(w);
        list.items[w++] = b;
    }
    list.items.resize(w);
    list.holes = false;
    // Slots have moved, so positions remembered by Unregister before this point must no longer be
    // reused.
    list.generation++;
}

void Engine::RunStarts() {
    // The size is read again on each pass, so a behaviour activated by another's Start is started
    // in this same phase.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b) continue;
        // Cleared before the callback, so the entry is spent even if Start disables or destroys
        // the behaviour.
        pendingStart_[i] = nullptr;
        b->startQueued_ = false;
        if (!b->active_ || b->started_) continue;  // queued again when it is next enabled
        // Set even when the type has no Start, since Dispatch calls only started behaviours.
        b->started_ = true;
        if (b->callbacks_ & kCallStart) b->Start();
    }
    pendingStart_.clear();
}

// --- activation -------------------------------------------------------------------------

void Engine::SetHierarchyFlags(GameObject& go, bool parentActive) {
    go.activeInHierarchy_ = parentActive && go.activeSelf();
    for (Transform* c : go.transform().children()) SetHierarchyFlags(c->gameObject(), go.activeInHierarchy_);
}

void Engine::RefreshActivation(GameObject& go) {
    Transform* parent = go.transform().parent();
    // Flags for the whole subtree are settled before the first callback, so an OnEnable that looks
    // at a parent or child sees its new visibility.
    SetHierarchyFlags(go, parent ? parent->gameObject().activeInHierarchy() : true);
    RefreshSubtree(go);
}

void Engine::RefreshSubtree(GameObject& go) {
    // Callbacks may add or remove components and children while we walk: an index only
    // moves on when the slot still holds what was just refreshed.
    auto& comps = go.components_;
    for (std::size_t i = 0; i < comps.size();) {
        Component* c = comps[i].get();
        RefreshComponent(*c);
        if (i < comps.size() && comps[i].get() == c) ++i;
    }
    auto& kids = go.transform_->children_;
    for (std::size_t i = 0; i < kids.size();) {
        Transform* t = kids[i];
        RefreshSubtree(t->gameObject());
        if (i < kids.size() && kids[i] == t) ++i;
    }
}

void Engine::RefreshComponent(Component& c) {
    GameObject& go = *c.gameObject_;
    // Every condition for being active meets here. Callers change one of the inputs and then call
    // this method, which makes repeated calls harmless.
    bool want = c.awoken_ && !go.dormant_ && go.activeInHierarchy_ && c.enabled_ && !c.destroyed_;
    if (want == c.active_) {
        // A disabled behaviour keeps its sequences, but not through a hide.
        if (!want && (!go.activeInHierarchy_ || c.destroyed_))
            if (auto* b = dynamic_cast<Behaviour*>(&c)) sequences_.StopAll(b);
        return;
    }
    // Recorded before the callbacks, so a nested refresh from OnEnable or OnDisable compares
    // against the new state and does not repeat the transition.
    c.active_ = want;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (want) {
        // Registered before OnEnable, so a component that disables itself there has its list slots
        // and is properly unregistered.
        if (b) Register(*b);
        c.OnEnable();
    } else {
        if (b) {
            Unregister(*b);
            // Hiding or destroying ends the behaviour's sequences; disabling it does not.
            if (!go.activeInHierarchy_ || c.destroyed_) sequences_.StopAll(b);
        }
        c.OnDisable();
    }
}

void Engine::Register(Behaviour& b) {
    // In the order of ListId, so k indexes the bits, the lists and the behaviour's slot arrays
    // alike.
    static constexpr std::uint32_t bits[3] = {kCallUpdate, kCallFixedUpdate, kCallLateUpdate};
    for (int k = 0; k < 3; ++k) {
        if (!(b.callbacks_ & bits[k]) || b.listSlot_[k] >= 0) continue;
        CallbackList& list = lists_[k];
        int slot = b.vacatedSlot_[k];
        b.vacatedSlot_[k] = -1;
        // An equal generation means no compaction has shifted the list since the behaviour left.
        // If it left slot 3 and returns in time, it takes slot 3 again; otherwise it goes to the
        // end.
        if (slot >= 0 && b.vacatedGeneration_[k] == list.generation &&
            static_cast<std::size_t>(slot) < list.items.size() && !list.items[static_cast<std::size_t>(slot)]) {
            list.items[static_cast<std::size_t>(slot)] = &b;
            b.listSlot_[k] = slot;
            continue;
        }
        b.listSlot_[k] = static_cast<int>(list.items.size());
        list.items.push_back(&b);
    }
    // The queued flag prevents a second entry when a behaviour is hidden and shown again before
    // its Start.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStart_.push_back(&b);
    }
}

void Engine::Unregister(Behaviour& b) {
    for (int k = 0; k < 3; ++k) {
        if (b.listSlot_[k] < 0) continue;
        // Nulled, not erased: erasing would shift later behaviours under a running Dispatch and
        // invalidate their stored slots.
        lists_[k].items[static_cast<std::size_t>(b.listSlot_[k])] = nullptr;
        lists_[k].holes = true;
        b.vacatedSlot_[k] = b.listSlot_[k];
        b.vacatedGeneration_[k] = lists_[k].generation;
        b.listSlot_[k] = -1;
    }
}

void Engine::ForgetStart(Behaviour& b) {
    if (!b.startQueued_) return;
    // Entries are nulled because RunStarts may be walking this vector. Left in place, the pointer
    // would outlive the behaviour once the graveyard is freed.
    for (Behaviour*& p : pendingStart_)
        if (p == &b) p = nullptr;
    b.startQueued_ = false;
}

// --- destruction ------------------------------------------------------------------------

void Engine::QueueDestroy(GameObject& go) {
    // The destroying flag makes repeated requests for one object count once.
    if (go.destroying_ || !go.alive()) return;
    go.destroying_ = true;
    if (!inFrame_) {
        DestroyNow(go);
        return;
    }
    destroyQueue_.emplace_back(&go);
}

void Engine::QueueDestroy(Component& c) {
    if (c.destroyed_ || !c.alive()) return;
    // A transform is not removed by itself: the request applies to its whole object.
    if (dynamic_cast<Transform*>(&c)) {
        QueueDestroy(c.gameObject());
        return;
    }
    if (!inFrame_) {
        DestroyNow(c);
        return;
    }
    componentDestroyQueue_.emplace_back(&c);
}

void Engine::MarkSubtreeDestroyed(GameObject& go) {
    go.destroying_ = true;
    go.dying_ = true;
    // With this flag set, RefreshComponent wants every component inactive, whatever its enabled
    // and visibility flags say. The dying flag above stops DestroyNow from entering the same
    // object again.
    for (auto& c : go.components_) c->destroyed_ = true;
    for (Transform* t : go.transform_->children_) MarkSubtreeDestroyed(t->gameObject());
}

void Engine::FinishSubtree(GameObject& go, std::vector<GameObject*>& out) {
    // Parents come before their children, so OnDestroy runs from the top of the subtree down.
    out.push_back(&go);
    for (Transform* t : go.transform_->children_) FinishSubtree(t->gameObject(), out);
}

void Engine::DestroyNow(GameObject& go) {
    if (!go.alive() || go.dying_) return;
    Ref<GameObject> self(go);
    MarkSubtreeDestroyed(go);
    RefreshSubtree(go);  // OnDisable for everything that was active

    // Collected up front, so an OnDestroy that re-parents children cannot disturb the walk.
    std::vector<GameObject*> objects;
    FinishSubtree(go, objects);
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                // Repeated after the refresh to catch sequences started from OnDisable.
                sequences_.StopAll(b);
                ForgetStart(*b);
            }
            // OnDestroy pairs with Awake: a component that never woke does not get it.
            if (c->awoken_) c->OnDestroy();
        }
    }

    // Unhook from the hierarchy, then bury: memory stays valid until the phase ends.
    objects.clear();
    FinishSubtree(go, objects);  // OnDestroy may have re-parented things
    Transform& t = go.transform();
    auto& siblings = t.siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.parent_ = nullptr;
    for (GameObject* o : objects) {
        // Components are marked dead before their object, and only then does ownership pass from
        // the scene to the graveyard.
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
        graveyard_.push_back(o->scene_->Disown(*o));
    }
}

void Engine::DestroyNow(Component& c) {
    if (!c.alive()) return;
    if (dynamic_cast<Transform*>(&c)) {
        DestroyNow(c.gameObject());
        return;
    }
    if (c.destroyed_ && !c.active_ && !c.awoken_) return;
    GameObject& go = *c.gameObject_;
    // The object's own destruction already covers all its components.
    if (go.dying_) return;
    // Must precede the refresh, which then deactivates the component and ends its sequences even
    // though its object may stay visible.
    c.destroyed_ = true;
    RefreshComponent(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        sequences_.StopAll(b);
        ForgetStart(*b);
    }
    if (c.awoken_) c.OnDestroy();
    c.MarkDead();
    auto& comps = go.components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == &c) {
            // Moved out before the erase, which would otherwise free a component whose own method
            // may still be on the call stack.
            graveyard_.push_back(std::move(*it));
            comps.erase(it);
            break;
        }
}

void Engine::FlushDestroys() {
    // OnDestroy may queue further destroys, so both queues are drained until they stay empty. The
    // inner loops use indexes because the vectors can grow under them.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i)
            if (Component* c = componentDestroyQueue_[i].get()) DestroyNow(*c);
        componentDestroyQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
            if (GameObject* go = destroyQueue_[i].get()) DestroyNow(*go);
        destroyQueue_.clear();
    }
}

void Engine::FreeGraveyard() {
    // Destructors must not destroy more; move out first in case they do anyway.
    while (!graveyard_.empty()) {
        std::unique_ptr<Object> o = std::move(graveyard_.back());
        graveyard_.pop_back();
        o.reset();
    }
}

// --- modules and broadcasts -------------------------------------------------------------

const std::vector<EngineModule*>& Engine::PhaseModules() {
    // A copy, so a module created during a phase (Get<T>() on first use) cannot disturb the
    // walk; it joins from the next phase on.
    phaseModules_.assign(modulesInOrder_.begin(), modulesInOrder_.end());
    return phaseModules_;
}

EngineModule* Engine::FindModule(const std::type_info& type) const {
    for (const auto& [t, m] : modules_)
        if (*t == type) return m.get();
    return nullptr;
}

void Engine::AddModule(const std::type_info& type, std::unique_ptr<EngineModule> module) {
    EngineModule* m = module.get();
    modules_.emplace_back(&type, std::move(module));
    // The upper bound places a module after those of equal order. With orders 0, 0 and 5 present,
    // a new 0 goes to index 2, so ties run in creation order.
    auto at = std::upper_bound(modulesInOrder_.begin(), modulesInOrder_.end(), m,
                               [](EngineModule* a, EngineModule* b) { return a->order() < b->order(); });
    modulesInOrder_.insert(at, m);
}

static void CollectActive(GameObject& go, std::uint32_t bit, std::vector<Ref<Behaviour>>& out) {
    // A hidden object ends the descent, since nothing below it can be active.
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (b->callbacks() & bit) && b->isActiveAndEnabled())
            out.emplace_back(b);
    for (Transform* t : go.transform().children()) CollectActive(t->gameObject(), bit, out);
}

void Engine::SendApplicationPause(bool paused) {
    // Targets from all scenes are gathered before the first call, so handlers may change the
    // hierarchy. The references let the second loop skip behaviours destroyed by an earlier
    // handler.
    std::vector<Ref<Behaviour>> targets;
    for (auto& s : scenes_)
        for (Transform* r : s->roots()) CollectActive(r->gameObject(), kCallApplicationPause, targets);
    for (auto& b : targets)
        if (b) b->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
    // Gathered first for the same reason as in SendApplicationPause: a quit handler may destroy
    // objects that are still to be told.
    std::vector<Ref<Behaviour>> targets;
    for (auto& s : scenes_)
        for (Transform* r : s->roots()) CollectActive(r->gameObject(), kCallApplicationQuit, targets);
    for (auto& b : targets)
        if (b) b->OnApplicationQuit();
}

}  // namespace host
