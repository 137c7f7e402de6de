/*
 * Converts between the console's text and JSON values, and compares values the way a test expects.
 * Printing shortens numbers that came from floats, and comparison allows for the same rounding, so
 * a printed value can be compared with its source.
 */
#include "Engine/Automation/ConsoleValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Engine/Core/Reflection.h"

namespace engine {
namespace {

// The shortest decimal that reads back as the same float, for values that came from one.
double ShortestForFloat(double d) {
    float f = static_cast<float>(d);
    // Infinities, NaN and doubles that no float equals exactly stay unchanged.
    if (!std::isfinite(d) || static_cast<double>(f) != d) return d;
    char buf[32];
    // Nine significant digits identify any float, so the loop finds a match. The float nearest 0.1
    // widens to 0.10000000149 and already matches at one digit, giving 0.1.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        double back = std::strtod(buf, nullptr);
        if (static_cast<float>(back) == f) return back;
    }
    return d;
}

void Tidy(Json& j) {
    if (j.is_number_float()) {
        j = ShortestForFloat(j.get<double>());
    } else if (j.is_array() || j.is_object()) {
        for (auto& e : j)
            Tidy(e);
    }
}

}  // namespace

std::string ConsoleText(const Json& value) {
    // Tidy rewrites in place, so it works on a copy.
    Json copy = value;
    Tidy(copy);
    return JsonText(copy);
}

bool ConsoleEqual(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // Two integers compare exactly; large ones could look equal as doubles.
        if (a.is_number_integer() && b.is_number_integer()) return a == b;
        // The tolerance is relative above 1 and absolute below: 1000 equals 1000.005, but 0 does
        // not equal 0.001.
        return std::fabs(x - y) <= 1e-5 * std::fmax(1.0, std::fmax(std::fabs(x), std::fabs(y)));
    }
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!ConsoleEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !ConsoleEqual(*it, *other)) return false;
        }
        return true;
    }
    return a == b;
}

Status ParseConsoleJson(const std::string& text, Json& out) {
    // Printing and freeing JSON recurse; no value the game holds comes close to this depth.
    constexpr int kMaxDepth = 64;
    // Depth is counted before parsing, skipping brackets inside quoted text. On failure `out`
    // stays untouched.
    int depth = 0;
    JsonQuoteScanner scan;
    for (char c : text) {
        if (!scan.Outside(c)) continue;
        if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return MakeError("JSON nested deeper than 64 levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    auto parsed = ParseJson(text);
    if (!parsed) return MakeError("not a JSON value");
    out = std::move(*parsed);
    return {};
}

}  // namespace engine
