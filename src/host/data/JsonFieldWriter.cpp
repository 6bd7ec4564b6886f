/*
 * Builds the JSON through a stack of pointers to open nodes: each Begin call pushes a node inside
 * the one on top, and later writes land there until the matching End.
 */
#include "host/data/JsonFieldWriter.hpp"

namespace host {

JsonFieldWriter::Json& JsonFieldWriter::Slot(std::string_view name) {
    Json& node = *stack_.back();
    if (name.empty()) return node;
    return node[std::string(name)];
}

void JsonFieldWriter::Value(std::string_view name, glm::quat& v) {
    Put(name, Json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}

void JsonFieldWriter::Reference(std::string_view name, const ReferenceSlot& slot) {
    targets_.push_back(slot.target ? slot.target(slot.field) : nullptr);
    Put(name, nullptr);
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    Json& node = Slot(name);
    node = Json::object();
    stack_.push_back(&node);
    return true;
}

bool JsonFieldWriter::BeginList(std::string_view name, std::size_t& count) {
    Json& node = Slot(name);
    node = Json::array();
    // The list gets its full length before any element is opened, so no later growth moves the
    // elements that stack_ points to.
    for (std::size_t i = 0; i < count; ++i) node.push_back(nullptr);
    stack_.push_back(&node);
    return true;
}

void JsonFieldWriter::BeginElement(std::size_t index) { stack_.push_back(&(*stack_.back())[index]); }

}  // namespace host
