#pragma once
#include "host/core/Fields.hpp"
#include "screens/PlaneExtra.hpp"

namespace host {
class GameObject;
}

namespace game {

// One badge of a hangar entry: the object shown when the entry's plane has this extra.
struct ExtraFeatureObject {
    PlaneExtra ExtraType = PlaneExtra::None;
    host::GameObject* ExtraObject = nullptr;

    void Bind(host::Fields& f) {
        f("ExtraType", ExtraType);
        f("ExtraObject", ExtraObject);
    }
};

}  // namespace game
