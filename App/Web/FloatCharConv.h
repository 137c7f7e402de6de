#pragma once
// Included first in every source of the web build. The C++ library of Debian's emscripten
// converts only integers with <charconv>; the engine also converts floats (shortest round-trip
// text, exact parsing of a whole number text). These give the same results through the C
// library, with <charconv>'s rules: no leading spaces or '+', no hexadecimal, the value left
// alone on failure.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 160000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[64];
    int n = 0;
    // The fewest digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::isnan(value) || std::strtof(text, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i)
        first[i] = text[i];
    return {first + n, errc()};
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {
namespace web_detail {
template <class T, class Parse>
from_chars_result FromChars(const char* first, const char* last, T& value, Parse parse) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last ||
        !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    // A hexadecimal prefix is not part of the number: "0x1" reads as 0.
    std::string text(first, last);
    size_t x = static_cast<size_t>(p - first);
    if (x + 1 < text.size() && text[x] == '0' && (text[x + 1] == 'x' || text[x + 1] == 'X'))
        text.resize(x + 1);
    char* end = nullptr;
    errno = 0;
    T parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
}  // namespace web_detail
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_detail::FromChars(first, last, value,
                                 [](const char* s, char** e) { return std::strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_detail::FromChars(first, last, value,
                                 [](const char* s, char** e) { return std::strtof(s, e); });
}
}  // namespace std
#endif
