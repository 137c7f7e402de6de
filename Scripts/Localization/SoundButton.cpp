/*
 * Joins a button to the bootstrap's sound switch: a click calls the switch directly, and its
 * ChangeSound notification comes back here to swap the picture.
 */
#include "Scripts/Localization/SoundButton.h"

#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

void SoundButton::OnFirstFrame() {
    // Set before the bootstrap check, so that the picture is right even when the method returns
    // early; no bootstrap counts as sound on.
    ChangeIsdSound();
    Initer* initer = scene::Bootstrap();
    if (!initer) return;
    // The click goes straight to the switch; it is dropped with the button.
    if (engine::Button* button = _button.Get()) button->Clicked.Subscribe(initer, &Initer::ChangeIsSound);
    initer->ChangeSound.Subscribe(this, &SoundButton::ChangeIsdSound);
    _subscribed = true;
}

void SoundButton::OnDestroy() {
    if (_subscribed)
        if (Initer* initer = scene::Bootstrap())
            initer->ChangeSound.Unsubscribe(this, &SoundButton::ChangeIsdSound);
}

void SoundButton::ChangeIsdSound() {
    const Initer* initer = scene::Bootstrap();
    const bool on = !initer || initer->IsSound();
    if (engine::Image* view = _view.Get()) view->Picture = on ? _onSprite : _offSprite;
}
