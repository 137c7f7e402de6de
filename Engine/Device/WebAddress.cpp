/*
 * Checks an address by its text alone, without resolving or contacting anything. The tests run
 * from the cheapest to the structural ones, and the first that fails supplies the message.
 */
#include "Engine/Device/WebAddress.h"

#include <cctype>
#include <string>

namespace engine {

Status CheckWebAddress(std::string_view a) {
    if (a.empty()) return MakeError("the address is empty");
    if (a.front() == '-') return MakeError("the address starts with '-'");
    for (char ch : a) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return MakeError("the address has a space or a control character");
        if (std::string_view("\"'`\\<>").find(ch) != std::string_view::npos)
            return MakeError("the address has a quote, a backslash or an angle bracket");
    }
    size_t colon = a.find(':');
    // Without a colon the scheme is empty and refused below, so `colon + 1` is only computed from
    // a real position.
    std::string scheme(a.substr(0, colon == std::string_view::npos ? 0 : colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return MakeError("only http and https addresses are opened");
    std::string_view rest = a.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' || rest[2] == '#')
        return MakeError("the address has no host");
    return {};
}

}  // namespace engine
