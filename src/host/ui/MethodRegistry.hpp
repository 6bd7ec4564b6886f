#pragma once
// Methods that scene data may call by name: void() members of component types. Each is
// registered next to its type, in the type's .cpp:
//   HOST_REGISTER_METHOD(UIController, PauseButton);
// Buttons name them in their OnClick records ({"Target", "Component", "Method"}).
#include "host/core/GameObject.hpp"
#include "host/core/Registry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace host {

class MethodRegistry {
public:
    struct Entry {
        std::string type;    // the type's name without namespaces
        std::string method;
        Component* (*find)(GameObject& go);  // the object's component of that type, or null
        void (*call)(Component& c);
    };

    template <class T, void (T::*Method)()>
    static bool Register(std::string_view type, std::string_view method) {
        static_assert(std::is_base_of_v<Component, T>, "methods are registered on component types");
        Add(Entry{std::string(WithoutNamespace(type)), std::string(method),
                  [](GameObject& go) -> Component* { return go.GetComponent<T>(); },
                  [](Component& c) { (static_cast<T&>(c).*Method)(); }});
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
