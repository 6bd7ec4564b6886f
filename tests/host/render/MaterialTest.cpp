/*
 * Checks how materials are shared through the library, copied for one renderer and filled in from
 * scene data. The fixture takes the library from its world's engine, and AddRenderer puts a
 * library material on a new renderer. Several tests then change one side, the shared material or
 * the renderer's own copy, and read the other to see whether the change crossed over. FewFields
 * stands in for a scene reader: Bind hands it the renderer's fields and it writes back the values
 * it holds.
 */
#include "host/core/Registry.hpp"
#include "host/math/Math.hpp"
#include "host/render/MaterialLibrary.hpp"
#include "host/render/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Sets only the fields it was given, as a scene file that names a few fields would.
class FewFields : public host::Fields {
public:
    // Empty means the field was not given, so Asset leaves the renderer's id at whatever it was
    // before Bind.
    std::string mesh, material;
    std::optional<host::Color> color, tint;

    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int&) override {}
    void Value(std::string_view, std::int64_t&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, double&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, glm::vec2&) override {}
    void Value(std::string_view, glm::vec3&) override {}
    void Value(std::string_view, glm::vec4&) override {}
    void Value(std::string_view, glm::quat&) override {}
    // The value is passed by reference and holds the renderer's current setting, so doing nothing
    // keeps that setting. Only the names "Color" and "TintColor" are answered, and only when the
    // matching optional is filled.
    void Value(std::string_view name, host::Color& v) override {
        if (name == "Color" && color) v = *color;
        if (name == "TintColor" && tint) v = *tint;
    }
    void Enum(std::string_view, int&, std::span<const host::EnumEntry>) override {}
    void Reference(std::string_view, const host::ReferenceSlot&) override {}
    void Asset(std::string_view name, std::string_view, std::string& id) override {
        if (name == "Mesh" && !mesh.empty()) id = mesh;
        if (name == "Material" && !material.empty()) id = material;
    }
    // Returning false reports the record as absent; BeginList does the same for lists, leaving its
    // count as it was.
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t&) override { return false; }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}
};

class MaterialTest : public ::testing::Test {
protected:
    // Renderers added with the same material name wear the same object, because Get returns the
    // same pointer for a repeated name. The tests that compare two renderers, or a renderer with
    // the library, depend on this.
    host::MeshRenderer& AddRenderer(const char* name, const char* material) {
        host::MeshRenderer& r = world.Create(name).AddComponent<host::MeshRenderer>();
        r.SetSharedMaterial(library.Get(material));
        return r;
    }

    // Must stay declared before library, whose initializer reads world.engine; members are
    // initialized in declaration order.
    test::TestWorld world;
    host::MaterialLibrary& library = world.engine.Get<host::MaterialLibrary>();
};

TEST_F(MaterialTest, LibraryCreatesOnDemandAndRegisteredValuesReachExistingHolders) {
    EXPECT_EQ(library.Find("Crate"), nullptr);
    // Taken before anything is registered under the name, to play a holder that asked too early.
    // It gets a white material that carries the requested name.
    std::shared_ptr<host::Material> early = library.Get("Crate");
    EXPECT_EQ(early->name, "Crate");
    EXPECT_EQ(early->color, host::Color::white());
    EXPECT_EQ(library.Get("Crate"), early);

    host::Material designed("Crate");
    designed.color = {0.5f, 0.3f, 0.1f, 1};
    designed.SetColor("_FogColor", {0.2f, 0.4f, 0.6f, 1});
    // Register returns the pointer that was already handed out, so the designed values are written
    // into the existing object instead of replacing it. If it were replaced, early would stay
    // white.
    EXPECT_EQ(library.Register(designed), early);
    EXPECT_EQ(early->color, designed.color);
    EXPECT_EQ(early->GetColor("_FogColor"), designed.GetColor("_FogColor"));
    EXPECT_EQ(library.count(), 1u);
}

TEST_F(MaterialTest, OwnMaterialIsACopyMadeOnceLeavingTheSharedOneUntouched) {
    host::MeshRenderer& a = AddRenderer("A", "Enemy");
    host::MeshRenderer& b = AddRenderer("B", "Enemy");
    std::shared_ptr<host::Material> shared = library.Get("Enemy");
    // Changed after both renderers were given the material, so it reaches them through the shared
    // pointer; b still reads this red further down.
    shared->color = {1, 0, 0, 1};
    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_FALSE(a.hasOwnMaterial());

    // The first call to material() makes the copy and puts it on the renderer, while
    // sharedMaterial() above copied nothing. That is why hasOwnMaterial() is checked before this
    // line.
    std::shared_ptr<host::Material> own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->color, shared->color);  // copied from the shared one
    EXPECT_EQ(own->name, "Enemy (Instance)");
    EXPECT_EQ(a.material(), own);          // made once
    EXPECT_EQ(a.sharedMaterial(), own);    // and worn

    own->color = {0, 1, 0, 1};
    own->SetColor("_EmissionColor", {1, 1, 1, 1});
    EXPECT_EQ(shared->color, host::Color(1, 0, 0, 1));
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
    // The second renderer still wears the library's material, so neither the new green nor the
    // emission colour shows on it.
    EXPECT_EQ(b.color(), host::Color(1, 0, 0, 1));

    a.SetSharedMaterial(shared);  // back to the shared one; the next request copies again
    EXPECT_EQ(a.color(), host::Color(1, 0, 0, 1));
    EXPECT_NE(a.material(), own);
}

TEST_F(MaterialTest, SwappingMaterialsLikeAHitBlink) {
    host::MeshRenderer& plane = AddRenderer("Plane", "PlaneBody");
    // Asking for material() gives the plane its own copy, kept here so that it can be put back
    // after the blink.
    std::shared_ptr<host::Material> basic = plane.material();
    plane.SetSharedMaterial(library.Get("Blink"));
    EXPECT_EQ(plane.sharedMaterial(), library.Get("Blink"));
    plane.SetMaterial(basic);
    EXPECT_EQ(plane.material(), basic);  // its own again: no new copy
}

TEST_F(MaterialTest, AlphaFadesTheOwnMaterialOnly) {
    host::MeshRenderer& r = AddRenderer("Ghost", "Glass");
    // Fading goes through the AlphaTarget interface, so the caller need not know that the target
    // is a mesh renderer. SetAlpha has to switch the renderer to its own material first, or the
    // library's "Glass" would fade for its other users too.
    host::AlphaTarget& target = r;
    EXPECT_FLOAT_EQ(target.GetAlpha(), 1);
    target.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(target.GetAlpha(), 0.25f);
    EXPECT_TRUE(r.hasOwnMaterial());
    EXPECT_FLOAT_EQ(library.Get("Glass")->color.a, 1);
}

TEST_F(MaterialTest, NamedPropertiesAndTheMainColour) {
    host::Material m("Sea");
    EXPECT_FALSE(m.HasProperty("_TintColor"));
    // A property that was never set reads as a neutral value, clear for a colour and 0 for a
    // float, so HasProperty is the way to tell unset from set.
    EXPECT_EQ(m.GetColor("_TintColor"), host::Color::clear());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0);
    m.SetColor("_TintColor", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.5f});  // overwrites, no second entry
    m.SetFloat("_Glossiness", 0.7f);
    m.SetVector("_Wind", {1, 2, 3, 4});
    // "_Color" is an alias of the color field rather than a named entry. It therefore changes
    // m.color, and colorProperties() below still counts one entry, "_TintColor".
    m.SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(m.GetColor("_TintColor"), host::Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(m.colorProperties().size(), 1u);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(m.GetVector("_Wind"), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(m.color, host::Color(0, 0, 1, 1));
    EXPECT_TRUE(m.HasProperty("_Color"));
    // Reported as present although nothing here sets it, unlike "_TintColor", which was absent
    // until its first SetColor.
    EXPECT_TRUE(m.HasProperty("_MainTex"));
}

TEST_F(MaterialTest, SceneDataNamesTheMaterialMeshAndAnOptionalColour) {
    library.Get("Crate")->color = {0.6f, 0.4f, 0.2f, 1};
    // Binds while the object is still dormant, so the scene's values are in place by the time
    // Awaken runs. The fields come in by value, so one FewFields can be copied, extended and
    // loaded again.
    auto load = [&](const char* name, FewFields fields) -> host::MeshRenderer& {
        host::GameObject& go = world.scene.CreateDormant(name);
        auto& r = go.AddComponent<host::MeshRenderer>();
        r.Bind(fields);
        world.scene.Awaken(go);
        return r;
    };
    FewFields plain;
    plain.material = "Crate";
    plain.mesh = "wedge";
    host::MeshRenderer& crate = load("Crate", plain);
    EXPECT_EQ(crate.sharedMaterial(), library.Get("Crate"));
    EXPECT_EQ(crate.primitive(), host::PrimitiveShape::Wedge);
    // With no "Color" in the data there is no override, and the renderer goes on wearing the
    // library's object itself.
    EXPECT_FALSE(crate.colorOverride());

    FewFields coloured = plain;
    coloured.color = host::Color(1, 0.62f, 0.11f, 1);
    host::MeshRenderer& orange = load("Orange", coloured);
    EXPECT_EQ(orange.color(), *coloured.color);
    // A colour in the scene data belongs to one object, so binding it gives the renderer its own
    // material and the library's "Crate" keeps its brown.
    EXPECT_TRUE(orange.hasOwnMaterial());
    EXPECT_EQ(library.Get("Crate")->color, host::Color(0.6f, 0.4f, 0.2f, 1));

    // A tint goes into the renderer's own material as "_TintColor"; without one there is none.
    FewFields tinted = plain;
    tinted.tint = host::Color(1, 1, 1, 0.45f);
    host::MeshRenderer& light = load("Light", tinted);
    EXPECT_TRUE(light.hasOwnMaterial());
    EXPECT_EQ(light.sharedMaterial()->GetColor("_TintColor"), *tinted.tint);
    EXPECT_FALSE(library.Get("Crate")->HasProperty("_TintColor"));
    EXPECT_FALSE(orange.sharedMaterial()->HasProperty("_TintColor"));

    FewFields model;
    // This name is not one of the built-in shapes, so it counts as a model: primitive() is empty
    // and there is no primitive mesh. As no material is named either, the renderer falls back to
    // "Default".
    model.mesh = "BossHull";
    host::MeshRenderer& hull = load("Hull", model);
    EXPECT_FALSE(hull.primitive());
    EXPECT_EQ(hull.primitiveMesh(), nullptr);
    EXPECT_EQ(hull.sharedMaterial(), library.Get("Default"));
}

TEST_F(MaterialTest, WorldBoundsFollowTheTransform) {
    host::MeshRenderer& r = AddRenderer("Box", "Default");
    r.transform().SetPosition({1, 2, 3});
    // The unit box becomes 4 x 1 x 1, and the quarter turn about y below swaps x and z, giving
    // world bounds of 1 x 1 x 4 around (1, 2, 3). The tolerance absorbs rounding in the rotation.
    r.transform().SetLocalScale({4, 1, 1});
    r.transform().SetRotation(host::math::Euler(0, 90, 0));  // the long side turns onto z
    host::Bounds b = r.bounds();
    EXPECT_NEAR(b.center().x, 1, 1e-5f);
    EXPECT_NEAR(b.center().z, 3, 1e-5f);
    EXPECT_NEAR(b.size().x, 1, 1e-5f);
    EXPECT_NEAR(b.size().y, 1, 1e-5f);
    EXPECT_NEAR(b.size().z, 4, 1e-5f);
}

TEST(RenderRegistration, ComponentsAreKnownByName) {
    for (const char* name : {"Camera", "MeshRenderer", "ParticleSystem", "TextMesh"})
        EXPECT_NE(host::ComponentRegistry::Find(name), nullptr) << name;
}

}  // namespace
