#pragma once
// Methods that scene data may call by name: members of component types that return void
// and take nothing or one int, float, bool or string. Each is registered next to its type,
// in the type's .cpp:
//   HOST_REGISTER_METHOD(UIController, PauseButton);
//   HOST_REGISTER_METHOD(UIController, OpenLevel);      // void OpenLevel(int)
// Buttons name them in their OnClick records ({"Target", "Component", "Method",
// "Argument"}); the argument is written as text ("3", "true", "0.5") and read by the
// method's parameter type.
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class MethodArgKind { None, Int, Float, Bool, String };

// A method's argument, already read from its text for the method's parameter type.
struct MethodArgument {
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    // Reads text for a kind; false (with the argument untouched) when it does not parse.
    bool Parse(MethodArgKind kind, std::string_view text);
};

namespace detail {
template <class M>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)()> {
    using Class = C;
    static constexpr MethodArgKind kind = MethodArgKind::None;
};
template <class C>
struct MethodTraits<void (C::*)(int)> {
    using Class = C;
    static constexpr MethodArgKind kind = MethodArgKind::Int;
};
template <class C>
struct MethodTraits<void (C::*)(float)> {
    using Class = C;
    static constexpr MethodArgKind kind = MethodArgKind::Float;
};
template <class C>
struct MethodTraits<void (C::*)(bool)> {
    using Class = C;
    static constexpr MethodArgKind kind = MethodArgKind::Bool;
};
template <class C>
struct MethodTraits<void (C::*)(std::string)> {
    using Class = C;
    static constexpr MethodArgKind kind = MethodArgKind::String;
};
template <class C>
struct MethodTraits<void (C::*)(const std::string&)> {
    using Class = C;
    static constexpr MethodArgKind kind = MethodArgKind::String;
};
}  // namespace detail

class MethodRegistry {
public:
    struct Entry {
        std::string type;    // the type's name without namespaces
        std::string method;
        MethodArgKind argument = MethodArgKind::None;
        Component* (*find)(GameObject& go);  // the object's component of that type, or null
        void (*call)(Component& c, const MethodArgument& argument);
    };

    template <class T, auto Method>
    static bool Register(std::string_view type, std::string_view method) {
        using Traits = detail::MethodTraits<decltype(Method)>;
        using Owner = typename Traits::Class;
        static_assert(std::is_base_of_v<Component, T>, "methods are registered on component types");
        static_assert(std::is_base_of_v<Owner, T>, "the method belongs to the registered type");
        Add(Entry{std::string(WithoutNamespace(type)), std::string(method), Traits::kind,
                  [](GameObject& go) -> Component* { return go.GetComponent<T>(); },
                  [](Component& c, const MethodArgument& a) {
                      T& t = static_cast<T&>(c);
                      if constexpr (Traits::kind == MethodArgKind::None) (t.*Method)();
                      if constexpr (Traits::kind == MethodArgKind::Int) (t.*Method)(a.i);
                      if constexpr (Traits::kind == MethodArgKind::Float) (t.*Method)(a.f);
                      if constexpr (Traits::kind == MethodArgKind::Bool) (t.*Method)(a.b);
                      if constexpr (Traits::kind == MethodArgKind::String) (t.*Method)(a.s);
                  }});
        return true;
    }

    static const Entry* Find(std::string_view type, std::string_view method);
    static std::string_view WithoutNamespace(std::string_view type);

private:
    static void Add(Entry entry);
    static std::vector<Entry>& Table();
};

}  // namespace host

#define HOST_REGISTER_METHOD(T, M)                                                          \
    [[maybe_unused]] static const bool HOST_REGISTER_CONCAT(hostMethodRegistered_, __LINE__) = \
        ::host::MethodRegistry::Register<T, &T::M>(#T, #M)
