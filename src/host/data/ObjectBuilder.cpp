/*
 * Turns JSON object descriptions into dormant objects, then connects the references between them.
 * BuildObject is the recursive core: it creates a plain object or has BuildTemplate make a copy,
 * then applies tag, placement, components and children from the same node. Reference fields are
 * only collected while building, in the Document of the file they are written in; Resolve looks
 * them up with FindPath once those objects exist. A scene needs BeginScene, BuildSceneRoot for its
 * roots and FinishScene, in that order, while a template copy gets its own Document, resolved
 * before BuildTemplate returns.
 */
#include "host/data/ObjectBuilder.hpp"

#include "host/core/Registry.hpp"

#include <fmt/format.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace host {

namespace {

// The readable name of a field's target type, without namespaces: "ScoreText".
std::string TypeName(const char* mangled) {
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used as it is. "host::ScoreText" comes out as "ScoreText".
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const std::string* RegisteredName(const Component& c) {
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(typeid(c));
    return e ? &e->name : nullptr;
}

}  // namespace

ObjectBuilder::ObjectBuilder(Scene& scene, Content& content, std::vector<std::string>& errors)
    : scene_(scene), content_(content), errors_(errors) {}

// A fresh Document drops the roots and references of an earlier scene. objectsBuilt_ is not reset,
// so the object limit counts across everything one builder makes.
void ObjectBuilder::BeginScene(std::string file) {
    sceneDocument_ = Document{};
    sceneDocument_.file = std::move(file);
    sceneOpen_ = true;
}

GameObject* ObjectBuilder::BuildSceneRoot(const Json& node, const std::string& pointer) {
    GameObject* go = BuildObject(sceneDocument_, node, pointer, nullptr);
    if (go) sceneDocument_.roots.push_back(go);
    return go;
}

void ObjectBuilder::FinishScene() {
    Resolve(sceneDocument_);
    sceneOpen_ = false;
}

// The name stays on templateStack_ while the copy is built, so BuildObject can detect nested uses
// of it. Resolving here, before an instance's overrides are applied, lets the template's inner
// paths see names and children as the template file gives them.
GameObject* ObjectBuilder::BuildTemplate(const Content::Template& t, Transform* parent) {
    templateStack_.push_back(t.name);
    Document doc;
    doc.file = t.file;
    doc.templateRoot = BuildObject(doc, t.description, t.pointer, parent);
    if (doc.templateRoot) {
        doc.templateRoot->SetName(t.name);
        Resolve(doc);
    }
    templateStack_.pop_back();
    return doc.templateRoot;
}

GameObject* ObjectBuilder::BuildObject(Document& doc, const Json& node, const std::string& pointer,
                                       Transform* parent) {
    JsonFieldReader reader(doc.file, content_.catalog(), errors_, doc.references);
    reader.Begin(node, pointer, {"components", "children"});
    if (!node.is_object()) {
        reader.End();
        return nullptr;
    }
    std::string name, templateName;
    reader("name", name);
    reader.Asset("template", "template", templateName);

    GameObject* go = nullptr;
    const bool instance = node.contains("template");
    // Only plain objects are counted; an instance adds to the count through the plain objects
    // inside its template. The limit is reported once, and later objects are then left out without
    // further messages.
    if (objectsBuilt_ >= kMaxObjects) {
        if (!tooManyReported_)
            reader.Error(pointer, fmt::format("more than {} objects in one build; the rest are left out", kMaxObjects));
        tooManyReported_ = true;
    } else if (instance) {
        // An unknown name was reported by the asset check; the instance is left out.
        const Content::Template* t = content_.FindTemplate(templateName);
        // While B is being built inside A, the stack holds A and B, so an instance of either one
        // is a cycle that would recurse without end.
        if (t && std::find(templateStack_.begin(), templateStack_.end(), templateName) != templateStack_.end()) {
            reader.Error(JsonFieldReader::Pointer(pointer, "template"),
                         fmt::format("template \"{}\" contains itself", templateName));
        } else if (t && templateStack_.size() >= kMaxTemplateDepth) {
            reader.Error(JsonFieldReader::Pointer(pointer, "template"),
                         fmt::format("templates are nested more than {} deep ({} > ... > {} > {})", kMaxTemplateDepth,
                                     templateStack_.front(), templateStack_.back(), templateName));
        } else if (t) {
            // The copy comes back with its inner references resolved. The overrides below are read
            // into doc, so a path written on the instance is looked up in the file that places the
            // copy, not inside the copy.
            go = BuildTemplate(*t, parent);
            if (go && node.contains("name")) go->SetName(name);
        } else if (node["template"].is_null()) {
            reader.Error(JsonFieldReader::Pointer(pointer, "template"), "expected the name of a template, got null");
        }
    } else {
        if (!node.contains("name")) reader.Error(pointer, "missing \"name\"");
        go = &scene_.CreateDormant(name.empty() ? "Object" : name, parent);
        ++objectsBuilt_;
    }
    // The remaining members were not read, so a normal End would report them as unknown on top of
    // the real problem.
    if (!go) {
        reader.Skip();
        return nullptr;
    }

    // Starting from the object's current values makes an absent member change nothing: an instance
    // without "layer" of a template on layer 8 stays on layer 8.
    std::string tag = go->tag();
    int layer = go->layer();
    bool active = go->activeSelf();
    reader("tag", tag);
    reader("layer", layer);
    reader("active", active);
    go->SetTag(tag);
    go->SetLayer(layer);
    go->SetActive(active);
    go->transform().Bind(reader);  // "Position", "Rotation", "Scale"

    if (auto it = node.find("components"); it != node.end())
        BuildComponents(reader, *go, *it, JsonFieldReader::Pointer(pointer, "components"), instance);
    if (auto it = node.find("children"); it != node.end())
        BuildChildren(doc, *go, *it, JsonFieldReader::Pointer(pointer, "children"));
    reader.End();
    return go;
}

void ObjectBuilder::BuildComponents(JsonFieldReader& reader, GameObject& go, const Json& list,
                                    const std::string& pointer, bool instance) {
    if (!list.is_array()) {
        reader.Error(pointer, fmt::format("expected a list, got {}", JsonFieldReader::Describe(list)));
        return;
    }
    // A bad entry is reported under its index and passed over, so the rest of the list still takes
    // effect.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string at = pointer + "/" + std::to_string(i);
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            reader.Error(at, "expected a component {\"type\": \"TypeName\", ...}");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        Component* component = nullptr;
        if (typeName == "Transform") component = &go.transform();  // the same fields as on the object
        // On an instance, an entry changes the copy's component of that type if it has one.
        if (instance && !component)
            for (const auto& c : go.components())
                if (const std::string* n = RegisteredName(*c); n && *n == typeName) {
                    // The first match is taken, so two entries of the same type on an instance
                    // both change this one component.
                    component = c.get();
                    break;
                }
        // A plain object gets a new component for each entry here, Transform aside. An instance
        // gets one only when its copy has none of that type, which is how it adds components to a
        // template.
        if (!component) component = ComponentRegistry::Create(typeName, go);
        if (!component) {
            reader.Error(JsonFieldReader::Pointer(at, "type"), fmt::format("unknown component type \"{}\"", typeName));
            continue;
        }
        reader.Read(*component, entry, at, {"type"});
    }
}

void ObjectBuilder::BuildChildren(Document& doc, GameObject& go, const Json& list, const std::string& pointer) {
    if (!list.is_array()) {
        // No reader is passed in, so the message is put together here in the reader's "file:
        // pointer: message" form.
        errors_.push_back(fmt::format("{}: {}: expected a list, got {}", doc.file, pointer,
                                      JsonFieldReader::Describe(list)));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        BuildObject(doc, list[i], pointer + "/" + std::to_string(i), &go.transform());
}

void ObjectBuilder::Resolve(Document& doc) {
    for (PendingReference& r : doc.references) {
        // An empty path is assigned as null rather than skipped, so an instance can clear a
        // reference that its template set.
        if (r.path.empty()) {
            r.slot.assign(r.slot.field, nullptr);
            continue;
        }
        // Only template copies take this branch. sceneDocument_ has no templateRoot, so its list
        // never grows while this loop walks it, and its own "/" paths go on to FindPath.
        if (doc.templateRoot && r.path.front() == '/') {
            // A path into the scene that places this copy waits for the whole scene file.
            if (sceneOpen_) {
                sceneDocument_.references.push_back(std::move(r));
            } else if (!leaveScenePathsOpen_) {
                r.slot.assign(r.slot.field, nullptr);
                errors_.push_back(fmt::format("{}: \"{}\" names an object of a scene, but this copy is not placed "
                                              "by a scene file",
                                              r.location, r.path));
            }
            continue;
        }
        std::string problem;
        GameObject* target = FindPath(doc, r.path, problem);
        if (!target) {
            errors_.push_back(fmt::format("{}: {}", r.location, problem));
        } else if (!r.slot.assign(r.slot.field, target)) {
            errors_.push_back(fmt::format("{}: \"{}\" has no {}", r.location, r.path, TypeName(r.slot.typeName)));
        }
    }
    doc.references.clear();
}

// Walks the path one segment at a time, with level holding the candidates for the current segment.
// In a scene, "Canvas/Score" looks for "Canvas" among the roots, then for "Score" among its
// children. In a template copy the search starts at the root's children, and "." names the root
// itself.
GameObject* ObjectBuilder::FindPath(const Document& doc, std::string_view path, std::string& problem) const {
    const std::string_view written = path;  // as the data has it, for the messages
    std::vector<GameObject*> level;
    std::string walked;
    if (doc.templateRoot) {
        if (path == ".") return doc.templateRoot;
        walked = ".";
        for (Transform* c : doc.templateRoot->transform().children()) level.push_back(&c->gameObject());
    } else {
        level = doc.roots;
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);  // "/Canvas" is "Canvas" in a scene
    }
    GameObject* found = nullptr;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        int matches = 0;
        // Counting goes on after the first match, so two siblings named "Gun" are reported as
        // ambiguous instead of the first one being picked silently.
        for (GameObject* go : level)
            if (go->name() == segment) {
                if (matches == 0) found = go;
                ++matches;
            }
        std::string where = walked.empty() ? "" : fmt::format(" under \"{}\"", walked);
        if (matches == 0) {
            problem = fmt::format("broken reference \"{}\": no object named \"{}\"{}", written, segment, where);
            return nullptr;
        }
        if (matches > 1) {
            problem = fmt::format("ambiguous reference \"{}\": {} objects named \"{}\"{}", written, matches, segment,
                                  where);
            return nullptr;
        }
        if (slash == std::string_view::npos) return found;
        // Everything up to this slash has been matched: for "Canvas/Panel/Score" this is "Canvas",
        // then "Canvas/Panel". It only serves the messages.
        walked = std::string(path.substr(0, slash));
        level.clear();
        for (Transform* c : found->transform().children()) level.push_back(&c->gameObject());
        start = slash + 1;
    }
}

}  // namespace host
