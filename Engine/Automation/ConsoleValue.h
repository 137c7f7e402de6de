#pragma once
// How the console shows and compares values. Floats print at float precision (0.1, not
// 0.10000000149011612) and compare with a small tolerance, so scripts can say what they mean.

#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/Result.h"

namespace engine {

std::string ConsoleText(const Json& value);
// Numbers of any kind compare within a relative 1e-5 (float sums drift); everything else exactly.
bool ConsoleEqual(const Json& actual, const Json& expected);
// Reads JSON text a character at a time and tells which characters stand outside its quoted
// texts (where brackets and comments mean something).
class JsonQuoteScanner {
public:
    bool Outside(char c) {
        if (_quoted) {
            if (_escaped)
                _escaped = false;
            else if (c == '\\')
                _escaped = true;
            else if (c == '"')
                _quoted = false;
            return false;
        }
        if (c == '"') {
            _quoted = true;
            return false;
        }
        return true;
    }

private:
    bool _quoted = false, _escaped = false;
};

// Parses a whole JSON text nested at most 64 deep; an error when it does not parse. Never throws.
Status ParseConsoleJson(const std::string& text, Json& out);

}  // namespace engine
