/*
 * Holds pictures in a map that tests can fill or read directly, with saving subject to a PNG check
 * and a failure switch.
 */
#pragma once
#include "host/platform/ImageCache.hpp"
#include "host/platform/ScriptedCall.hpp"

#include <map>

namespace host {

// Pictures in memory for tests; records "Save" calls and can be told to fail them.
class ScriptedImageCache final : public ImageCache {
public:
    bool Exists(std::string_view key) const override { return images.find(key) != images.end(); }
    bool Load(std::string_view key, std::vector<std::uint8_t>& bytes) const override {
        auto it = images.find(key);
        // On a miss the caller's buffer is left as it was.
        if (it == images.end()) return false;
        bytes = it->second;
        return true;
    }
    bool Save(std::string_view key, const std::vector<std::uint8_t>& bytes) override {
        calls.push_back({"Save", std::string(key)});
        // The call is already recorded here, so refused saves show up too; an earlier picture
        // under the key stays.
        if (failSave || !IsPng(bytes)) return false;
        images.insert_or_assign(std::string(key), bytes);
        return true;
    }

    bool failSave = false;
    std::vector<ScriptedCall> calls;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> images;
};

}  // namespace host
