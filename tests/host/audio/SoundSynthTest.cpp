#include "host/audio/SoundSynth.hpp"
#include "host/math/Math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A sine of one steady pitch is the exact sine of its running phase, sample for sample, over
// long layers too (the steady path turns by a fixed angle between exact sines).
TEST(SoundSynth, ASteadySineFollowsTheExactSineOfItsPhase) {
    struct Case {
        float hz, seconds;
    };
    for (const Case c : {Case{440, 0.5f}, Case{97.3f, 2}, Case{5000, 0.2f}}) {
        host::Effect e;
        e.StartHz = e.EndHz = c.hz;
        e.Seconds = c.seconds;
        e.Attack = 0;
        e.Decay = 0;
        e.Volume = 1;
        std::vector<float> out;
        host::SoundSynth::Add(e, out);
        const int rate = host::AudioClip::kSampleRate;
        ASSERT_EQ(static_cast<int>(out.size()), static_cast<int>(std::lround(c.seconds * rate)));
        const int beforeRelease = static_cast<int>(out.size()) - rate / 200;  // the last 5 ms fade out
        double phase = 0;
        for (int i = 0; i < beforeRelease; ++i) {
            phase += static_cast<double>(c.hz) / rate;
            const double exact = std::sin(2.0 * host::math::Pi * (phase - std::floor(phase)));
            ASSERT_NEAR(out[static_cast<std::size_t>(i)], exact, 2e-6) << c.hz << " Hz, sample " << i;
        }
    }
}

}  // namespace
