#pragma once
// A game-over ending: picture, text and sound. An ending without descriptions stands for the
// night settings' default ending.

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Scripts/Localization/Translation.h"

struct EndingCFG {
    std::vector<Translation> Descriptions;
    engine::Asset<engine::Picture> Sprite;
    engine::Asset<engine::AudioClip> AudioClip;

    template <class V>
    void Reflect(V& v) {
        v.Field("Descriptions", Descriptions);
        v.Field("Sprite", Sprite);
        v.Field("AudioClip", AudioClip);
    }
};
