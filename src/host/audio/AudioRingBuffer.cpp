/*
 * Keeps the queue in a circular array in which head_ and size_ count frames, while array positions
 * are twice that, one float per channel. Writing makes room by moving head_ past the oldest
 * frames, and reading moves it past what was copied, so both change the same state under the lock.
 */
#include "host/audio/AudioRingBuffer.hpp"

#include <algorithm>

namespace host {

AudioRingBuffer::AudioRingBuffer(int capacityFrames)
    : data_(2 * static_cast<std::size_t>(std::max(1, capacityFrames)), 0.0f), capacity_(std::max(1, capacityFrames)) {}

void AudioRingBuffer::Write(const float* in, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (frames > capacity_) {  // only the newest frames fit
        dropped_ += frames - capacity_;
        in += 2 * static_cast<std::ptrdiff_t>(frames - capacity_);
        frames = capacity_;
    }
    // With capacity 8, 6 frames held and 4 coming in, overflow is 2: head_ skips 2 frames, size_
    // falls to 4 and ends at 8.
    const int overflow = size_ + frames - capacity_;
    if (overflow > 0) {
        head_ = (head_ + overflow) % capacity_;
        size_ -= overflow;
        dropped_ += overflow;
    }
    int tail = (head_ + size_) % capacity_;
    for (int done = 0; done < frames;) {
        // A run stops at the array's end, so a copy that wraps takes two rounds.
        const int run = std::min(frames - done, capacity_ - tail);
        std::copy_n(in + 2 * done, 2 * run, data_.begin() + 2 * tail);
        done += run;
        tail = (tail + run) % capacity_;
    }
    size_ += frames;
}

int AudioRingBuffer::Read(float* out, int frames) {
    if (frames <= 0) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    const int count = std::min(frames, size_);
    for (int done = 0; done < count;) {
        const int run = std::min(count - done, capacity_ - head_);
        std::copy_n(data_.begin() + 2 * head_, 2 * run, out + 2 * done);
        done += run;
        head_ = (head_ + run) % capacity_;
    }
    size_ -= count;
    std::fill(out + 2 * count, out + 2 * frames, 0.0f);
    return count;
}

int AudioRingBuffer::available() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return size_;
}

std::int64_t AudioRingBuffer::droppedFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

}  // namespace host
