#pragma once
#include "host/math/Color.hpp"

#include <glm/mat4x4.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class Content;
class Engine;
struct Mesh;
}  // namespace host

namespace app {

// Composite models: a mesh name that is not a primitive names a template of the content
// whose objects carry primitive MeshRenderers. The first time a model is drawn its template
// is built, dormant (nothing wakes), into a scratch engine, and its parts are kept: the
// primitive, the placement relative to the model's root and the colour given to the part
// (white when none). A name with no template, or no parts, is remembered as empty and
// logged once.
class ModelCache {
public:
    struct Part {
        const host::Mesh* mesh;
        glm::mat4 placement;  // model space
        host::Color color;
    };

    ModelCache();
    ~ModelCache();

    // The parts of a model, read through the content folder of `content`.
    const std::vector<Part>& Find(std::string_view name, host::Content& content);

private:
    std::unique_ptr<host::Engine> scratch_;
    std::map<std::string, std::vector<Part>, std::less<>> models_;
};

}  // namespace app
