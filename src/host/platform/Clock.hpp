#pragma once
#include <cstdint>

namespace host {

// The wall clock, in ticks: 100-nanosecond intervals since 0001-01-01 00:00:00 UTC
// (proleptic Gregorian calendar). Game code reads it only through the DateService.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t UtcNowTicks() const = 0;
    // Local time minus UTC at the given instant, in ticks (positive east of Greenwich).
    virtual std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const = 0;
};

}  // namespace host
