#pragma once
// The menu's sound player: the menu music and a click for each listed button, both following
// the bootstrap's sound switch. Switched off, the music plays on at volume 0.

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/UI/Button.h"

class MenuAudioPooller : public engine::Component {
public:
    engine::Asset<engine::AudioClip> Click;
    engine::Asset<engine::AudioClip> Music;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<engine::AudioSource> AudioSourceMusic;
    std::vector<engine::Ref<engine::Button>> Buttons;

    template <class V>
    void Reflect(V& v) {
        v.Field("Click", Click);
        v.Field("Music", Music);
        v.Field("AudioSource", AudioSource);
        v.Field("AudioSourceMusic", AudioSourceMusic);
        v.Field("Buttons", Buttons);
    }

protected:
    void OnFirstFrame() override;

private:
    void ClickPlay();
    void SetVolume();
};
