/*
 * Declares the components, the nested record and the enum that the data tests load, spawn and
 * compare. Each Bind hands its type's fields to host::Fields under text keys, and the tests then
 * look at the fields themselves. Fixture builds the path of the content directory a test runs on.
 */
#pragma once
// Test-only components and records covering every kind of designer field.
#include "host/core/Behaviour.hpp"
#include "host/core/Log.hpp"
#include "host/data/TemplateRef.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace probes {

// Fast is 5 and not 1, so a number taken as a position in the list would not give Fast.
enum class Mode { Slow = 0, Fast = 5 };

struct Inner {
    int Count = 0;
    std::string Label;
    void Bind(host::Fields& f) {
        f("Count", Count);
        f("Label", Label);
    }
};

class DataProbe : public host::Behaviour {
public:
    bool Flag = false;
    int Count = 0;
    std::int64_t Big = 0;
    float Speed = 0;
    double Precise = 0;
    std::string Label;
    glm::vec2 Size{0};
    glm::vec3 Offset{0};
    glm::vec4 Bounds{0};
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat Turn{1, 0, 0, 0};
    glm::quat Spin{1, 0, 0, 0};
    host::Color Tint;
    host::Color Shade;
    Mode ModeByName = Mode::Slow;
    Mode ModeByNumber = Mode::Slow;
    std::vector<int> Numbers;
    std::vector<Inner> Items;
    Inner Nested;
    host::GameObject* Target = nullptr;
    host::Ref<host::Transform> Anchor;
    DataProbe* Peer = nullptr;
    std::string Sound;  // an asset of kind "testclip"
    host::TemplateRef Popup;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
};

// A component with only a number, for reference type checks.
class Marker : public host::Component {
public:
    int Id = 0;
    void Bind(host::Fields& f) override { f("Id", Id); }
};

inline std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(SKYRUSH_SOURCE_DIR) / "tests/host/data/fixtures" / name;
}

}  // namespace probes

HOST_ENUM_NAMES(probes::Mode, {"Slow", 0}, {"Fast", 5});
