#pragma once
// Component types by name, for scene data. Each type registers itself in its .cpp:
//   HOST_REGISTER_COMPONENT(WaveController);
#include "host/core/Behaviour.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::unique_ptr<Component> (*create)();
        std::uint32_t callbacks;
        const std::type_info* type;
    };

    template <class T>
    static bool Register(std::string_view name) {
        std::uint32_t callbacks = 0;
        if constexpr (std::is_base_of_v<Behaviour, T>) callbacks = detail::CallbacksOf<T>();
        Add(Entry{std::string(name), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                  callbacks, &typeid(T)});
        return true;
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);
    // Creates a registered component on an object (dormant objects wake it later).
    static Component* Create(std::string_view name, GameObject& go);
    static const std::vector<Entry>& All();

private:
    static void Add(Entry entry);
    static std::vector<Entry>& Table();
};

}  // namespace host

#define HOST_REGISTER_CONCAT2(a, b) a##b
#define HOST_REGISTER_CONCAT(a, b) HOST_REGISTER_CONCAT2(a, b)
#define HOST_REGISTER_COMPONENT(T)                                                  \
    [[maybe_unused]] static const bool HOST_REGISTER_CONCAT(hostRegistered_, __LINE__) = \
        ::host::ComponentRegistry::Register<T>(#T)
