/*
 * Converts time points to Unix seconds and to server-local date and clock strings, and checks date
 * and time strings of a fixed shape. localDate and localTime share localTm, which uses the
 * reentrant localtime_r, so concurrent callers do not share a static result. The validators check
 * length and separators first, then read digits at fixed positions.
 */
#include "clock.h"

#include <cstdio>
#include <ctime>

namespace kartimba {

std::int64_t unixSeconds(TimePoint t)
{
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

static std::tm localTm(TimePoint t)
{
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

std::string localDate(TimePoint t)
{
    const std::tm tm = localTm(t);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string localTime(TimePoint t)
{
    const std::tm tm = localTm(t);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// Reads exactly count characters starting at from, without a bounds check, so callers check the
// string length first.
static bool digitsAt(const std::string& s, std::size_t from, std::size_t count, int& out)
{
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool isIsoDate(const std::string& s)
{
    int y = 0, m = 0, d = 0;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    if (!digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, m) || !digitsAt(s, 8, 2, d))
        return false;
    // Years before 1970 are refused, and so are month 0 or 13 and day 0.
    if (y < 1970 || m < 1 || m > 12 || d < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: y=2100 is not a leap year, so February has 28 days and day 29 is
    // refused.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int max = (m == 2 && leap) ? 29 : days[m - 1];
    return d <= max;
}

bool isClockTime(const std::string& s)
{
    int h = 0, m = 0, sec = 0;
    if (s.size() != 8 || s[2] != ':' || s[5] != ':')
        return false;
    if (!digitsAt(s, 0, 2, h) || !digitsAt(s, 3, 2, m) || !digitsAt(s, 6, 2, sec))
        return false;
    // Leap seconds and "24:00:00" are refused.
    return h < 24 && m < 60 && sec < 60;
}

} // namespace kartimba
