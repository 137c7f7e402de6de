#pragma once
// A scripted visitor (the night's opening character, the tutor, scolders, bullies, event
// characters): a figure and the lines it speaks, in order.

#include <vector>

#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Scripts/Localization/Translation.h"
#include "Scripts/Localization/TranslationAudio.h"

struct CharacterCFG {
    struct Monologue {
        std::vector<Translation> Translations;
        std::vector<TranslationAudio> Audios;

        template <class V>
        void Reflect(V& v) {
            v.Field("Translations", Translations);
            v.Field("Audios", Audios);
        }
    };

    engine::Asset<engine::Picture> Sprite;
    std::vector<Monologue> Monologues;

    template <class V>
    void Reflect(V& v) {
        v.Field("Sprite", Sprite);
        v.Field("Monologues", Monologues);
    }
};
