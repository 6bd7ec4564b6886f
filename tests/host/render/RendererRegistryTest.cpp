/*
 * Follows which renderers, particle systems and text meshes the registry lists as objects are
 * hidden, shown, disabled and destroyed. The registry keeps one list per kind, and a component is
 * listed while its object is active and it is itself enabled.
 */
#include "host/render/MeshRenderer.hpp"
#include "host/render/ParticleSystem.hpp"
#include "host/render/RendererRegistry.hpp"
#include "host/render/TextMesh.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RendererRegistry, ListsWhatIsShownAndEnabled) {
    test::TestWorld world;
    host::RendererRegistry& registry = world.engine.Get<host::RendererRegistry>();
    host::GameObject& root = world.Create("Enemy");
    host::GameObject& part = world.Create("Hull", &root.transform());
    auto& hull = part.AddComponent<host::MeshRenderer>();
    auto& sparks = part.AddComponent<host::ParticleSystem>();
    auto& label = root.AddComponent<host::TextMesh>();
    auto& other = world.Create("Crate").AddComponent<host::MeshRenderer>();
    // The lists hold pointers in the order the components were added, and the particle system and
    // label do not appear among the renderers.
    EXPECT_EQ(registry.renderers(), (std::vector<host::Renderer*>{&hull, &other}));
    EXPECT_EQ(registry.particleSystems(), (std::vector<host::ParticleSystem*>{&sparks}));
    EXPECT_EQ(registry.textMeshes(), (std::vector<host::TextMesh*>{&label}));

    root.SetActive(false);  // hides the parts too
    EXPECT_EQ(registry.renderers(), (std::vector<host::Renderer*>{&other}));
    EXPECT_TRUE(registry.particleSystems().empty());
    EXPECT_TRUE(registry.textMeshes().empty());
    root.SetActive(true);
    other.SetEnabled(false);
    // Showing the root again brought the hull back, while the crate left because its component was
    // disabled, with its object still active.
    EXPECT_EQ(registry.renderers(), (std::vector<host::Renderer*>{&hull}));

    host::Destroy(root);  // deferred to the end of the frame
    world.Step();
    // Empty for two reasons: the hull went with its destroyed parent, and the crate's renderer is
    // still disabled from above.
    EXPECT_TRUE(registry.renderers().empty());
    EXPECT_TRUE(registry.particleSystems().empty());
}

}  // namespace
