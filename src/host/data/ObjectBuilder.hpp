#pragma once
#include "host/data/Content.hpp"
#include "host/data/JsonFieldReader.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Builds objects from their JSON descriptions into a scene, dormant (nothing wakes here).
// An object description:
//   {"name": "Ship", "tag": "ENEMY", "layer": 8, "active": true, "Position": [0, 1, 0],
//    "components": [{"type": "EnemyBase", "Health": 3}], "children": [...]}
// or an instance of a template, whose members override the copy's root:
//   {"template": "Enemy", "name": "Enemy2", "Position": [4, 0, 0],
//    "components": [{"type": "EnemyBase", "Health": 5}]}
// References are resolved once their whole scene file or template copy is built. Inside a
// template, a path that starts with "/" ("/Canvas") names an object of the scene file that
// places the copy; it is resolved with that file's own references.
class ObjectBuilder {
public:
    using Json = nlohmann::ordered_json;
    // A template may use templates that use templates ... this many deep.
    static constexpr std::size_t kMaxTemplateDepth = 32;
    // The most objects one builder makes; the game's largest template has a few hundred.
    static constexpr int kMaxObjects = 20000;

    ObjectBuilder(Scene& scene, Content& content, std::vector<std::string>& errors);

    // Scene files: roots one at a time (a load may spread them over frames), then Finish
    // resolves the references of the whole file.
    void BeginScene(std::string file);
    GameObject* BuildSceneRoot(const Json& node, const std::string& pointer);
    void FinishScene();
    const std::vector<GameObject*>& sceneRoots() const { return sceneDocument_.roots; }

    // A whole copy of a template under parent (a scene root when null), its own
    // references resolved inside the copy.
    GameObject* BuildTemplate(const Content::Template& t, Transform* parent);

    // Leaves the "/" paths of templates built outside a scene file unresolved, without an
    // error: for checking templates on their own, when the scenes that place them are
    // checked too.
    void LeaveScenePathsOpen() { leaveScenePathsOpen_ = true; }

private:
    // One file's worth of objects whose references resolve against each other.
    struct Document {
        std::string file;
        std::vector<GameObject*> roots;      // scene roots built from this file
        GameObject* templateRoot = nullptr;  // set for a template copy
        std::vector<PendingReference> references;
    };

    GameObject* BuildObject(Document& doc, const Json& node, const std::string& pointer, Transform* parent);
    void BuildComponents(JsonFieldReader& reader, GameObject& go, const Json& list, const std::string& pointer,
                         bool instance);
    void BuildChildren(Document& doc, GameObject& go, const Json& list, const std::string& pointer);
    void Resolve(Document& doc);
    // The object at path, or null with the reason in problem.
    GameObject* FindPath(const Document& doc, std::string_view path, std::string& problem) const;

    Scene& scene_;
    Content& content_;
    std::vector<std::string>& errors_;
    Document sceneDocument_;
    std::vector<std::string> templateStack_;  // templates being built, for cycles and depth
    int objectsBuilt_ = 0;
    bool tooManyReported_ = false;
    bool sceneOpen_ = false;                  // between BeginScene and FinishScene
    bool leaveScenePathsOpen_ = false;
};

}  // namespace host
