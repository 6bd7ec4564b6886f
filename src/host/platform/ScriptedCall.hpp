#pragma once
#include <string>

namespace host {

// One call recorded by a scripted platform double: the operation and its main argument.
struct ScriptedCall {
    std::string name;
    std::string argument;

    friend bool operator==(const ScriptedCall&, const ScriptedCall&) = default;
};

}  // namespace host
