/*
 * Holds the process-wide Clock, a SystemClock until another is installed. Installing nullptr puts
 * a fresh SystemClock back, so current() always has a clock to dereference.
 */
#include "services/clock.h"

namespace {
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

const Clock& Clock::current() { return *installed(); }

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
