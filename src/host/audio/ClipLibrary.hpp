#pragma once
#include "host/audio/AudioClip.hpp"
#include "host/audio/ClipBaker.hpp"
#include "host/core/Engine.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The engine's sounds by name. Built-in names ("blip", "shot", "hit", "coin", "explosion",
// "star", "button", "music_major", "music_minor", ...) are synthesised on first use; code
// can add clips of its own. Clips live as long as the engine, so pointers to them stay valid.
//
// The long clips (the music) take far longer to synthesise than a frame lasts, so they are
// made by a ClipBaker: asking for one returns a pending clip at once, which is filled in at
// the start of a later frame (all those asked for together in the same frame).
class ClipLibrary : public EngineModule {
public:
    explicit ClipLibrary(Engine& engine);
    void BeginFrame() override;

    // Null, with one log line per name, when the name is neither added nor built in.
    const AudioClip* Get(std::string_view name);
    // Adds a clip made in code. A name already present keeps its clip (the new one is
    // refused with a log line), so nobody holding the old one is left dangling.
    const AudioClip* Add(AudioClip clip);

    // Starts synthesising every long built-in clip now, ahead of its use.
    void PrepareLongClips();
    // Finishes every pending clip now, waiting for it if need be (tests and tools).
    void FinishPending();
    bool hasPending() const { return baker_->busy(); }
    // The way long clips are made; changing it is for tests, before any is asked for.
    void SetBakerMode(ClipBaker::Mode mode);

    static bool IsBuiltIn(std::string_view name);
    static std::vector<std::string_view> BuiltInNames();

private:
    AudioClip* Find(std::string_view name) const;
    void FillIn(std::vector<LayeredClip>& finished);

    Engine& engine_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    std::vector<std::string> reported_;
    std::vector<LayeredClip> finished_;
    std::unique_ptr<ClipBaker> baker_;
};

}  // namespace host
