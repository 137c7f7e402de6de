#pragma once
// Small shared helpers of the game: the guest-pool shuffle and the per-language lookup.

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/World.h"
#include "Scripts/Localization/Translation.h"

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
};
