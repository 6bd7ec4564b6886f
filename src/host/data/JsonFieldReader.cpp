/*
 * Reads typed fields out of a JSON document while keeping a stack of frames, one for each object,
 * list or element being read. Member looks a name up in the top frame and notes it as used; when
 * the frame is popped, PopAndCheck reports the members nobody asked for. Begin and End calls must
 * therefore nest strictly. Problems are added to a list with file and JSON pointer, and reading
 * goes on. An absent plain field is no error and leaves the caller's value as it was, so defaults
 * are set before reading.
 */
#include "host/data/JsonFieldReader.hpp"

#include "host/math/Math.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

namespace {

// A JSON number that fits a float; false for anything else, such as 1e308.
bool FitsFloat(const nlohmann::ordered_json& j) {
    // Examined as a double first, because converting a double beyond a float's range to float is
    // undefined behaviour.
    if (!j.is_number()) return false;
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Every element of a list is a number that fits a float.
bool AllFitFloat(const nlohmann::ordered_json& list) {
    for (const auto& e : list)
        if (!FitsFloat(e)) return false;
    return true;
}

// The message for a list of numbers that holds one beyond a float's range, or "".
std::string OutOfFloatRange(const nlohmann::ordered_json& list) {
    // Names the first offender by index: for [0, 1e39, 2] the message speaks of element 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].is_number() && !FitsFloat(list[i]))
            return fmt::format("element {} ({}) is out of range for a 32-bit float", i, list[i].dump());
    return "";
}

}  // namespace

JsonFieldReader::JsonFieldReader(std::string file, const AssetCatalog& catalog, std::vector<std::string>& errors,
                                 std::vector<PendingReference>& references)
    : file_(std::move(file)), catalog_(catalog), errors_(errors), references_(references) {}

// An empty pointer means the document root and is shown as "/".
void JsonFieldReader::Error(const std::string& pointer, std::string_view message) {
    errors_.push_back(fmt::format("{}: {}: {}", file_, pointer.empty() ? "/" : pointer, message));
}

// Objects and lists are named by kind, so a large one does not flood the message. Other values
// appear as JSON text, strings with their quotes; beyond 40 bytes the first 37 and "..." are kept.
std::string JsonFieldReader::Describe(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Adds one step to a JSON Pointer, where '~' and '/' within a name must be escaped: member "a/b~c"
// under "/x" gives "/x/a~1b~0c". Going character by character keeps an inserted '~' from being
// escaped again.
std::string JsonFieldReader::Pointer(const std::string& base, std::string_view member) {
    std::string out = base;
    out += '/';
    for (char c : member) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// The frame stores the node's address, so the document must outlive the frame.
void JsonFieldReader::Push(const Json& node, std::string pointer) {
    frames_.push_back(Frame{&node, std::move(pointer), {}, false, false});
}

// For {"speed": 1, "sped": 2} where only "speed" was read, reports "sped" as an unknown field.
// Frames on values that are not objects, or that were taken whole, have nothing to check. The pop
// comes last because f refers to the frame being removed.
void JsonFieldReader::PopAndCheck() {
    Frame& f = frames_.back();
    if (f.node->is_object() && !f.wholeNode) {
        // Sorted once, so an object with very many members is checked in n log n.
        std::sort(f.used.begin(), f.used.end());
        for (const auto& [key, value] : f.node->items())
            if (!std::binary_search(f.used.begin(), f.used.end(), key)) Error(Pointer(f.pointer, key), "unknown field");
    }
    frames_.pop_back();
}

// Names in known count as used from the start, so they are not reported even if no read asks for
// them. The frame is pushed even when node is not an object, so that End always has one to pop.
void JsonFieldReader::Begin(const Json& node, const std::string& pointer,
                            std::initializer_list<std::string_view> known) {
    Push(node, pointer);
    if (!node.is_object()) {
        Error(pointer, fmt::format("expected an object, got {}", Describe(node)));
        // Keeps Member from repeating the same complaint for each field read from this frame.
        frames_.back().notObjectReported = true;
    }
    for (std::string_view k : known) frames_.back().used.emplace_back(k);
}

void JsonFieldReader::End() { PopAndCheck(); }

// Finds a member of the current frame and sets pointer to its place for messages; null means there
// is nothing to read. An empty name stands for the frame's node itself, which is how a list
// element that is a plain value is read: BeginElement, then Value with "".
const JsonFieldReader::Json* JsonFieldReader::Member(std::string_view name, std::string& pointer) {
    Frame& f = frames_.back();
    if (name.empty()) {
        // The reader of the whole node judges its contents, so PopAndCheck must not report its
        // members: an object with x, y, z and w read as a rotation would otherwise give four
        // unknown fields.
        f.wholeNode = true;
        pointer = f.pointer;
        return f.node;
    }
    if (!f.node->is_object()) {
        if (!f.notObjectReported) Error(f.pointer, fmt::format("expected an object, got {}", Describe(*f.node)));
        f.notObjectReported = true;
        return nullptr;
    }
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    f.used.emplace_back(name);
    pointer = Pointer(f.pointer, name);
    return &*it;
}

// --- plain values -----------------------------------------------------------------------

void JsonFieldReader::Value(std::string_view name, bool& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_boolean())
        v = j->get<bool>();
    else
        Error(at, fmt::format("expected true or false, got {}", Describe(*j)));
}

// Accepts whole numbers however written, so 3.0 and 1e3 pass as 3 and 1000 while 2.5 is refused.
// On false, out may already hold the rejected number, which is why callers read into a local. The
// range must include zero: hi is cast to unsigned, and the unsigned branch does not test lo.
bool JsonFieldReader::Integer(const Json& j, const std::string& at, std::int64_t lo, std::int64_t hi,
                              std::int64_t& out) {
    // Handled first because an unsigned value above the int64 maximum would turn negative if read
    // as int64.
    if (j.is_number_unsigned()) {
        std::uint64_t u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) {
            Error(at, fmt::format("{} is out of range", Describe(j)));
            return false;
        }
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::abs(j.get<double>()) < 9.0e15) {
        out = static_cast<std::int64_t>(j.get<double>());
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        Error(at, fmt::format("{} is out of range", Describe(j)));
        return false;
    } else {
        Error(at, fmt::format("expected a whole number, got {}", Describe(j)));
        return false;
    }
    if (out < lo || out > hi) {
        Error(at, fmt::format("{} is out of range", Describe(j)));
        return false;
    }
    return true;
}

void JsonFieldReader::Value(std::string_view name, int& v) {
    std::string at;
    const Json* j = Member(name, at);
    std::int64_t n = 0;
    // The limits are tested in 64 bits before the cast, so 3000000000 is reported instead of
    // wrapping to a negative int.
    if (j && Integer(*j, at, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
        v = static_cast<int>(n);
}

void JsonFieldReader::Value(std::string_view name, std::int64_t& v) {
    std::string at;
    const Json* j = Member(name, at);
    std::int64_t n = 0;
    if (j && Integer(*j, at, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), n))
        v = n;
}

void JsonFieldReader::Value(std::string_view name, float& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    // Two messages tell a number that is too large, such as 1e308, from a value that is no number
    // at all.
    if (FitsFloat(*j))
        v = j->get<float>();
    else if (j->is_number())
        Error(at, fmt::format("{} is out of range for a 32-bit float", Describe(*j)));
    else
        Error(at, fmt::format("expected a number, got {}", Describe(*j)));
}

void JsonFieldReader::Value(std::string_view name, double& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_number())
        v = j->get<double>();
    else
        Error(at, fmt::format("expected a number, got {}", Describe(*j)));
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_string())
        v = j->get<std::string>();
    else
        Error(at, fmt::format("expected a string, got {}", Describe(*j)));
}

// A list of exactly N numbers into the first N components of v.
template <int N, class V>
void JsonFieldReader::Vector(std::string_view name, V& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    // Shape first, then range, and only then the writes, so v is changed completely or not at all.
    // The size test also guards the indexing in the loop below.
    bool ok = j->is_array() && j->size() == N;
    for (std::size_t i = 0; ok && i < N; ++i) ok = (*j)[i].is_number();
    if (!ok) {
        Error(at, fmt::format("expected a list of {} numbers, got {}", N, Describe(*j)));
        return;
    }
    if (!AllFitFloat(*j)) {
        Error(at, OutOfFloatRange(*j));
        return;
    }
    for (int i = 0; i < N; ++i) v[i] = (*j)[static_cast<std::size_t>(i)].template get<float>();
}

void JsonFieldReader::Value(std::string_view name, glm::vec2& v) { Vector<2>(name, v); }
void JsonFieldReader::Value(std::string_view name, glm::vec3& v) { Vector<3>(name, v); }
void JsonFieldReader::Value(std::string_view name, glm::vec4& v) { Vector<4>(name, v); }

// Takes two forms: a list of three Euler angles in degrees, or an object with x, y, z and w.
void JsonFieldReader::Value(std::string_view name, glm::quat& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_array() && j->size() == 3 && (*j)[0].is_number() && (*j)[1].is_number() && (*j)[2].is_number()) {
        if (!AllFitFloat(*j)) {
            Error(at, OutOfFloatRange(*j));
            return;
        }
        v = math::Euler((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>());
        return;
    }
    // With exactly four members and all four keys found, there can be no stray member, which
    // matters because no frame checks this object.
    if (j->is_object() && j->size() == 4) {
        const char* keys[4] = {"x", "y", "z", "w"};
        float q[4] = {0, 0, 0, 1};
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) {
            auto it = j->find(keys[i]);
            ok = it != j->end() && FitsFloat(*it);
            if (ok) q[i] = it->get<float>();
        }
        if (ok) {
            // The glm constructor takes w first: x 0, y 0, z 0, w 1 becomes quat(1, 0, 0, 0), the
            // identity.
            v = glm::quat(q[3], q[0], q[1], q[2]);
            return;
        }
    }
    Error(at, fmt::format("expected Euler degrees [x, y, z] or a quaternion {{\"x\", \"y\", \"z\", \"w\"}}, got {}",
                          Describe(*j)));
}

// Takes a hex string or a list of three or four numbers. A string FromHex refuses, or a list with
// a non-number, falls through to the shared message at the end.
void JsonFieldReader::Value(std::string_view name, Color& v) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_string()) {
        if (Color::FromHex(j->get_ref<const std::string&>().c_str(), v)) return;
    } else if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        bool ok = true;
        for (const Json& e : *j) ok = ok && e.is_number();
        if (ok && !AllFitFloat(*j)) {
            Error(at, OutOfFloatRange(*j));
            return;
        }
        if (ok) {
            // Alpha defaults to opaque: [1, 0.5, 0] gives (1, 0.5, 0, 1).
            v = Color((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(),
                      j->size() == 4 ? (*j)[3].get<float>() : 1.0f);
            return;
        }
    }
    Error(at, fmt::format("expected a colour \"#RRGGBB[AA]\" or [r, g, b(, a)], got {}", Describe(*j)));
}

// Takes an entry's name, matched exactly including case, or its number. With entries Low = 0 and
// High = 2, "High" and 2 both store 2, while "high" and 1 are errors. Without entries, every int
// is accepted and every string refused.
void JsonFieldReader::Enum(std::string_view name, int& value, std::span<const EnumEntry> entries) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        for (const EnumEntry& e : entries)
            if (e.name == s) {
                value = e.value;
                return;
            }
        std::string choices;
        for (const EnumEntry& e : entries) choices += (choices.empty() ? "" : ", ") + std::string(e.name);
        Error(at, entries.empty() ? fmt::format("unknown value {} (this field takes numbers)", Describe(*j))
                                  : fmt::format("unknown value {} (expected one of {})", Describe(*j), choices));
        return;
    }
    std::int64_t n = 0;
    if (!Integer(*j, at, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n)) return;
    bool declared = entries.empty();
    for (const EnumEntry& e : entries) declared = declared || e.value == n;
    if (!declared) {
        Error(at, fmt::format("{} is not a value of this field", n));
        return;
    }
    value = static_cast<int>(n);
}

// --- references and assets --------------------------------------------------------------

void JsonFieldReader::Reference(std::string_view name, const ReferenceSlot& slot) {
    std::string at;
    const Json* j = Member(name, at);
    // With given targets, each call takes the next one whatever the JSON says, even if the member
    // is absent, so calls must come in the order the targets were listed. Member has still run by
    // then, which marks the field as used.
    if (givenTargets_) {
        if (nextTarget_ < givenTargets_->size()) slot.assign(slot.field, (*givenTargets_)[nextTarget_++]);
        return;
    }
    if (!j) return;
    // An explicit null is queued with an empty path, whereas an absent member queues nothing and
    // leaves the slot alone. Paths are queued with their file and pointer rather than looked up
    // here.
    if (j->is_null()) {
        references_.push_back(PendingReference{slot, "", file_ + ": " + at});
    } else if (j->is_string()) {
        references_.push_back(PendingReference{slot, j->get<std::string>(), file_ + ": " + at});
    } else {
        Error(at, fmt::format("expected a path or null, got {}", Describe(*j)));
    }
}

// Null and "" both leave id empty without consulting the catalog. A name is checked only if the
// catalog has its kind; an unknown name is reported and id keeps its former value.
void JsonFieldReader::Asset(std::string_view name, std::string_view kind, std::string& id) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return;
    if (j->is_null()) {
        id.clear();
        return;
    }
    if (!j->is_string()) {
        Error(at, fmt::format("expected the name of a {}, got {}", kind, Describe(*j)));
        return;
    }
    const std::string& s = j->get_ref<const std::string&>();
    if (!s.empty() && catalog_.HasKind(kind) && !catalog_.Contains(kind, s)) {
        Error(at, fmt::format("unknown {} {}", kind, Describe(*j)));
        return;
    }
    id = s;
}

// --- records and lists ------------------------------------------------------------------

bool JsonFieldReader::BeginRecord(std::string_view name) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return false;
    if (!j->is_object()) {
        Error(at, fmt::format("expected an object, got {}", Describe(*j)));
        return false;
    }
    Push(*j, at);
    return true;
}

void JsonFieldReader::EndRecord() { PopAndCheck(); }

// As with BeginRecord, EndList belongs only after true; count is left untouched on false.
bool JsonFieldReader::BeginList(std::string_view name, std::size_t& count) {
    std::string at;
    const Json* j = Member(name, at);
    if (!j) return false;
    if (!j->is_array()) {
        Error(at, fmt::format("expected a list, got {}", Describe(*j)));
        return false;
    }
    count = j->size();
    Push(*j, at);
    return true;
}

// index must be below the count from BeginList, as the lookup has no bounds check, and the list
// must be the top frame, so the previous element has to be ended first. Element 3 of "/items" gets
// the pointer "/items/3".
void JsonFieldReader::BeginElement(std::size_t index) {
    const Frame& list = frames_.back();
    Push((*list.node)[index], list.pointer + "/" + std::to_string(index));
}

void JsonFieldReader::EndElement() { PopAndCheck(); }

// A list has no named members to check; its elements were checked as EndElement popped them.
void JsonFieldReader::EndList() { frames_.pop_back(); }

}  // namespace host
