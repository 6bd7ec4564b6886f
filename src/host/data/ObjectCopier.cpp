/*
 * Copies a live object tree in two passes. CopyHierarchy first makes the objects and components
 * and records each original with its copy; Copy then moves the designer fields by writing each
 * source component to JSON and reading that into its counterpart. References travel beside the
 * JSON as a list of objects, which Mapped redirects to their copies.
 */
#include "host/data/ObjectCopier.hpp"

#include "host/core/Registry.hpp"
#include "host/core/Scene.hpp"
#include "host/data/JsonFieldReader.hpp"
#include "host/data/JsonFieldWriter.hpp"

#include <fmt/format.h>

namespace host {

GameObject& ObjectCopier::Copy(GameObject& original, Transform* parent) {
    objects_.clear();
    components_.clear();
    GameObject& root = CopyHierarchy(original, parent);

    // Fields go once the whole hierarchy exists, so references can find their copies.
    AssetCatalog anyAsset;
    std::vector<PendingReference> unused;
    for (auto [source, copy] : components_) {
        JsonFieldWriter writer;
        JsonFieldWriter::Json fields = writer.Write(*source);
        std::vector<GameObject*> targets;
        // The order must stay the writer's, nulls included, because the reader hands these out to
        // reference fields in binding order.
        for (GameObject* t : writer.targets()) targets.push_back(Mapped(t));
        JsonFieldReader reader("copy of " + original.name(), anyAsset, errors_, unused);
        reader.UseReferenceTargets(targets);
        reader.Read(*copy, fields, "/" + source->name());
    }
    return root;
}

GameObject& ObjectCopier::CopyHierarchy(GameObject& source, Transform* parent) {
    // Taken first: a copy made under its own original must not copy itself.
    std::vector<Transform*> children = source.transform().children();
    GameObject& copy = source.scene().CreateDormant(source.name(), parent);
    objects_.emplace_back(&source, &copy);
    copy.SetTag(source.tag());
    copy.SetLayer(source.layer());
    copy.SetActive(source.activeSelf());
    Transform& from = source.transform();
    copy.transform().SetLocalPosition(from.localPosition());
    copy.transform().SetLocalRotation(from.localRotation());
    copy.transform().SetLocalScale(from.localScale());

    for (const auto& c : source.components()) {
        // The copy already has its own Transform, placed above, so the original's is skipped, as
        // are components that are no longer alive.
        if (c.get() == &from || !c->alive()) continue;
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeid(*c));
        if (!entry) {
            errors_.push_back(fmt::format("copy of {}: {} on \"{}\" is not a registered component and was left out",
                                          source.name(), typeid(*c).name(), source.name()));
            continue;
        }
        Component& made = copy.AddComponent(entry->create(), entry->callbacks);
        made.SetEnabled(c->enabled());
        // Only the pair is recorded here; the designer fields follow in Copy's second pass.
        components_.emplace_back(c.get(), &made);
    }
    for (Transform* child : children) CopyHierarchy(child->gameObject(), &copy.transform());
    return copy;
}

GameObject* ObjectCopier::Mapped(GameObject* target) const {
    for (auto [original, copy] : objects_)
        if (original == target) return copy;
    // Null ends here too and stays null, since objects_ holds no null original.
    return target;
}

}  // namespace host
