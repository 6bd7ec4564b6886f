#include "host/physics/PhysicsWorld.hpp"

#include "host/core/Behaviour.hpp"
#include "host/physics/Collider.hpp"
#include "host/physics/Rigidbody.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace host {

namespace {

std::uint32_t FirstOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t SecondOf(std::uint64_t key) { return static_cast<std::uint32_t>(key & 0xffffffffu); }

// Sorts keys a digit at a time, least significant first, skipping digits that are the same
// in every key: a few linear passes instead of a comparison sort of every pair each step.
// The digits split each half of the key (one id each) into pieces of at most 11 bits, so
// while ids stay under 2048 two passes do.
void RadixSort(std::vector<std::uint64_t>& keys, std::vector<std::uint64_t>& scratch) {
    if (keys.size() < 2) return;
    scratch.resize(keys.size());
    std::uint64_t inAll = ~std::uint64_t{0}, inAny = 0;
    for (std::uint64_t k : keys) {
        inAll &= k;
        inAny |= k;
    }
    const std::uint64_t varying = inAll ^ inAny;
    struct Digit {
        int shift, bits;
    };
    constexpr Digit kDigits[] = {{0, 11}, {11, 11}, {22, 10}, {32, 11}, {43, 11}, {54, 10}};
    for (const Digit& d : kDigits) {
        const std::uint64_t mask = (std::uint64_t{1} << d.bits) - 1;
        if (((varying >> d.shift) & mask) == 0) continue;
        std::uint32_t start[1 << 11] = {};
        for (std::uint64_t k : keys) ++start[(k >> d.shift) & mask];
        std::uint32_t at = 0;
        for (std::uint32_t& c : start) {
            std::uint32_t n = c;
            c = at;
            at += n;
        }
        for (std::uint64_t k : keys) scratch[start[(k >> d.shift) & mask]++] = k;
        keys.swap(scratch);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    proxies_.reserve(1024);
    freeIds_.reserve(1024);
    retiredIds_.reserve(256);
    entries_.reserve(1024);
    pairs_.reserve(1024);
    newPairs_.reserve(1024);
    candidates_.reserve(4096);
    sortScratch_.reserve(1024);
    events_.reserve(256);
    receivers_.reserve(16);
    bodies_.reserve(256);
    bodyOf_.reserve(256);
    componentTypes_.reserve(64);
}

// --- registration -----------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    assert(collider.physicsId_ == Collider::kNotRegistered);
    std::uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    collider.physicsId_ = id;
    Proxy& p = proxies_[id];
    p.collider = &collider;
    p.object = &collider.gameObject();
    p.shape = collider.worldShape();
    p.placed = false;  // the first step places it and finds its root
    p.slot = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(BroadPhase::Entry{p.shape.bounds(), id});
}

void PhysicsWorld::Remove(Collider& collider) {
    std::uint32_t id = collider.physicsId_;
    if (id == Collider::kNotRegistered) return;
    collider.physicsId_ = Collider::kNotRegistered;
    const std::uint32_t slot = proxies_[id].slot;
    entries_[slot] = entries_.back();
    proxies_[entries_[slot].id].slot = slot;
    entries_.pop_back();
    proxies_[id] = Proxy{};
    retiredIds_.push_back(id);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    const GameObject* object = &body.gameObject();
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), object,
                               [](const GameObject* o, const BodyEntry& e) { return o < e.object; });
    bodies_.insert(at, BodyEntry{object, &body});
    IndexBodies(object);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    auto at = std::find_if(bodies_.begin(), bodies_.end(), [&](const BodyEntry& e) { return e.body == &body; });
    if (at == bodies_.end()) return;
    const GameObject* object = at->object;
    bodies_.erase(at);
    IndexBodies(object);
}

void PhysicsWorld::IndexBodies(const GameObject* object) {
    if (++bodiesVersion_ == 0) {  // wrapped: no memo may look current
        for (Proxy& p : proxies_) p.bodyVersion = 0;
        bodiesVersion_ = 1;
    }
    auto at = std::lower_bound(bodies_.begin(), bodies_.end(), object,
                               [](const BodyEntry& e, const GameObject* x) { return e.object < x; });
    if (at != bodies_.end() && at->object == object)
        bodyOf_[object] = at->body;
    else
        bodyOf_.erase(object);
}

Rigidbody* PhysicsWorld::BodyOf(const GameObject& object) const {
    if (bodyOf_.empty()) return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto found = bodyOf_.find(&t->gameObject());
        if (found != bodyOf_.end()) return found->second;
    }
    return nullptr;
}

Behaviour* PhysicsWorld::AsBehaviour(Component& component) {
    const std::type_info* type = &typeid(component);
    auto known = componentTypes_.find(type);
    if (known == componentTypes_.end())
        known = componentTypes_.emplace(type, dynamic_cast<Behaviour*>(&component) != nullptr).first;
    return known->second ? static_cast<Behaviour*>(&component) : nullptr;
}

// --- the step ---------------------------------------------------------------------------

void PhysicsWorld::MoveFallingBodies(float dt) {
    for (const BodyEntry& entry : bodies_) {
        Rigidbody& body = *entry.body;
        if (body.isKinematic || !body.gameObject().activeInHierarchy()) continue;
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        t.SetPosition(t.position() + body.velocity * dt);
    }
}

void PhysicsWorld::AfterFixedStep() {
    MoveFallingBodies(engine_.time().fixedDeltaTime());
    UpdateBounds();
    FindPairs();

    events_.clear();
    AddEvents(pairs_, newPairs_, false);  // exits first
    AddEvents(newPairs_, pairs_, true);
    pairs_.swap(newPairs_);
    // Every pair of a retired id is forgotten now: the id can serve a new collider.
    freeIds_.insert(freeIds_.end(), retiredIds_.begin(), retiredIds_.end());
    retiredIds_.clear();

    for (std::size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent& e = events_[i];
        Deliver(e.a, e.b, e.enter);
        Deliver(e.b, e.a, e.enter);
    }
    events_.clear();
}

void PhysicsWorld::UpdateBounds() {
    // By id: ids follow creation order, and so, roughly, do the objects in memory.
    for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
        Proxy& p = proxies_[id];
        if (!p.collider || ShapeIsCurrent(p)) continue;  // a collider that did not move keeps its shape
        Transform& t = p.collider->transform();
        p.collider->PlaceShape(p.shape);
        p.placed = true;
        p.placedChanges = t.changes();
        p.placedInputs = p.collider->shapeInputs();
        p.root = &t.root();
        entries_[p.slot].bounds = p.shape.bounds();
    }
}

bool PhysicsWorld::ShapeIsCurrent(const Proxy& p) const {
    return p.placed && p.collider->transform().changes() == p.placedChanges &&
           p.collider->shapeInputs() == p.placedInputs;
}

const WorldShape* PhysicsWorld::ShapeForRay(const Proxy& p, const Aabb& bounds, const glm::vec3& origin,
                                            const glm::vec3& unit, float maxDistance, WorldShape& scratch) const {
    if (!ShapeIsCurrent(p)) {
        p.collider->PlaceShape(scratch);
        return &scratch;
    }
    // Slabs of the step's bounds, grown a little so rounding never hides a grazing hit.
    float enter = 0, leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float margin = 1e-4f * (1 + std::abs(bounds.min[i]) + std::abs(bounds.max[i]));
        const float lo = bounds.min[i] - margin, hi = bounds.max[i] + margin;
        if (unit[i] == 0) {
            if (origin[i] < lo || origin[i] > hi) return nullptr;
            continue;
        }
        float t1 = (lo - origin[i]) / unit[i], t2 = (hi - origin[i]) / unit[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return nullptr;
    }
    return &p.shape;
}

void PhysicsWorld::FindPairs() {
    broadPhase_.FindPairs(entries_, candidates_);
    // Then the shapes themselves.
    newPairs_.clear();
    for (std::uint64_t key : candidates_)
        if (Touching(FirstOf(key), SecondOf(key))) newPairs_.push_back(key);
    RadixSort(newPairs_, sortScratch_);
}

Rigidbody* PhysicsWorld::BodyOfProxy(Proxy& proxy) {
    const Transform* t = &proxy.collider->transform();
    if (proxy.bodyVersion == bodiesVersion_) {
        // The same transforms up the same way: nothing on the path has gained or lost a body.
        std::uint32_t i = 0;
        while (i < proxy.bodyPathLength && t == proxy.bodyPath[i]) {
            t = t->parent();
            ++i;
        }
        if (i == proxy.bodyPathLength && (proxy.body || !t)) return proxy.body;
        t = &proxy.collider->transform();
    }
    // Looked up afresh, as BodyOf does, noting the path while it fits.
    proxy.body = nullptr;
    proxy.bodyVersion = bodiesVersion_;
    proxy.bodyPathLength = 0;
    for (; t; t = t->parent()) {
        if (proxy.bodyPathLength < kBodyPath) proxy.bodyPath[proxy.bodyPathLength] = t;
        ++proxy.bodyPathLength;
        if (bodyOf_.empty()) continue;
        auto found = bodyOf_.find(&t->gameObject());
        if (found != bodyOf_.end()) {
            proxy.body = found->second;
            break;
        }
    }
    if (proxy.bodyPathLength > kBodyPath) proxy.bodyVersion = 0;  // too long to remember
    return proxy.body;
}

bool PhysicsWorld::Touching(std::uint32_t a, std::uint32_t b) {
    Proxy& pa = proxies_[a];
    Proxy& pb = proxies_[b];
    if (pa.object == pb.object) return false;
    if (!pa.shape.Overlaps(pb.shape)) return false;
    if (pa.root != pb.root) return true;
    // Only colliders in one hierarchy can share a rigid body.
    Rigidbody* body = BodyOfProxy(pa);
    return !body || body != BodyOfProxy(pb);
}

// Adds an event for every key of `keys` that `others` lacks (both are sorted).
void PhysicsWorld::AddEvents(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& others,
                             bool enter) {
    auto other = others.begin();
    for (std::uint64_t key : keys) {
        while (other != others.end() && *other < key) ++other;
        if (other != others.end() && *other == key) continue;
        Collider* a = proxies_[FirstOf(key)].collider;
        Collider* b = proxies_[SecondOf(key)].collider;
        if (!a || !b) continue;  // one of them left: the pair is forgotten without an exit
        events_.push_back(ContactEvent{a, b, enter});
    }
}

// Callbacks may destroy anything, at once or at the frame's end. Memory of what is destroyed
// stays valid until the engine's phase ends (after every module's AfterFixedStep), so plain
// pointers with alive() checks are safe here, without a Ref's counting on every contact.
void PhysicsWorld::Deliver(Collider* self, Collider* other, bool enter) {
    if (!self->alive() || !other->alive()) return;
    const std::uint32_t callback = enter ? kCallTriggerEnter : kCallTriggerExit;
    receivers_.clear();
    CollectReceivers(self->gameObject(), callback);
    // A collider removed by an earlier callback is no longer in the world: asked afresh.
    Rigidbody* body = self->physicsId_ != Collider::kNotRegistered ? BodyOfProxy(proxies_[self->physicsId_])
                                                                    : BodyOf(self->gameObject());
    if (body && &body->gameObject() != &self->gameObject()) CollectReceivers(body->gameObject(), callback);

    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        if (!self->alive() || !other->alive()) break;  // destroyed at once by an earlier receiver
        Behaviour* b = receivers_[i];
        if (!b->alive() || !b->isActiveAndEnabled()) continue;
        if (enter)
            b->OnTriggerEnter(*other);
        else
            b->OnTriggerExit(*other);
    }
    receivers_.clear();
}

void PhysicsWorld::CollectReceivers(GameObject& object, std::uint32_t callback) {
    for (const auto& c : object.components())
        if (Behaviour* b = AsBehaviour(*c); b && (b->callbacks() & callback)) receivers_.emplace_back(b);
}

// --- ray casts --------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider& collider, std::uint32_t layerMask, bool includeTriggers) const {
    if (collider.isTrigger && !includeTriggers) return false;
    int layer = collider.layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers) const {
    float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    glm::vec3 unit = direction / length;
    bool found = false;
    float nearest = maxDistance;
    for (const BroadPhase::Entry& e : entries_) {
        Collider* c = proxies_[e.id].collider;
        if (!Accepts(*c, layerMask, includeTriggers)) continue;
        float distance;
        glm::vec3 normal;
        // Things may have moved since the last step: only a shape still current is reused.
        WorldShape scratch;
        const WorldShape* shape = ShapeForRay(proxies_[e.id], e.bounds, origin, unit, nearest, scratch);
        if (!shape || !shape->Raycast(origin, unit, nearest, distance, normal)) continue;
        if (found && distance >= nearest) continue;
        found = true;
        nearest = distance;
        hit = RaycastHit{origin + unit * distance, normal, distance, c};
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance >= 0)) return hits;
    glm::vec3 unit = direction / length;
    for (const BroadPhase::Entry& e : entries_) {
        Collider* c = proxies_[e.id].collider;
        if (!Accepts(*c, layerMask, includeTriggers)) continue;
        float distance;
        glm::vec3 normal;
        WorldShape scratch;
        const WorldShape* shape = ShapeForRay(proxies_[e.id], e.bounds, origin, unit, maxDistance, scratch);
        if (shape && shape->Raycast(origin, unit, maxDistance, distance, normal))
            hits.push_back(RaycastHit{origin + unit * distance, normal, distance, c});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace host
