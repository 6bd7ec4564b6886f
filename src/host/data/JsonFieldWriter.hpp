#pragma once
#include "host/core/Fields.hpp"

#include <nlohmann/json.hpp>

#include <vector>

namespace host {

// Writes the designer fields of a live component or record as JSON, in the shapes the
// reader takes: vectors and colours as lists, rotations as {x, y, z, w}, enums as numbers,
// assets by name. References are written as null; the objects they point at are kept, in
// the order the fields were bound, in targets().
class JsonFieldWriter final : public Fields {
public:
    using Json = nlohmann::ordered_json;

    template <class Bindable>
    Json Write(Bindable& source) {
        Json out = Json::object();
        stack_.assign(1, &out);
        targets_.clear();
        source.Bind(*this);
        stack_.clear();
        return out;
    }
    const std::vector<GameObject*>& targets() const { return targets_; }

    void Value(std::string_view name, bool& v) override { Put(name, v); }
    void Value(std::string_view name, int& v) override { Put(name, v); }
    void Value(std::string_view name, std::int64_t& v) override { Put(name, v); }
    void Value(std::string_view name, float& v) override { Put(name, v); }
    void Value(std::string_view name, double& v) override { Put(name, v); }
    void Value(std::string_view name, std::string& v) override { Put(name, v); }
    void Value(std::string_view name, glm::vec2& v) override { Put(name, Json::array({v.x, v.y})); }
    void Value(std::string_view name, glm::vec3& v) override { Put(name, Json::array({v.x, v.y, v.z})); }
    void Value(std::string_view name, glm::vec4& v) override { Put(name, Json::array({v.x, v.y, v.z, v.w})); }
    void Value(std::string_view name, glm::quat& v) override;
    void Value(std::string_view name, Color& v) override { Put(name, Json::array({v.r, v.g, v.b, v.a})); }
    void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) override { Put(name, value); }
    void Reference(std::string_view name, const ReferenceSlot& slot) override;
    void Asset(std::string_view name, std::string_view kind, std::string& id) override { Put(name, id); }

    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { stack_.pop_back(); }
    bool BeginList(std::string_view name, std::size_t& count) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override { stack_.pop_back(); }
    void EndList() override { stack_.pop_back(); }

private:
    // The member name of the current node, or the node itself for "".
    Json& Slot(std::string_view name);
    void Put(std::string_view name, Json value) { Slot(name) = std::move(value); }

    std::vector<Json*> stack_;
    std::vector<GameObject*> targets_;
};

}  // namespace host
