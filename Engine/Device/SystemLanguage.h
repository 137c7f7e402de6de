#pragma once
// The player's language as the device reports it, in the numbering the game's own language
// identifier uses (English 10, Russian 30, ..., Unknown 43 for a language outside the list).

#include <array>
#include <functional>
#include <string_view>

#include "Engine/Core/Reflection.h"

namespace engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,
};

constexpr auto EnumEntries(SystemLanguage) {
    return std::array{
        EnumEntry{"Afrikaans", 0},
        EnumEntry{"Arabic", 1},
        EnumEntry{"Basque", 2},
        EnumEntry{"Belarusian", 3},
        EnumEntry{"Bulgarian", 4},
        EnumEntry{"Catalan", 5},
        EnumEntry{"Chinese", 6},
        EnumEntry{"Czech", 7},
        EnumEntry{"Danish", 8},
        EnumEntry{"Dutch", 9},
        EnumEntry{"English", 10},
        EnumEntry{"Estonian", 11},
        EnumEntry{"Faroese", 12},
        EnumEntry{"Finnish", 13},
        EnumEntry{"French", 14},
        EnumEntry{"German", 15},
        EnumEntry{"Greek", 16},
        EnumEntry{"Hebrew", 17},
        EnumEntry{"Hungarian", 18},
        EnumEntry{"Icelandic", 19},
        EnumEntry{"Indonesian", 20},
        EnumEntry{"Italian", 21},
        EnumEntry{"Japanese", 22},
        EnumEntry{"Korean", 23},
        EnumEntry{"Latvian", 24},
        EnumEntry{"Lithuanian", 25},
        EnumEntry{"Norwegian", 26},
        EnumEntry{"Polish", 27},
        EnumEntry{"Portuguese", 28},
        EnumEntry{"Romanian", 29},
        EnumEntry{"Russian", 30},
        EnumEntry{"SerboCroatian", 31},
        EnumEntry{"Slovak", 32},
        EnumEntry{"Slovenian", 33},
        EnumEntry{"Spanish", 34},
        EnumEntry{"Swedish", 35},
        EnumEntry{"Thai", 36},
        EnumEntry{"Turkish", 37},
        EnumEntry{"Ukrainian", 38},
        EnumEntry{"Vietnamese", 39},
        EnumEntry{"ChineseSimplified", 40},
        EnumEntry{"ChineseTraditional", 41},
        EnumEntry{"Hindi", 42},
        EnumEntry{"Unknown", 43},
    };
}

// A POSIX locale name ("ru_RU.UTF-8", "pt_BR", "sr_RS@latin", "C") or a language tag ("en-GB")
// to a language; Unknown when the language is not in the list. The C and POSIX locales are
// English, since that is the language of their messages.
SystemLanguage LanguageFromLocale(std::string_view locale);

// `option` (the --lang value: a locale code as above or a language name such as "Russian")
// first, then the first non-empty of LC_ALL, LC_MESSAGES and LANG; English when none is set.
SystemLanguage DetectSystemLanguage(std::string_view option,
                                    const std::function<const char*(const char*)>& env = {});

}  // namespace engine
