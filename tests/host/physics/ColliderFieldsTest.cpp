#include "host/core/Registry.hpp"
#include "host/physics/BoxCollider.hpp"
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
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t&) override { return false; }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    void Add(std::string_view n) { names.emplace_back(n); }
};

// Scene data names these types and fields.
TEST(ColliderFieldsTest, RegisteredTypesBindTheirDesignerFields) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"BoxCollider", {"IsTrigger", "Center", "Size"}},
        {"SphereCollider", {"IsTrigger", "Center", "Radius"}},
        {"Rigidbody", {"IsKinematic"}},
    };
    test::TestWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        host::GameObject& go = world.Create(c.type);
        host::Component* component = host::ComponentRegistry::Create(c.type, go);
        ASSERT_NE(component, nullptr);
        FieldNames names;
        component->Bind(names);
        EXPECT_EQ(names.names, c.fields);
    }
    EXPECT_NE(world.scene.Find("BoxCollider")->GetComponent<host::BoxCollider>(), nullptr);
    EXPECT_NE(world.scene.Find("SphereCollider")->GetComponent<host::SphereCollider>(), nullptr);
    EXPECT_NE(world.scene.Find("Rigidbody")->GetComponent<host::Rigidbody>(), nullptr);
}

}  // namespace
