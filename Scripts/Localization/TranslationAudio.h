#pragma once
// One entry of a per-language voice-clip list. A new entry has language 0 and no clip.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Content.h"
#include "Scripts/Localization/Language.h"

struct TranslationAudio {
    Language language = Language::Afrikaans;
    engine::Asset<engine::AudioClip> Audio;

    template <class V>
    void Reflect(V& v) {
        v.Field("language", language);
        v.Field("Audio", Audio);
    }
};
