/*
 * Lets a test fill in a component's fields from a map. The overrides for the supported types all
 * lead to Take, which Enum and Asset share as an int and a string. The other types, references,
 * records and lists are left untouched, so those fields keep what they held.
 */
#pragma once
// A Fields source for tests: hands out the values it was given by field name, the way the
// scene loader would, and ignores every field it has no value for.
#include "host/core/Fields.hpp"

#include <map>
#include <string>
#include <variant>

namespace test {

class ScriptedFields : public host::Fields {
public:
    using Given = std::variant<bool, int, float, std::string, glm::vec2>;
    // The transparent comparison lets Take search by string_view without building a string.
    std::map<std::string, Given, std::less<>> values;

    void Value(std::string_view name, bool& v) override { Take(name, v); }
    void Value(std::string_view name, int& v) override { Take(name, v); }
    void Value(std::string_view name, std::int64_t&) override {}
    void Value(std::string_view name, float& v) override { Take(name, v); }
    void Value(std::string_view name, double&) override {}
    void Value(std::string_view name, std::string& v) override { Take(name, v); }
    void Value(std::string_view name, glm::vec2& v) override { Take(name, v); }
    void Value(std::string_view name, glm::vec3&) override {}
    void Value(std::string_view name, glm::vec4&) override {}
    void Value(std::string_view name, glm::quat&) override {}
    void Value(std::string_view name, host::Color&) override {}
    // An enum is given as its number; the entry names are not consulted.
    void Enum(std::string_view name, int& value, std::span<const host::EnumEntry>) override { Take(name, value); }
    void Reference(std::string_view, const host::ReferenceSlot&) override {}
    void Asset(std::string_view name, std::string_view, std::string& id) override { Take(name, id); }
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t&) override { return false; }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    template <class T>
    void Take(std::string_view name, T& v) {
        auto it = values.find(name);
        if (it == values.end()) return;
        // The stored type must match exactly: an int 3 given for a float field changes nothing and
        // raises no error.
        if (const T* given = std::get_if<T>(&it->second)) v = *given;
    }
};

}  // namespace test
