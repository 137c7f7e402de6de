/*
 * Formats a float number of seconds as clock text: Split breaks it into parts, and the two public
 * methods choose which parts to print.
 */
#include "Scripts/Saves/DataExtentions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
struct Parts {
    long long hours, minutes, seconds;
};

Parts Split(float time) {
    // The span is rounded to the nearest millisecond first; whole seconds then drop the rest.
    long long ms = std::llround(static_cast<double>(time) * 1000.0);
    long long total = std::llabs(ms) / 1000;
    // Whole days fall away: 90000 s is 25 hours and gives 01:00:00. Rounding comes first, so
    // 59.9996 s becomes 60000 ms and gives 00:01:00.
    return {(total / 3600) % 24, (total / 60) % 60, total % 60};
}

std::string TwoDigits(long long v) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", v);
    return text;
}
}  // namespace

std::string DataExtentions::ToTime(float time) {
    Parts p = Split(time);
    return TwoDigits(p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string DataExtentions::ToTimeShort(float time) {
    Parts p = Split(time);
    return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}
