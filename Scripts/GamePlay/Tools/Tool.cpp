#include "Scripts/GamePlay/Tools/Tool.h"

std::string Tool::CheckedLanguageOrDefault(const std::vector<Translation>& translations,
                                           Language targetLanguage, Language defaultLanguage) {
    for (const auto& t : translations)
        if (t.language == targetLanguage) return t.translation.value_or("");
    for (const auto& t : translations)
        if (t.language == defaultLanguage) {
            if (t.translation) return *t.translation;
            break;  // the first default-language entry has no text: fall through to the first entry
        }
    if (!translations.empty() && translations.front().translation) return *translations.front().translation;
    return "Translation not available";
}
