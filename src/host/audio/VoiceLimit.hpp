#pragma once
#include <cstddef>
#include <vector>

namespace host {

class AudioClip;
class AudioSource;
struct Voice;

// Keeps at most kMaxVoicesPerClip voices of one clip sounding at once, across every source:
// a sound fired again and again (a gun's shot from many enemies) would otherwise pile up
// copies of itself that nobody can tell apart. The voices of a clip that have played
// longest fall silent first. Looping voices (music, engine hums) are not limited, nor are
// paused sources. The storage only grows: once it has, applying the limit allocates nothing.
class VoiceLimit {
public:
    static constexpr int kMaxVoicesPerClip = 8;

    void Apply(const std::vector<AudioSource*>& sources);

private:
    struct Sounding {
        const AudioClip* clip;
        double position;    // clip frames played
        std::size_t order;  // the order found in: ties go to the voice found first
        Voice* voice;
    };
    void Add(Voice& voice);

    std::vector<Sounding> sounding_;
};

}  // namespace host
