/*
 * Opens the SDL audio output once with a driver that does not exist and once with SDL's dummy
 * driver, and checks the result, the open state and the log.
 */
#include "app/frontend/SdlAudio.hpp"
#include "host/audio/AudioRingBuffer.hpp"
#include "host/core/Log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Turns the untyped pointer back into the ring buffer, so the address handed to Open beside this
// function must be that of a host::AudioRingBuffer.
int Pull(void* ring, float* out, int frames) { return static_cast<host::AudioRingBuffer*>(ring)->Read(out, frames); }

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The value is copied because setenv may invalidate the pointer that getenv returned; had_
        // tells a variable that was empty from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SdlAudioTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    host::Log log;
    log.SetSink(nullptr);
    log.Capture();
    host::AudioRingBuffer ring(1024);
    app::SdlAudio audio;
    EXPECT_FALSE(audio.Open(&Pull, &ring, log));
    EXPECT_FALSE(audio.open());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("running silent"), std::string::npos) << log.Lines()[0];
}

TEST(SdlAudioTest, TheSilentDeviceOpensAndCloses) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    host::Log log;
    log.SetSink(nullptr);
    log.Capture();
    host::AudioRingBuffer ring(1024);
    app::SdlAudio audio;
    EXPECT_TRUE(audio.Open(&Pull, &ring, log));
    EXPECT_TRUE(audio.open());
    EXPECT_TRUE(log.Lines().empty());
    audio.Close();
    EXPECT_FALSE(audio.open());
}

}  // namespace
