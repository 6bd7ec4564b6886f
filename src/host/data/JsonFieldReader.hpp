#pragma once
#include "host/core/Fields.hpp"
#include "host/data/AssetCatalog.hpp"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// A reference read from the data: resolved once the whole scene or template it belongs to
// has been built.
struct PendingReference {
    ReferenceSlot slot;
    std::string path;      // "" for none
    std::string location;  // "file: /json/pointer", for error messages
};

// Reads designer fields from JSON. Every problem becomes one line in `errors`, naming the
// file and the JSON pointer of the value ("content/scenes/game.json: /objects/3/Speed:
// expected a number, got \"fast\""); the field keeps its value and reading goes on.
// Members that no Bind asked for are errors too.
class JsonFieldReader final : public Fields {
public:
    using Json = nlohmann::ordered_json;

    JsonFieldReader(std::string file, const AssetCatalog& catalog, std::vector<std::string>& errors,
                    std::vector<PendingReference>& references);

    // Binds target (a component or a record) over the JSON object `node` found at `pointer`.
    // `known` lists members that the caller handles itself.
    template <class Bindable>
    void Read(Bindable& target, const Json& node, const std::string& pointer,
              std::initializer_list<std::string_view> known = {}) {
        Begin(node, pointer, known);
        target.Bind(*this);
        End();
    }
    // The same in two steps, for binding several things over one node.
    void Begin(const Json& node, const std::string& pointer, std::initializer_list<std::string_view> known = {});
    void End();
    // Ends the current node without checking its members (the node was left out).
    void Skip() { frames_.pop_back(); }

    // Copying a live object: reference fields take these objects, in binding order, instead
    // of paths from the JSON (see JsonFieldWriter).
    void UseReferenceTargets(const std::vector<GameObject*>& targets) {
        givenTargets_ = &targets;
        nextTarget_ = 0;
    }

    void Error(const std::string& pointer, std::string_view message);
    const std::string& file() const { return file_; }

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int& v) override;
    void Value(std::string_view name, std::int64_t& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, glm::vec2& v) override;
    void Value(std::string_view name, glm::vec3& v) override;
    void Value(std::string_view name, glm::vec4& v) override;
    void Value(std::string_view name, glm::quat& v) override;
    void Value(std::string_view name, Color& v) override;
    void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) override;
    void Reference(std::string_view name, const ReferenceSlot& slot) override;
    void Asset(std::string_view name, std::string_view kind, std::string& id) override;

    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override;
    void EndList() override;

    // A short description of a JSON value for messages: "fast" (quoted), 3.5, a list, an object.
    static std::string Describe(const Json& value);
    static std::string Pointer(const std::string& base, std::string_view member);

private:
    struct Frame {
        const Json* node;
        std::string pointer;
        std::vector<std::string> used;  // members asked for
        bool wholeNode = false;         // read as one value: no member check
        bool notObjectReported = false;
    };
    // The member `name` of the current node (or the node itself for ""), nullptr when absent.
    const Json* Member(std::string_view name, std::string& pointer);
    void Push(const Json& node, std::string pointer);
    void PopAndCheck();
    bool Integer(const Json& j, const std::string& pointer, std::int64_t lo, std::int64_t hi, std::int64_t& out);
    template <int N, class V>
    void Vector(std::string_view name, V& v);

    std::string file_;
    const AssetCatalog& catalog_;
    std::vector<std::string>& errors_;
    std::vector<PendingReference>& references_;
    std::vector<Frame> frames_;
    const std::vector<GameObject*>* givenTargets_ = nullptr;
    std::size_t nextTarget_ = 0;
};

}  // namespace host
