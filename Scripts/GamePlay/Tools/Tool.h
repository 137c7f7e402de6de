#pragma once
// Small shared helpers of the game: the guest-pool shuffle and the per-language lookup.

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/World.h"
#include "Scripts/Localization/Translation.h"
#include "Scripts/Localization/TranslationAudio.h"

class Tool {
public:
    // Fisher-Yates with the game's one random generator; 0 or 1 elements draw nothing.
    template <class T>
    static std::vector<T>& MixList(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::RandomInt(0, n);
            --n;
            std::swap(list[n], list[k]);
        }
        return list;
    }

    // The text for `targetLanguage`, else the default language's, else the first entry's,
    // else "Translation not available".
    static std::string CheckedLanguageOrDefault(const std::vector<Translation>& translations,
                                                Language targetLanguage, Language defaultLanguage);
    // The clip for `targetLanguage`, else the default language's (even when that one has no
    // clip), else the first entry's; empty for an empty list.
    static engine::Asset<engine::AudioClip> CheckedLanguageOrDefault(
        const std::vector<TranslationAudio>& translations, Language targetLanguage, Language defaultLanguage);

    // The bootstrap's current language; English before the bootstrap exists.
    static Language CurrentLanguage();
    // The text in the current language, by the lookup above with English as the default.
    static std::string InCurrentLanguage(const std::vector<Translation>& translations);
    // The clip in the current language, by the lookup above with English as the default.
    static engine::Asset<engine::AudioClip> InCurrentLanguage(
        const std::vector<TranslationAudio>& translations);

    // Resets the whole stored progress through the bootstrap's store and then the game scene's
    // (they are the same store, so both resets happen when both exist).
    static void CpearPref();
};
