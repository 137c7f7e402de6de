#include "Scripts/Localization/SoundButton.h"

#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

void SoundButton::OnFirstFrame() {
    ChangeIsdSound();
    Initer* initer = scene::Bootstrap();
    if (!initer) return;
    // The click goes straight to the switch, for as long as this button is there.
    if (engine::Button* button = _button.Get())
        _switching = button->Clicked.Connect(initer, &Initer::ChangeIsSound);
    Listen(initer->ChangeSound, &SoundButton::ChangeIsdSound);
}

void SoundButton::ChangeIsdSound() {
    const Initer* initer = scene::Bootstrap();
    const bool on = !initer || initer->IsSound();
    if (engine::Image* view = _view.Get()) view->Picture = on ? _onSprite : _offSprite;
}
