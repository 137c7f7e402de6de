/*
 * Turns a locale name, a language tag or an engine language name into a SystemLanguage.
 * DetectSystemLanguage picks the text to interpret, from the option or the environment, and
 * LanguageFromLocale cuts it down to a language code and looks that up in the table. Chinese takes
 * its own path, because there the region or script decides the result.
 */
#include "Engine/Device/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

struct Code {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes, the two-letter ones first, with the old codes some systems still report.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},         {"zh", SystemLanguage::Chinese},
};

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// may hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// `rest` is already in lower case. "zh_TW" arrives as "tw" and gives traditional, "zh-Hans-CN"
// arrives as "hans-cn" and gives simplified, and a bare "zh" stays plain Chinese.
SystemLanguage Chinese(const std::string& rest) {
    // Region or script after the language: traditional where the traditional script is the norm.
    if (rest.empty()) return SystemLanguage::Chinese;
    if (rest.starts_with("hant") || rest.starts_with("tw") || rest.starts_with("hk") ||
        rest.starts_with("mo"))
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

}  // namespace

// "sr_RS@latin" becomes "sr_rs@latin", is cut to "sr_rs", splits into "sr" and "rs", and the table
// gives SerboCroatian.
SystemLanguage LanguageFromLocale(std::string_view locale) {
    std::string l = Lower(locale);
    // "ll_RR.charset@modifier": the charset and the modifier never change the language.
    if (size_t cut = l.find_first_of(".@"); cut != std::string::npos) l.resize(cut);
    // Tested after the cut, so "C.UTF-8" is English too.
    if (l == "c" || l == "posix") return SystemLanguage::English;
    // Without a separator `sep` is npos, and the substr below takes the whole text as the
    // language.
    size_t sep = l.find_first_of("_-");
    std::string language = l.substr(0, sep);
    std::string rest = sep == std::string::npos ? "" : l.substr(sep + 1);
    if (language == "zh") return Chinese(rest);
    for (const Code& c : kCodes)
        if (language == c.code) return c.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage(std::string_view option,
                                    const std::function<const char*(const char*)>& env) {
    if (!option.empty()) {
        // Names must match exactly, capitals included: "Russian" is found here, while "russian"
        // goes on as a locale and ends as Unknown.
        for (const auto& e : EnumEntries(SystemLanguage{}))
            if (option == e.name) return static_cast<SystemLanguage>(e.value);
        return LanguageFromLocale(option);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = env ? env(name) : std::getenv(name);
        // The first non-empty variable decides, even when its language is Unknown; the later ones
        // are then not consulted.
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

}  // namespace engine
