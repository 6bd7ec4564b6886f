#pragma once
// Field binding: every component and record names its designer fields once, in
// `void Bind(host::Fields& f)`, with `f("Speed", Speed)`. The scene loader, the validator
// and any writer implement Fields; the templates below map C++ field types onto its
// primitive operations.
#include "host/core/Ref.hpp"
#include "host/math/Color.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace host {

class GameObject;
class Transform;
class Component;
class Fields;

struct EnumEntry {
    std::string_view name;
    int value;
};

// Names of an enumeration's members, for binding by name or by number. Specialise it
// with HOST_ENUM_NAMES (at global scope) next to the enumeration.
template <class E>
struct EnumNames {
    static constexpr std::span<const EnumEntry> entries{};
};

// A field that refers to another object of the same scene or template by path. The loader
// finds the object and calls assign; assign returns false when the object lacks the
// component type the field wants. Writers (copying a live object) read the object the field
// points at now through target.
struct ReferenceSlot {
    const char* typeName;
    void* field;
    bool (*assign)(void* field, GameObject* target);
    GameObject* (*target)(const void* field) = nullptr;
};

// The default binding of a type: specialise for a type of your own when needed.
template <class T, class Enable = void>
struct FieldTraits;

class Fields {
public:
    virtual ~Fields() = default;

    // An empty name means the current node (a list element, or the record being bound).
    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int& v) = 0;
    virtual void Value(std::string_view name, std::int64_t& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, glm::vec2& v) = 0;
    virtual void Value(std::string_view name, glm::vec3& v) = 0;
    virtual void Value(std::string_view name, glm::vec4& v) = 0;
    virtual void Value(std::string_view name, glm::quat& v) = 0;  // Euler degrees [x, y, z] or {x, y, z, w}
    virtual void Value(std::string_view name, Color& v) = 0;      // "#RRGGBB[AA]" or [r, g, b(, a)]
    virtual void Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) = 0;
    virtual void Reference(std::string_view name, const ReferenceSlot& slot) = 0;
    // A named asset of a kind ("template", "clip", "material", "model", "sprite", ...).
    virtual void Asset(std::string_view name, std::string_view kind, std::string& id) = 0;

    // Records and lists. Begin* returns false when the member is absent; the field keeps its value.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
    virtual void BeginElement(std::size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;

    template <class T>
    void operator()(std::string_view name, T& value) {
        FieldTraits<T>::Bind(*this, name, value);
    }
};

namespace detail {
template <class T>
concept HasBind = requires(T& t, Fields& f) { t.Bind(f); };
template <class T>
concept PlainValue = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                     std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                     std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                     std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat> || std::is_same_v<T, Color>;

template <class T>
bool AssignReference(void* field, GameObject* target);
// The object a reference field points at: the target itself, or a component's object.
template <class T>
GameObject* ReferenceTarget(const T* current) {
    if (!current) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return const_cast<T*>(current);
    else
        return &current->gameObject();
}
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<detail::PlainValue<T>>> {
    static void Bind(Fields& f, std::string_view name, T& v) { f.Value(name, v); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Bind(Fields& f, std::string_view name, T& v) {
        int raw = static_cast<int>(v);
        f.Enum(name, raw, EnumNames<T>::entries);
        v = static_cast<T>(raw);
    }
};

// Nested records: any type with a Bind(Fields&) member that is not a component.
template <class T>
struct FieldTraits<T, std::enable_if_t<detail::HasBind<T> && !std::is_base_of_v<Component, T>>> {
    static void Bind(Fields& f, std::string_view name, T& v) {
        if (f.BeginRecord(name)) {
            v.Bind(f);
            f.EndRecord();
        }
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Bind(Fields& f, std::string_view name, std::vector<T>& v) {
        std::size_t count = v.size();
        if (!f.BeginList(name, count)) return;
        v.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            f.BeginElement(i);
            if constexpr (detail::HasBind<T> && !std::is_base_of_v<Component, T>) {
                v[i].Bind(f);
            } else {
                FieldTraits<T>::Bind(f, "", v[i]);
            }
            f.EndElement();
        }
        f.EndList();
    }
};

// References by path: raw pointers and Ref<T> to GameObject, Transform or any component.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void Bind(Fields& f, std::string_view name, T*& v) {
        f.Reference(name, ReferenceSlot{typeid(T).name(), &v, [](void* field, GameObject* target) {
                                            T* found = nullptr;
                                            if (!detail::AssignReference<T>(&found, target)) return false;
                                            *static_cast<T**>(field) = found;
                                            return true;
                                        },
                                        [](const void* field) {
                                            return detail::ReferenceTarget<T>(*static_cast<T* const*>(field));
                                        }});
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Bind(Fields& f, std::string_view name, Ref<T>& v) {
        f.Reference(name, ReferenceSlot{typeid(T).name(), &v, [](void* field, GameObject* target) {
                                            T* found = nullptr;
                                            if (!detail::AssignReference<T>(&found, target)) return false;
                                            *static_cast<Ref<T>*>(field) = Ref<T>(found);
                                            return true;
                                        },
                                        [](const void* field) {
                                            return detail::ReferenceTarget<T>(static_cast<const Ref<T>*>(field)->get());
                                        }});
    }
};

}  // namespace host

// Declares the member names of an enumeration, at global scope:
//   HOST_ENUM_NAMES(game::GunType, {"Automatic", 0}, {"Missile", 1})
#define HOST_ENUM_NAMES(E, ...)                                                \
    template <>                                                                \
    struct host::EnumNames<E> {                                                \
        static constexpr host::EnumEntry list[] = {__VA_ARGS__};               \
        static constexpr std::span<const host::EnumEntry> entries{list};       \
    }
