#pragma once
// JSON helpers over nlohmann::ordered_json, the string-keyed dictionary that keeps member
// order. Nothing here throws: bad text is logged and reported by the return value.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Log;

class Json {
public:
    using Value = nlohmann::ordered_json;

    // Deepest nesting of lists and objects any reader accepts: the game's own files stay far
    // below it, and the code that walks a document may recurse once per level.
    static constexpr int kMaxDepth = 64;

    // Parses text into out. On failure logs "<source>: <reason>", sets out to null and returns false.
    static bool Parse(std::string_view text, Value& out, Log& log, std::string_view source);
    // The same without a log: on failure the reason is in error (numbers too large for a
    // double, nesting deeper than kMaxDepth and bad text are all failures).
    static bool Parse(std::string_view text, Value& out, std::string& error);
    // The deepest nesting of [ and { in JSON text (brackets inside strings do not count).
    static int NestingDepth(std::string_view text);
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown about.
    static std::string Dump(const Value& value, int indent = -1);

    // A number that is written in the shortest form reading back to exactly this float
    // (0.1f is written 0.1). NaN and infinities have no JSON form and give null.
    static Value Float(float value);

    // Readers that accept any JSON number and convert it to the asked type (fractions are
    // truncated toward zero); anything else, or a number out of range, gives the default.
    static std::optional<std::int32_t> AsInt32(const Value& value);
    static std::optional<std::int64_t> AsInt64(const Value& value);
    static std::int32_t ToInt32(const Value& value, std::int32_t defaultValue = 0);
    static std::int64_t ToInt64(const Value& value, std::int64_t defaultValue = 0);
    static float ToFloat(const Value& value, float defaultValue = 0);
    static bool ToBool(const Value& value, bool defaultValue = false);
    static std::string ToString(const Value& value, std::string defaultValue = {});
    // A member of an object read the same way; a missing member or a non-object gives the default.
    static const Value* Member(const Value& object, std::string_view name);
};

}  // namespace host
