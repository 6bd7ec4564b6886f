#pragma once
#include "host/core/Behaviour.hpp"

#include <string>
#include <vector>

namespace host {
class AudioSource;
}

namespace game {

// The music switcher: every track plays from the start, together and in step, and the mix
// between them is chosen with mixer snapshots: the major-key mix for normal play, the
// minor-key mix for bosses, the mechanics mix, and a muffled major mix for the time freeze.
class AudioSwicher : public host::Behaviour {
public:
    enum class AUDIO_TYPE { Duuri = 0, Molli = 1, Mechanics = 2 };

    static AudioSwicher* Instance;
    static constexpr float TRANSITION_TIME = 0.5f;
    static constexpr float kFreezeInTime = 1.0f;
    static constexpr float kFreezeOutTime = 0.2f;

    // Snapshot names in the engine's audio mixer.
    std::string DuuriSnapshot = "Duuri";
    std::string MolliSnapshot = "Molli";
    std::string MechanicsSnapshot = "Mechanics";
    std::string DuuriFreezeSnapshot = "DuuriFreeze";
    std::vector<host::AudioSource*> sources;  // the music tracks
    AUDIO_TYPE MusicType = AUDIO_TYPE::Duuri;

    void Bind(host::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // Starts every track in the major mix.
    void StartAudios();
    // Moves to another mix over transitionTime seconds; nothing when it is the current one.
    void SwichAudio(AUDIO_TYPE newType, float transitionTime);
    // Muffles the major mix for the time freeze, or restores it. A boss fight's mix is left alone.
    void Freeze(bool enabling);
    // Stops every track, or starts them all again.
    void Pause(bool pausing);

private:
    const std::string& SnapshotFor(AUDIO_TYPE type) const;
    void MoveTo(const std::string& snapshot, float seconds);
};

}  // namespace game

HOST_ENUM_NAMES(game::AudioSwicher::AUDIO_TYPE, {"Duuri", 0}, {"Molli", 1}, {"Mechanics", 2});
