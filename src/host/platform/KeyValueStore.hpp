#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace host {

class Log;

// The game's persistent store: typed values by string key. A value keeps the type it was
// saved with; loading it as another type is logged and gives the caller's default. A Save
// that returned true survives the program being killed.
class KeyValueStore {
public:
    enum class Type { Bool = 0, Int32 = 1, Int64 = 2, Float = 3, String = 4 };
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, std::string>;  // index = Type

    explicit KeyValueStore(Log& log) : log_(&log) {}
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    virtual bool Exists(std::string_view key) = 0;
    // The stored value, or nothing when the key is absent or the store failed (logged).
    virtual std::optional<Value> Read(std::string_view key) = 0;
    virtual bool Write(std::string_view key, const Value& value) = 0;
    virtual bool Delete(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // T is bool, std::int32_t, std::int64_t, float or std::string.
    template <class T>
    T Load(std::string_view key, T defaultValue);

    bool Save(std::string_view key, bool value) { return Write(key, Value(value)); }
    bool Save(std::string_view key, std::int32_t value) { return Write(key, Value(value)); }
    bool Save(std::string_view key, std::int64_t value) { return Write(key, Value(value)); }
    bool Save(std::string_view key, float value) { return Write(key, Value(value)); }
    bool Save(std::string_view key, std::string_view value) { return Write(key, Value(std::string(value))); }
    bool Save(std::string_view key, const char* value) { return Save(key, std::string_view(value)); }

    static const char* TypeName(Type type);
    static Type TypeOf(const Value& value) { return static_cast<Type>(value.index()); }

    // The last trouble the player should hear about (progress not being kept, a save found
    // empty), in plain words naming the file; empty while there is none. problemCount() goes
    // up with every new one, so a watcher can tell a new problem from the one it showed.
    const std::string& problem() const { return problem_; }
    int problemCount() const { return problemCount_; }

protected:
    Log& log() const { return *log_; }
    // Logs the message and makes it the current problem.
    void ReportProblem(std::string message);

private:
    void LogTypeMismatch(std::string_view key, Type stored, Type asked) const;
    Log* log_;
    std::string problem_;
    int problemCount_ = 0;
};

template <class T>
T KeyValueStore::Load(std::string_view key, T defaultValue) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "KeyValueStore::Load: T must be bool, int32_t, int64_t, float or std::string");
    std::optional<Value> stored = Read(key);
    if (!stored) return defaultValue;
    if (T* value = std::get_if<T>(&*stored)) return std::move(*value);
    LogTypeMismatch(key, TypeOf(*stored), TypeOf(Value(std::in_place_type<T>)));
    return defaultValue;
}

}  // namespace host
