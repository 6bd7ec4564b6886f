/*
 * Wraps the JSON library so that parse errors come back as return values and numbers are converted
 * only after a range check. Both Parse forms go through the nesting check before the parser runs.
 * The integer readers share AsInteger, which returns nothing for a wrong type or range, and the To
 * forms turn that into the default.
 */
#include "host/platform/Json.hpp"

#include "host/core/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace host {

namespace {

// A double truncated toward zero into an integer type, when it fits.
template <class Int>
bool TruncateInto(double d, Int& out) {
    // NaN and infinities are refused first, as neither converts to an integer.
    if (!std::isfinite(d)) return false;
    double t = std::trunc(d);
    // Both bounds are exact doubles: -2^digits and 2^digits (one past the largest value).
    double limit = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    // For int32 the limit is 2147483648: 2147483647.9 truncates to the largest value and fits,
    // while 2147483648.0 does not. Casting an out-of-range double is undefined behaviour.
    if (t < -limit || t >= limit) return false;
    out = static_cast<Int>(t);
    return true;
}

template <class Int>
std::optional<Int> AsInteger(const Json::Value& value) {
    // Unsigned values also answer true to is_number_integer, so they are handled first; read as
    // int64, one above its maximum would turn negative.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return std::nullopt;
        return static_cast<Int>(i);
    }
    Int out = 0;
    if (value.is_number_float() && TruncateInto(value.get<double>(), out)) return out;
    return std::nullopt;
}

}  // namespace

// Scans without recursion and before any validation, so it must cope with malformed text. For
// [[],{"a":[]}] it gives 3.
int Json::NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool Json::Parse(std::string_view text, Value& out, std::string& error) {
    out = nullptr;
    if (NestingDepth(text) > kMaxDepth) {
        error = fmt::format("lists and objects are nested deeper than {} levels", kMaxDepth);
        return false;
    }
    try {
        out = Value::parse(text.begin(), text.end());
        return true;
    } catch (const Value::exception& e) {
        // Among them "number overflow" for a number beyond the range of a double (1e999).
        error = e.what();
    }
    out = nullptr;
    return false;
}

bool Json::Parse(std::string_view text, Value& out, Log& log, std::string_view source) {
    std::string error;
    if (Parse(text, out, error)) return true;
    log.Warning("{}: not valid JSON: {}", source, error);
    return false;
}

// A negative indent gives a single line, which the analytics file relies on for its one event per
// line.
std::string Json::Dump(const Value& value, int indent) {
    return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

Json::Value Json::Float(float value) {
    if (!std::isfinite(value)) return nullptr;
    // Widening 0.1f directly would print as 0.10000000149011612; going through the text "0.1"
    // gives the double that prints as 0.1.
    std::string shortest = fmt::format("{}", value);
    double d = std::strtod(shortest.c_str(), nullptr);
    if (static_cast<float>(d) != value) d = value;  // keep the exact value should rounding twice differ
    return d;
}

std::optional<std::int32_t> Json::AsInt32(const Value& value) { return AsInteger<std::int32_t>(value); }

std::optional<std::int64_t> Json::AsInt64(const Value& value) { return AsInteger<std::int64_t>(value); }

std::int32_t Json::ToInt32(const Value& value, std::int32_t defaultValue) {
    return AsInt32(value).value_or(defaultValue);
}

std::int64_t Json::ToInt64(const Value& value, std::int64_t defaultValue) {
    return AsInt64(value).value_or(defaultValue);
}

float Json::ToFloat(const Value& value, float defaultValue) {
    if (!value.is_number()) return defaultValue;
    double d = value.get<double>();
    // A finite double beyond the float range, such as 1e39, must not reach the cast, which would
    // be undefined.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return defaultValue;
    return static_cast<float>(d);
}

bool Json::ToBool(const Value& value, bool defaultValue) {
    return value.is_boolean() ? value.get<bool>() : defaultValue;
}

std::string Json::ToString(const Value& value, std::string defaultValue) {
    return value.is_string() ? value.get<std::string>() : std::move(defaultValue);
}

// The pointer refers into object and is valid only while that is alive and unchanged. A member
// that is present but null gives a non-null pointer.
const Json::Value* Json::Member(const Value& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace host
