/*
 * Gathers the voices of playing sources, main ones only when not looping, into one reused list,
 * sorts it by clip and frames played, and resets whatever lies past the limit in each clip's run.
 */
#include "host/audio/VoiceLimit.hpp"

#include "host/audio/AudioSource.hpp"

#include <algorithm>

namespace host {

void VoiceLimit::Add(Voice& voice) {
    if (!voice.clip || voice.clip->pending()) return;
    sounding_.push_back(Sounding{voice.clip, voice.position, sounding_.size(), &voice});
}

void VoiceLimit::Apply(const std::vector<AudioSource*>& sources) {
    sounding_.clear();
    for (AudioSource* s : sources) {
        if (!s->isPlaying()) continue;
        if (!s->Loop) Add(s->main_);
        for (Voice& v : s->shots_) Add(v);
    }
    // With 8 voices or fewer in total no clip can exceed 8, so the sort is skipped.
    if (sounding_.size() <= static_cast<std::size_t>(kMaxVoicesPerClip)) return;

    // Each clip's voices together, the freshest first.
    std::sort(sounding_.begin(), sounding_.end(), [](const Sounding& a, const Sounding& b) {
        if (a.clip != b.clip) return a.clip < b.clip;
        if (a.position != b.position) return a.position < b.position;
        return a.order < b.order;
    });
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < sounding_.size(); ++i) {
        if (sounding_[i].clip != sounding_[runStart].clip) runStart = i;
        // If a clip's run starts at index 4 and holds ten voices, indices 12 and 13 are reset.
        if (i - runStart >= static_cast<std::size_t>(kMaxVoicesPerClip)) *sounding_[i].voice = Voice{};
    }
}

}  // namespace host
