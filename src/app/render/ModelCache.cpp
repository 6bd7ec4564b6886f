/*
 * Turns a named template into a flat list of meshes with placements and colours, once per name.
 * Find answers from the map when it can; otherwise it builds the template in a private engine,
 * copies out what drawing needs and unloads the scene. That engine is made on first need and
 * reused, following the content directory of the caller.
 */
#include "app/render/ModelCache.hpp"

#include "host/core/Engine.hpp"
#include "host/data/Content.hpp"
#include "host/data/ObjectBuilder.hpp"
#include "host/render/MeshRenderer.hpp"

#include <glm/matrix.hpp>

namespace app {

// Defined here because destroying the unique_ptr needs the complete host::Engine, which the header
// only declares.
ModelCache::ModelCache() = default;
ModelCache::~ModelCache() = default;

const std::vector<ModelCache::Part>& ModelCache::Find(std::string_view name, host::Content& content) {
    if (auto found = models_.find(name); found != models_.end()) return found->second;
    // The entry exists before the lookup, so failures are cached too. Map nodes do not move, so
    // returned references survive later insertions.
    std::vector<Part>& parts = models_[std::string(name)];

    const host::Content::Template* description = content.FindTemplate(name);
    if (!description) {
        content.engine().log().Info("Model '{}': no template of that name; nothing is drawn", name);
        return parts;
    }
    if (!scratch_) {
        scratch_ = std::make_unique<host::Engine>();
        scratch_->log().SetSink(nullptr);
    }
    host::Content& scratchContent = scratch_->Get<host::Content>();
    if (scratchContent.directory() != content.directory()) scratchContent.SetDirectory(content.directory());
    host::Scene& scene = scratch_->CreateScene("Model");
    std::vector<std::string> errors;
    host::ObjectBuilder builder(scene, scratchContent, errors);
    const host::Content::Template* own = scratchContent.FindTemplate(name);
    host::GameObject* root = own ? builder.BuildTemplate(*own, nullptr) : nullptr;
    if (root) {
        // Undoing the root's own transform makes placements relative to it: a root at x = 5 with a
        // part at x = 7 gives 2.
        glm::mat4 toModel = glm::inverse(root->transform().localToWorldMatrix());
        for (const host::MeshRenderer* r : root->GetComponentsInChildren<host::MeshRenderer>(true)) {
            const host::Mesh* mesh = r->primitiveMesh();
            if (!mesh || !r->gameObject().activeSelf()) continue;
            parts.push_back({mesh, toModel * r->transform().localToWorldMatrix(),
                             r->colorOverride().value_or(host::Color::white())});
        }
    }
    for (const std::string& e : errors) content.engine().log().Warning("Model '{}': {}", name, e);
    if (parts.empty()) content.engine().log().Info("Model '{}': its template has no primitive parts", name);
    scratch_->UnloadScene(scene);
    return parts;
}

}  // namespace app
