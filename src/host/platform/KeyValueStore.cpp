/*
 * Gives the typed store its shared reporting: readable type names, the log line for a load of the
 * wrong type, and the latest problem with its running count.
 */
#include "host/platform/KeyValueStore.hpp"

#include "host/core/Log.hpp"

namespace host {

const char* KeyValueStore::TypeName(Type type) {
    switch (type) {
        case Type::Bool: return "bool";
        case Type::Int32: return "int32";
        case Type::Int64: return "int64";
        case Type::Float: return "float";
        case Type::String: return "string";
    }
    return "unknown";
}

void KeyValueStore::ReportProblem(std::string message) {
    // Logged first, since the next line moves the message away.
    log_->Error("KeyValueStore: {}", message);
    problem_ = std::move(message);
    ++problemCount_;
}

void KeyValueStore::LogTypeMismatch(std::string_view key, Type stored, Type asked) const {
    log_->Info("KeyValueStore: key \"{}\" holds {}, not {}; using the default", key, TypeName(stored),
               TypeName(asked));
}

}  // namespace host
