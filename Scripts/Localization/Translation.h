#pragma once
// One entry of a per-language text list. A new entry has language 0 and no text; a text that
// is present but empty still counts as a text for the lookup's fallback.

#include <optional>
#include <string>

#include "Scripts/Localization/Language.h"

struct Translation {
    Language language = Language::Afrikaans;
    std::optional<std::string> translation;

    template <class V>
    void Reflect(V& v) {
        v.Field("language", language);
        v.Field("translation", translation);
    }
};
