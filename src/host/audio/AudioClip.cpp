/*
 * Builds clips either with their samples or as named empty ones flagged pending, for later
 * filling.
 */
#include "host/audio/AudioClip.hpp"

#include <utility>

namespace host {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

AudioClip AudioClip::Pending(std::string name) {
    AudioClip clip(std::move(name), {});
    clip.pending_ = true;
    return clip;
}

}  // namespace host
