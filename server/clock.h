#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace kartimba {

using TimePoint = std::chrono::system_clock::time_point;

// The server reads time only through this, so tests can move it (expiry, lock-out, "today").
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// Real time plus an adjustable offset: time still moves, but a test can jump ahead.
class OffsetClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now() + std::chrono::seconds(offset_.load()); }
    void advance(std::chrono::seconds by) { offset_ += by.count(); }

private:
    std::atomic<std::int64_t> offset_{0};
};

std::int64_t unixSeconds(TimePoint t);
// Server-local calendar date "YYYY-MM-DD" and time "HH:MM:SS".
std::string localDate(TimePoint t);
std::string localTime(TimePoint t);
// True for a real calendar date written "YYYY-MM-DD".
bool isIsoDate(const std::string& s);
// True for "HH:MM:SS" with valid ranges.
bool isClockTime(const std::string& s);

} // namespace kartimba
