#pragma once
#include "host/core/Engine.hpp"
#include "host/physics/BroadPhase.hpp"
#include "host/physics/Collider.hpp"
#include "host/physics/WorldShape.hpp"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace host {

class Behaviour;
class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

// Contacts and ray casts over the active and enabled colliders (engine.Get<PhysicsWorld>()).
//
// After every fixed step it finds the overlapping pairs and compares them with the previous
// step's: a new pair sends OnTriggerEnter, a pair gone sends OnTriggerExit, to the
// behaviours on both colliders' objects and on the object of each collider's rigid body.
// Two colliders on one object or under one rigid body never pair. A collider that stops
// being active and enabled forgets its pairs without an exit, and meets what it overlaps
// afresh when it comes back.
//
// Every contact found in a step is delivered, exits first, to each receiver that is still
// active and enabled when its turn comes; a contact whose collider was destroyed at once by
// an earlier callback is dropped.
//
// Each step reads every collider's world shape once into the world's own arrays; a grid over
// the bounds (BroadPhase) proposes the pairs for the exact shape tests. Pair keys live in
// sorted vectors that are reused, so a steady step allocates nothing.
class PhysicsWorld final : public EngineModule {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);

    // Falling bodies move first, then contacts are found where everything now stands.
    void AfterFixedStep() override;

    // The acceleration of every falling rigid body that uses gravity.
    glm::vec3 gravity{0, -9.81f, 0};

    // The nearest collider the ray enters within maxDistance, among the layers of layerMask
    // (bit 1 << layer). A ray that starts inside a collider does not hit that one.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit, bool includeTriggers = true) const;
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit) const {
        return Raycast(origin, direction, maxDistance, kAllLayers, hit);
    }
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kNoLimit, std::uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true) const;

    std::size_t colliderCount() const { return entries_.size(); }
    // Pairs overlapping at the last step.
    std::size_t contactCount() const { return pairs_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // How many transforms from a collider up to its body a memo can hold.
    static constexpr std::uint32_t kBodyPath = 4;
    // A registered collider, by id. A null collider marks an id that is free or retired.
    struct Proxy {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        Transform* root = nullptr;
        WorldShape shape;
        // What the shape was placed from (the transform's change count and the collider's
        // own values): while both stay the same, shape and bounds are current.
        bool placed = false;
        std::uint32_t placedChanges = 0;
        Collider::ShapeInputs placedInputs;
        std::uint32_t slot = 0;  // its place in entries_
        // The rigid body reaching the collider, as found when the world's bodies were at
        // bodyVersion (0: not known), through the transforms in bodyPath: the collider's,
        // its parent's and so on, up to the body's own (or the root's, when none has one).
        // While the bodies and that path stay the same, so does the answer.
        Rigidbody* body = nullptr;
        std::uint32_t bodyVersion = 0;
        std::uint32_t bodyPathLength = 0;
        const Transform* bodyPath[kBodyPath] = {};
    };
    struct ContactEvent {
        Collider* a;
        Collider* b;
        bool enter;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // The rigid body on the object or its nearest ancestor with one, from the bodies that
    // are awake: the same answer as Collider::attachedRigidbody for a registered collider.
    Rigidbody* BodyOf(const GameObject& object) const;
    Behaviour* AsBehaviour(Component& component);

    void MoveFallingBodies(float dt);
    void UpdateBounds();
    bool ShapeIsCurrent(const Proxy& proxy) const;
    // The collider's shape where its transform puts it now: the step's when that is still
    // current, else placed afresh into `scratch`. Null when the ray misses the step's bounds.
    const WorldShape* ShapeForRay(const Proxy& proxy, const Aabb& bounds, const glm::vec3& origin,
                                  const glm::vec3& unit, float maxDistance, WorldShape& scratch) const;
    void FindPairs();
    bool Touching(std::uint32_t a, std::uint32_t b);
    // The body reaching a registered collider, from its memo while that holds.
    Rigidbody* BodyOfProxy(Proxy& proxy);
    void AddEvents(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& others, bool enter);
    void Deliver(Collider* self, Collider* other, bool enter);
    void CollectReceivers(GameObject& object, std::uint32_t callback);
    bool Accepts(const Collider& collider, std::uint32_t layerMask, bool includeTriggers) const;

    std::vector<Proxy> proxies_;
    std::uint32_t bodiesVersion_ = 1;  // grows whenever bodyOf_ changes
    std::vector<std::uint32_t> freeIds_;
    // Ids removed since the last step: they are reused only once that step has forgotten
    // their pairs, so a new collider never inherits an old one's contacts.
    std::vector<std::uint32_t> retiredIds_;
    // The registered colliders' bounds as of the last step (or their registration), packed:
    // removing one moves the last into its place.
    std::vector<BroadPhase::Entry> entries_;
    BroadPhase broadPhase_;
    std::vector<std::uint64_t> pairs_;     // sorted pair keys of the last step
    std::vector<std::uint64_t> candidates_;  // pairs whose bounds overlap, this step
    std::vector<std::uint64_t> newPairs_;    // this step's, while they are found
    std::vector<std::uint64_t> sortScratch_;
    std::vector<ContactEvent> events_;
    std::vector<Behaviour*> receivers_;
    // Bodies by object, sorted by object address.
    struct BodyEntry {
        const GameObject* object;
        Rigidbody* body;
    };
    std::vector<BodyEntry> bodies_;
    // The first body of each object in bodies_, for lookups in constant time.
    std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
    void IndexBodies(const GameObject* object);
    // Whether each component type met so far is a behaviour: a failing dynamic_cast is slow,
    // and contacts ask for every component of both objects.
    std::unordered_map<const std::type_info*, bool> componentTypes_;
    Engine& engine_;
};

}  // namespace host
