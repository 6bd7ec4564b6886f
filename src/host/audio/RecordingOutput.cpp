/*
 * Appends written stereo frames to one growing buffer and measures the energy of a stretch of it.
 */
#include "host/audio/RecordingOutput.hpp"

#include <algorithm>

namespace host {

void RecordingOutput::Write(const float* interleaved, int frames) {
    samples_.insert(samples_.end(), interleaved, interleaved + 2 * static_cast<std::ptrdiff_t>(frames));
}

double RecordingOutput::Energy(int channel, int from, int to) const {
    // Clamping keeps the indexes inside the recording; an empty or reversed range sums to 0. The
    // channel is not clamped.
    from = std::max(from, 0);
    to = std::min(to, frames());
    double sum = 0;
    for (int i = from; i < to; ++i) {
        double s = samples_[static_cast<std::size_t>(2 * i + channel)];
        sum += s * s;
    }
    return sum;
}

}  // namespace host
