#pragma once
#include "host/core/Fields.hpp"

#include <string>

namespace host {

// A named piece of animation with a length in seconds. Behaviours hold clips as designer
// fields when they need a state name and its duration ("play the state named after the
// clip, wait for its length"); an Animator lists one clip per state.
struct AnimationClip {
    std::string Name;
    float Length = 0;

    bool empty() const { return Name.empty(); }

    void Bind(Fields& f) {
        f("Name", Name);
        f("Length", Length);
    }
};

}  // namespace host
