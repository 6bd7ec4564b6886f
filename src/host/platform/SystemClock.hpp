#pragma once
#include "host/platform/Clock.hpp"

namespace host {

// The machine's real-time clock and its time zone (TZ, /etc/localtime).
class SystemClock final : public Clock {
public:
    std::int64_t UtcNowTicks() const override;
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const override;
};

}  // namespace host
