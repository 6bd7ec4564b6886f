#pragma once
#include "host/platform/Clock.hpp"

namespace host {

// A clock for tests: stands still until told to move, with a fixed UTC offset.
class ScriptedClock final : public Clock {
public:
    explicit ScriptedClock(std::int64_t utcTicks = 0, std::int64_t offsetTicks = 0)
        : utcTicks_(utcTicks), offsetTicks_(offsetTicks) {}

    std::int64_t UtcNowTicks() const override { return utcTicks_; }
    std::int64_t UtcOffsetTicks(std::int64_t) const override { return offsetTicks_; }

    void Set(std::int64_t utcTicks) { utcTicks_ = utcTicks; }
    void Advance(std::int64_t ticks) { utcTicks_ += ticks; }
    void SetOffset(std::int64_t offsetTicks) { offsetTicks_ = offsetTicks; }

private:
    std::int64_t utcTicks_;
    std::int64_t offsetTicks_;
};

}  // namespace host
