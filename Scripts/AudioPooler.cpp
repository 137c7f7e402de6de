/*
 * Prepares the audio sources on the first frame, then turns button clicks, the controller's
 * verdicts and direct calls into sounds, mostly through PlayOn, which restarts a source with a new
 * clip. The phone works differently: PlayRandomTrek starts a track and schedules a second call to
 * itself, which ends it. _isPlayingPhone tells that method whether to start or stop, and
 * _currentDelayCall holds the scheduled call so that a manual stop, deactivation or destruction
 * can cancel it. Volume is handled apart from playback, in SetVolume.
 */
#include "Scripts/AudioPooler.h"

#include <utility>

#include "Engine/Core/World.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/CustomItems/Headshaker.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

namespace {

// Stop, set, play: the source starts the new clip from its beginning, cutting off the old one.
// An empty clip leaves the source silent.
void PlayOn(const engine::Ref<engine::AudioSource>& source, const engine::Asset<engine::AudioClip>& clip) {
    engine::AudioSource* s = source.Get();
    if (!s) return;
    s->Stop();
    s->SetClip(clip);
    s->Play();
}

void SetVolumeOf(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (engine::AudioSource* s = source.Get()) s->SetVolume(volume);
}

}  // namespace

void AudioPooler::OnFirstFrame() {
    // The phone and effects sources get no loop setting here and keep the one they come with.
    if (engine::AudioSource* speaker = AudioSourceSpeaker.Get()) speaker->SetLoop(false);
    if (engine::AudioSource* steps = AudioSourceSteper.Get()) {
        steps->SetLoop(true);
        // StartStep and StopStep only play and pause, so the footsteps' clip has to be set here.
        steps->SetClip(Step);
    }
    if (engine::AudioSource* buttons = AudioSourceButton.Get()) {
        buttons->SetLoop(false);
        buttons->SetClip(Click);
    }
    if (engine::AudioSource* clock = AudioSourceClock.Get()) clock->SetLoop(false);
    InitButton();
    // Applies the switch as it stands now; the subscription below reports only later changes.
    SetVolume();
    if (Initer* initer = scene::Bootstrap()) Listen(initer->ChangeSound, &AudioPooler::SetVolume);
    if (GamePlayController* controller = scene::Controller()) {
        Listen(controller->WrongAction, &AudioPooler::WrongPlay);
        Listen(controller->TruthAction, &AudioPooler::TruthPlay);
    }
}

// Runs once, from OnFirstFrame, so a button put into the record later gets no sound from here.
// Each missing reference is skipped on its own and costs only its own sound.
void AudioPooler::InitButton() {
    EntryPoint::Ref* refs = scene::Refs();
    if (!refs) return;
    auto hook = [this](const engine::Ref<engine::Button>& button, void (AudioPooler::*sound)()) {
        if (engine::Button* b = button.Get()) Listen(b->Clicked, sound);
    };
    hook(refs->EntryButton, &AudioPooler::ClickPlay);
    hook(refs->EndButton, &AudioPooler::ClickPlay);
    for (const auto& button : refs->SoundButtons)
        hook(button, &AudioPooler::ClickPlay);
    if (TreatsPlateMB* plate = refs->TreatsPlate.Get())
        plate->ForEachButton([&](TreatButtonMB& treat) { hook(treat.Button, &AudioPooler::TreatPlay); });
    if (ScannerMB* scanner = refs->Scanner.Get()) {
        hook(scanner->Button, &AudioPooler::ScannerPlay);
        hook(scanner->ScanButton, &AudioPooler::ScannerPlay);
    }
    if (Headshaker* bobble = refs->Headshaker.Get()) {
        hook(bobble->BodyButton, &AudioPooler::BobbleheadPlay);
        hook(bobble->HeadButton, &AudioPooler::BobbleheadPlay);
    }
    // Both passport buttons share the treats' sound; there is no clip field of their own.
    if (PassportButtonMB* small = refs->PasportViewButton.Get()) hook(small->Button, &AudioPooler::TreatPlay);
    if (PassportMB* large = refs->PasportView.Get()) hook(large->Button, &AudioPooler::TreatPlay);
}

// Muting changes only the volume, so no source is stopped and no phone timing is disturbed. With
// sound on and the default fields, the phone gets 0.1, the footsteps 0.5 and the other four 1.
// PhoneVolume and StepVolume are read only here, so changing them at run time shows at the next
// call.
void AudioPooler::SetVolume() {
    const Initer* initer = scene::Bootstrap();
    // Without a bootstrap (a scene opened on its own) the sound counts as on, as at launch.
    const bool on = !initer || initer->IsSound();
    SetVolumeOf(AudioSourcePhone, on ? PhoneVolume : 0);
    SetVolumeOf(AudioSourceSpeaker, on ? 1 : 0);
    SetVolumeOf(AudioSourceSteper, on ? StepVolume : 0);
    SetVolumeOf(AudioSourceButton, on ? 1 : 0);
    SetVolumeOf(AudioSourceFun, on ? 1 : 0);
    SetVolumeOf(AudioSourceClock, on ? 1 : 0);
}

void AudioPooler::OnActivate() {
    if (IsAutoMusicStart) PlayRandomTrek();
}

void AudioPooler::OnDeactivate() {
    engine::CancelDelay(_currentDelayCall);
    _currentDelayCall = {};
}

// The scheduled action captures a bare this, so it is cancelled before the component goes.
void AudioPooler::OnDestroy() {
    engine::CancelDelay(_currentDelayCall);
    _currentDelayCall = {};
}

void AudioPooler::Speak(const engine::Asset<engine::AudioClip>& audioClip) {
    PlayOn(AudioSourceSpeaker, audioClip);
}

void AudioPooler::Pause() {
    if (engine::AudioSource* speaker = AudioSourceSpeaker.Get()) speaker->Pause();
    if (engine::AudioSource* steps = AudioSourceSteper.Get()) steps->Pause();
}

void AudioPooler::ExitPause() {
    if (engine::AudioSource* speaker = AudioSourceSpeaker.Get()) speaker->Play();
    if (engine::AudioSource* steps = AudioSourceSteper.Get()) steps->Play();
}

void AudioPooler::StartStep() {
    if (engine::AudioSource* steps = AudioSourceSteper.Get()) steps->Play();
}

void AudioPooler::StopStep() {
    if (engine::AudioSource* steps = AudioSourceSteper.Get()) steps->Pause();
}

void AudioPooler::ClickPlay() {
    PlayOn(AudioSourceButton, Click);
}
// The scanner, bobblehead, verdict, treat and EffectPlay sounds share one source, so the latest of
// them is the one heard.
void AudioPooler::ScannerPlay() {
    PlayOn(AudioSourceFun, Scanner);
}
void AudioPooler::BobbleheadPlay() {
    PlayOn(AudioSourceFun, Bobblehead);
}
void AudioPooler::WrongPlay() {
    PlayOn(AudioSourceFun, WrongClip);
}
void AudioPooler::EffectPlay(const engine::Asset<engine::AudioClip>& clip) {
    PlayOn(AudioSourceFun, clip);
}
void AudioPooler::TruthPlay() {
    PlayOn(AudioSourceFun, TruthClip);
}
void AudioPooler::TreatPlay() {
    PlayOn(AudioSourceFun, Treat);
}
void AudioPooler::TickPlay() {
    PlayOn(AudioSourceClock, Tick);
}

// A toggle that also serves as its own timer call. With _isPlayingPhone set, it stops the track
// and cancels the pending call, whether the caller was a component or the delay itself; it does
// not go on to another track.
void AudioPooler::PlayRandomTrek() {
    if (_isPlayingPhone) {
        _isPlayingPhone = false;
        if (engine::AudioSource* phone = AudioSourcePhone.Get()) phone->Stop();
        engine::CancelDelay(_currentDelayCall);
        _currentDelayCall = {};
        return;
    }
    // DelayCall overwrites the handle, and a pending call whose handle is lost could no longer be
    // cancelled, so the old one is dropped first.
    engine::CancelDelay(_currentDelayCall);
    _currentDelayCall = {};
    engine::AudioSource* phone = AudioSourcePhone.Get();
    if (phone) phone->Stop();
    // Nothing to play keeps the phone idle, so the next call tries again.
    if (AudioClipsPhone.empty()) return;
    const engine::Asset<engine::AudioClip>& clip =
        AudioClipsPhone[static_cast<size_t>(engine::RandomInt(0, static_cast<int>(AudioClipsPhone.size())))];
    // Without a phone source the delay and the flag below still run, so calls keep alternating
    // between start and stop.
    if (phone) {
        phone->SetClip(clip);
        phone->Play();
    }
    // An empty clip counts as length 0. With the default pause of 0.5, a clip of length 12 is
    // ended after 12.5 and an empty one after 0.5.
    const double length = clip ? clip->Length() : 0;
    DelayCall(static_cast<float>(length) + AudioClipsPhoneDelay, [this] { PlayRandomTrek(); });
    // The scheduled call relies on this flag to take the stopping branch; left false, that call
    // would start another track.
    _isPlayingPhone = true;
}

// An empty action schedules nothing and leaves the current handle as it was.
void AudioPooler::DelayCall(float delayTime, std::function<void()> action) {
    if (!action) return;
    _currentDelayCall = engine::Delay(*this, delayTime, std::move(action));
}
