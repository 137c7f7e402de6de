/*
 * Plays the menu's music and button clicks through two separate sources, so a click never
 * interrupts the music. The sound switch changes only their volumes.
 */
#include "Scripts/MenuAudioPooller.h"

#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

void MenuAudioPooller::OnFirstFrame() {
    for (const auto& button : Buttons)
        if (engine::Button* b = button.Get()) Listen(b->Clicked, &MenuAudioPooller::ClickPlay);
    // The volume is set before the music starts, so a menu opened with the sound off stays silent
    // from the beginning.
    SetVolume();
    if (Initer* initer = scene::Bootstrap()) Listen(initer->ChangeSound, &MenuAudioPooller::SetVolume);
    if (engine::AudioSource* music = AudioSourceMusic.Get()) {
        music->SetClip(Music);
        music->Play();
    }
}

void MenuAudioPooller::ClickPlay() {
    engine::AudioSource* source = AudioSource.Get();
    if (!source) return;
    // A quick second press cuts the running click short and starts it again.
    source->Stop();
    source->SetClip(Click);
    source->Play();
}

void MenuAudioPooller::SetVolume() {
    const Initer* initer = scene::Bootstrap();
    // Without a bootstrap (the menu opened on its own) the sound counts as on, as at launch.
    const bool on = !initer || initer->IsSound();
    if (engine::AudioSource* source = AudioSource.Get()) source->SetVolume(on ? 1.0f : 0.0f);
    if (engine::AudioSource* music = AudioSourceMusic.Get()) music->SetVolume(on ? 0.1f : 0.0f);
}
