#pragma once
#include "host/audio/AudioClip.hpp"
#include "host/core/Engine.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The engine's sounds by name. Built-in names ("blip", "shot", "hit", "coin", "explosion",
// "star", "button", "music_major", "music_minor", ...) are synthesised on first use; code
// can add clips of its own. Clips live as long as the engine, so pointers to them stay valid.
class ClipLibrary : public EngineModule {
public:
    explicit ClipLibrary(Engine& engine);

    // Null, with one log line per name, when the name is neither added nor built in.
    const AudioClip* Get(std::string_view name);
    // Adds a clip made in code. A name already present keeps its clip (the new one is
    // refused with a log line), so nobody holding the old one is left dangling.
    const AudioClip* Add(AudioClip clip);

    static bool IsBuiltIn(std::string_view name);
    static std::vector<std::string_view> BuiltInNames();

private:
    const AudioClip* Find(std::string_view name) const;

    Engine& engine_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::string> reported_;
};

}  // namespace host
