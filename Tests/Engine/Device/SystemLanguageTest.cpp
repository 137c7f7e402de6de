/*
 * Checks how a language is chosen for the game: a locale name or language name is turned into a
 * SystemLanguage, and detection picks which text to use, the option first and then the
 * environment. Both are table tests, with the environment handed in as a function so that the real
 * one plays no part. A last test pins the enum's numbers.
 */
#include "Engine/Device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::SystemLanguage;

TEST(SystemLanguage, LocaleNamesMapToTheGamesLanguages) {
    struct Row {
        const char* locale;
        SystemLanguage expected;
    };
    // For most rows the language part decides and region, encoding and modifier are ignored: pt_BR
    // and pt_PT give the same result. Chinese is the exception, where CN and SG mean simplified,
    // TW, HK and Hant traditional, and a bare `zh` stays general. Several codes may share one
    // value, as `iw` and `he` do.
    const Row rows[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en-GB", SystemLanguage::English},
        {"RU", SystemLanguage::Russian},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        // A browser's first language as the web build hands it over: "pt-BR" becomes "pt_BR.UTF-8".
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt_PT.UTF-8", SystemLanguage::Portuguese},
        {"es_419.UTF-8", SystemLanguage::Spanish},
        {"es-MX", SystemLanguage::Spanish},
        {"de_CH.UTF-8", SystemLanguage::German},
        {"uk_UA.KOI8-U", SystemLanguage::Ukrainian},
        {"be_BY", SystemLanguage::Belarusian},
        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"he_IL", SystemLanguage::Hebrew},
        {"eu_ES", SystemLanguage::Basque},
        {"hi_IN", SystemLanguage::Hindi},
        {"af_ZA", SystemLanguage::Afrikaans},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"ka_GE", SystemLanguage::Unknown},
        {"xx", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Row& r : rows)
        EXPECT_EQ(engine::LanguageFromLocale(r.locale), r.expected) << r.locale;
}

TEST(SystemLanguage, OptionFirstThenLcAllLcMessagesLang) {
    using Env = std::map<std::string, std::string>;
    struct Row {
        const char* what;
        const char* option;
        Env env;
        SystemLanguage expected;
    };
    // An option that is given but not recognised ends the search: `klingon` gives Unknown although
    // LANG names German.
    const Row rows[] = {
        {"--lang wins", "ru", {{"LC_ALL", "fr_FR"}, {"LANG", "de_DE"}}, SystemLanguage::Russian},
        {"--lang takes a language name",
         "ChineseTraditional",
         {{"LANG", "de_DE"}},
         SystemLanguage::ChineseTraditional},
        {"--lang with an unknown code", "klingon", {{"LANG", "de_DE"}}, SystemLanguage::Unknown},
        {"LC_ALL before the rest",
         "",
         {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}},
         SystemLanguage::French},
        {"LC_MESSAGES before LANG",
         "",
         {{"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}},
         SystemLanguage::Italian},
        {"an empty LC_ALL is skipped",
         "",
         {{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}},
         SystemLanguage::Russian},
        {"LANG alone", "", {{"LANG", "es_ES.UTF-8"}}, SystemLanguage::Spanish},
        {"nothing set is the C locale", "", {}, SystemLanguage::English},
    };
    for (const Row& r : rows) {
        // Behaves like getenv, with null for a name that is not set. The pointer it returns
        // belongs to the row's map, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = r.env.find(name);
            return it == r.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::DetectSystemLanguage(r.option, env), r.expected) << r.what;
    }
}

// These numbers are a contract with the game's identifiers, so a new language may not shift the
// existing ones.
TEST(SystemLanguage, NumbersMatchTheGamesIdentifiers) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
    // Names and numbers listed once each, in order.
    int expected = 0;
    // `expected` counts along from 0, so a gap, a repeat or a swapped pair fails at the first
    // entry concerned. Ending at 44 means the values 0 to 43, with Unknown as the last.
    for (const auto& e : EnumEntries(SystemLanguage{}))
        EXPECT_EQ(e.value, expected++) << e.name;
    EXPECT_EQ(expected, 44);
}

}  // namespace
