/*
 * Checks the frame queue between a writer and a reader, first step by step on one thread and then
 * with both running at once. When full, the buffer gives up its oldest frames and counts them, so
 * a slow reader loses sound but not order. Frames carry their own number, which lets a test see
 * gaps, repeats and mixed-up channels.
 */
#include "host/audio/AudioRingBuffer.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Frames numbered from `first`: left = n, right = -n.
std::vector<float> Frames(int first, int count) {
    std::vector<float> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(static_cast<float>(first + i));
        v.push_back(-static_cast<float>(first + i));
    }
    return v;
}

TEST(AudioRingBuffer, OverflowDropsTheOldestAndReadPadsWithSilence) {
    host::AudioRingBuffer ring(4);
    ring.Write(Frames(0, 3).data(), 3);
    ring.Write(Frames(3, 3).data(), 3);  // 0 and 1 drop out
    EXPECT_EQ(ring.available(), 4);
    EXPECT_EQ(ring.droppedFrames(), 2);

    // The filler of 99 shows that Read overwrites the two frames it has no data for.
    std::vector<float> out(2 * 6, 99.0f);
    EXPECT_EQ(ring.Read(out.data(), 6), 4);
    const std::vector<float> expected = {2, -2, 3, -3, 4, -4, 5, -5, 0, 0, 0, 0};
    EXPECT_EQ(out, expected);

    ring.Write(Frames(10, 9).data(), 9);  // more than it holds: only the newest four stay
    EXPECT_EQ(ring.Read(out.data(), 2), 2);
    // Frames 10 to 18 were written and 15 to 18 kept. This read takes 15 and 16, the next 17 and
    // 18.
    EXPECT_EQ(out[0], 15.0f);
    EXPECT_EQ(ring.Read(out.data(), 6), 2);
    EXPECT_EQ(out[2], 18.0f);
    EXPECT_EQ(out[3], -18.0f);
}

TEST(AudioRingBuffer, ReaderOnAnotherThreadSeesFramesInOrder) {
    host::AudioRingBuffer ring(256);
    constexpr int kTotal = 200000;
    std::thread writer([&] {
        for (int first = 0; first < kTotal; first += 100) ring.Write(Frames(first, 100).data(), 100);
    });
    std::vector<float> out(2 * 64);
    float last = -1;
    bool ordered = true;
    int read = 0;
    // Ends reliably because the final frame is the newest and so is not dropped.
    while (last < kTotal - 1) {
        const int n = ring.Read(out.data(), 64);
        for (int i = 0; i < n; ++i) {
            // A jump forward is allowed, as frames may be dropped; a repeat, a step back or a
            // half-written pair is not.
            ordered = ordered && out[2 * i] > last && out[2 * i + 1] == -out[2 * i];
            last = out[2 * i];
        }
        read += n;
    }
    writer.join();
    EXPECT_TRUE(ordered);
    // Read or dropped, every frame written is counted exactly once.
    EXPECT_EQ(read + ring.droppedFrames(), kTotal);
}

}  // namespace
