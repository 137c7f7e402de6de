#pragma once
// The game scene's sound player: six sources, one per kind of sound (the phone's music, the
// speaker's voices, the looping footsteps, button clicks, effects and the clock's ticks). It hooks clicks and
// effects onto the scene's buttons, follows the bootstrap's sound switch and answers the night
// controller's verdicts. Other components reach it through scene::Audio().
//
// A new sound on a source cuts off the one it was playing: one voice, one click, one effect
// and one tick at a time. With the sound switched off every source plays on at volume 0.

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Delay.h"
#include "Engine/Core/Ref.h"

class AudioPooler : public engine::Component {
public:
    std::vector<engine::Asset<engine::AudioClip>> AudioClipsPhone;
    engine::Ref<engine::AudioSource> AudioSourcePhone;
    float PhoneVolume = 0.1f;
    float StepVolume = 0.5f;
    float AudioClipsPhoneDelay = 0.5f;
    bool IsAutoMusicStart = false;
    engine::Ref<engine::AudioSource> AudioSourceSpeaker;
    engine::Asset<engine::AudioClip> Step;
    engine::Ref<engine::AudioSource> AudioSourceSteper;
    engine::Asset<engine::AudioClip> Click;
    engine::Ref<engine::AudioSource> AudioSourceButton;
    engine::Asset<engine::AudioClip> Scanner;
    engine::Asset<engine::AudioClip> Bobblehead;
    engine::Asset<engine::AudioClip> Treat;
    engine::Asset<engine::AudioClip> WrongClip;
    engine::Asset<engine::AudioClip> TruthClip;
    engine::Ref<engine::AudioSource> AudioSourceFun;
    // The timer's tick in the night's last seconds: a source of its own, so a tick never cuts
    // off a verdict or a click.
    engine::Asset<engine::AudioClip> Tick;
    engine::Ref<engine::AudioSource> AudioSourceClock;

    // The speaker: the voice that was playing is cut off. An empty clip is silence.
    void Speak(const engine::Asset<engine::AudioClip>& audioClip);
    // The voice and the footsteps stop where they are.
    void Pause();
    void ExitPause();
    void StartStep();
    void StopStep();
    void WrongPlay();
    void TruthPlay();
    void TreatPlay();
    void TickPlay();
    // A one-off effect of a component's own (the calm mode's soft cue), on the effects' source.
    void EffectPlay(const engine::Asset<engine::AudioClip>& clip);
    // From idle: one random phone track, then idle again once it and the pause after it are
    // over. While a track is under way: stops it.
    void PlayRandomTrek();

    template <class V>
    void Reflect(V& v) {
        v.Field("AudioClipsPhone", AudioClipsPhone);
        v.Field("AudioSourcePhone", AudioSourcePhone);
        v.Field("PhoneVolume", PhoneVolume);
        v.Field("StepVolume", StepVolume);
        v.Field("AudioClipsPhoneDelay", AudioClipsPhoneDelay);
        v.Field("IsAutoMusicStart", IsAutoMusicStart);
        v.Field("AudioSourceSpeaker", AudioSourceSpeaker);
        v.Field("Step", Step);
        v.Field("AudioSourceSteper", AudioSourceSteper);
        v.Field("Click", Click);
        v.Field("AudioSourceButton", AudioSourceButton);
        v.Field("Scanner", Scanner);
        v.Field("Bobblehead", Bobblehead);
        v.Field("Treat", Treat);
        v.Field("WrongClip", WrongClip);
        v.Field("TruthClip", TruthClip);
        v.Field("AudioSourceFun", AudioSourceFun);
        v.Field("Tick", Tick);
        v.Field("AudioSourceClock", AudioSourceClock);
        v.Field("_isPlayingPhone", _isPlayingPhone);
        v.Method("Pause", &AudioPooler::Pause);
        v.Method("ExitPause", &AudioPooler::ExitPause);
        v.Method("StartStep", &AudioPooler::StartStep);
        v.Method("StopStep", &AudioPooler::StopStep);
        v.Method("WrongPlay", &AudioPooler::WrongPlay);
        v.Method("TruthPlay", &AudioPooler::TruthPlay);
        v.Method("TreatPlay", &AudioPooler::TreatPlay);
        v.Method("TickPlay", &AudioPooler::TickPlay);
        v.Method("PlayRandomTrek", &AudioPooler::PlayRandomTrek);
    }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void ClickPlay();
    void ScannerPlay();
    void BobbleheadPlay();
    void SetVolume();
    void InitButton();
    void DelayCall(float delayTime, std::function<void()> action);

    engine::DelayHandle _currentDelayCall;
    bool _isPlayingPhone = false;
};
