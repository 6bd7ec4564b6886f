/*
 * Checks that collider and body components can be created by type name, bind the expected fields
 * in order, and survive being spawned as a copy. The first test passes a name-collecting visitor
 * to each component's Bind and compares the result with a fixed list. The second builds a small
 * ship, copies it, compares the copied values, then steps the world once to see that original and
 * copy touch each other.
 */
#include "host/core/Registry.hpp"
#include "host/data/Spawn.hpp"
#include "host/physics/BoxCollider.hpp"
#include "host/physics/PhysicsWorld.hpp"
#include "host/physics/Rigidbody.hpp"
#include "host/physics/SphereCollider.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the names a component binds, in order.
class FieldNames final : public host::Fields {
public:
    std::vector<std::string> names;

    void Value(std::string_view n, bool&) override { Add(n); }
    void Value(std::string_view n, int&) override { Add(n); }
    void Value(std::string_view n, std::int64_t&) override { Add(n); }
    void Value(std::string_view n, float&) override { Add(n); }
    void Value(std::string_view n, double&) override { Add(n); }
    void Value(std::string_view n, std::string&) override { Add(n); }
    void Value(std::string_view n, glm::vec2&) override { Add(n); }
    void Value(std::string_view n, glm::vec3&) override { Add(n); }
    void Value(std::string_view n, glm::vec4&) override { Add(n); }
    void Value(std::string_view n, glm::quat&) override { Add(n); }
    void Value(std::string_view n, host::Color&) override { Add(n); }
    void Enum(std::string_view n, int&, std::span<const host::EnumEntry>) override { Add(n); }
    void Reference(std::string_view n, const host::ReferenceSlot&) override { Add(n); }
    void Asset(std::string_view n, std::string_view, std::string&) override { Add(n); }
    // Records and lists are declined and their names are not added, so the expected lists can only
    // hold plain values, enums, references and assets.
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t&) override { return false; }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    // Copies the view into a string of its own, so the names stay valid after Bind returns.
    void Add(std::string_view n) { names.emplace_back(n); }
};

// Scene data names these types and fields.
TEST(ColliderFieldsTest, RegisteredTypesBindTheirDesignerFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // The vectors are compared element by element, so reordering a component's bindings fails as
    // surely as renaming one.
    const Case cases[] = {
        {"BoxCollider", {"IsTrigger", "Center", "Size"}},
        {"SphereCollider", {"IsTrigger", "Center", "Radius"}},
        {"Rigidbody", {"IsKinematic", "UseGravity"}},
    };
    test::TestWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The object is named after the type so that the lookups after the loop can find it again.
        host::GameObject& go = world.Create(c.type);
        host::Component* component = host::ComponentRegistry::Create(c.type, go);
        ASSERT_NE(component, nullptr);
        FieldNames names;
        component->Bind(names);
        EXPECT_EQ(names.names, c.fields);
    }
    // Create returns only a base pointer; the typed lookups prove that each name produced the
    // matching class.
    EXPECT_NE(world.scene.Find("BoxCollider")->GetComponent<host::BoxCollider>(), nullptr);
    EXPECT_NE(world.scene.Find("SphereCollider")->GetComponent<host::SphereCollider>(), nullptr);
    EXPECT_NE(world.scene.Find("Rigidbody")->GetComponent<host::Rigidbody>(), nullptr);
}

// A pooled copy carries the designer values and takes part in contacts of its own.
TEST(ColliderFieldsTest, SpawnedCopyKeepsTheValuesAndMeetsTheOriginal) {
    test::TestWorld world;
    host::GameObject& ship = world.Create("Ship");
    ship.AddComponent<host::Rigidbody>().isKinematic = true;
    // The colliders sit on a child while the body is on the parent, so the copy has to reproduce
    // the hierarchy as well as the components.
    host::GameObject& hull = world.Create("Hull", &ship.transform());
    auto& box = hull.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    box.center = {0.5f, 0, 0};
    box.size = {2, 1, 3};
    hull.AddComponent<host::SphereCollider>().radius = 0.75f;

    host::GameObject& copy = host::Spawn(ship, nullptr);
    EXPECT_TRUE(copy.GetComponent<host::Rigidbody>()->isKinematic);
    host::Transform* copiedHull = copy.transform().Find("Hull");
    ASSERT_NE(copiedHull, nullptr);
    const auto* copiedBox = copiedHull->GetComponent<host::BoxCollider>();
    EXPECT_TRUE(copiedBox->isTrigger);
    // Exact float comparison is fine here, since the values are meant to be carried over and not
    // recomputed.
    EXPECT_EQ(copiedBox->center, glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(copiedBox->size, glm::vec3(2, 1, 3));
    EXPECT_EQ(copiedHull->GetComponent<host::SphereCollider>()->radius, 0.75f);
    // The copied collider must belong to the copy's own body, not the original's.
    EXPECT_EQ(copiedBox->attachedRigidbody(), copy.GetComponent<host::Rigidbody>());

    // In the same place, each of the copy's two colliders meets each of the original's.
    world.Step(1, 0.02f);
    host::PhysicsWorld& physics = world.engine.Get<host::PhysicsWorld>();
    EXPECT_EQ(physics.colliderCount(), 4u);
    // Four colliders form six pairs, but the box and ball of one hull share a body and make no
    // contact, which removes two and leaves 2 * 2 = 4.
    EXPECT_EQ(physics.contactCount(), 4u);
}

}  // namespace
