/*
 * Turns a press into a language change on the bootstrap and lets the resulting notification update
 * the button's own look. The press handler therefore never touches the frame: any change, from
 * this button or elsewhere, takes the same path.
 */
#include "Scripts/Localization/LocalizationButton.h"

#include "Engine/Core/Object.h"
#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

void LocalizationButton::OnFirstFrame() {
    if (engine::Button* button = _languageButton.Get())
        Listen(button->Clicked, &LocalizationButton::ChangeLanguage);
    Initer* initer = scene::Bootstrap();
    if (!initer) return;
    Listen(initer->ChangeLanguageAction, &LocalizationButton::SetFrameVisible);
    if (_isCanClosed) {
        // Keeps listening while hidden, so it shows again once another language is current.
        Listen(initer->ChangeLanguageAction, &LocalizationButton::TrySetVisible);
        TrySetVisible(initer->CurrentLanguage());
    }
    // The notification reports only later changes, so the state at start-up has to be applied by
    // hand.
    SetFrameVisible(initer->CurrentLanguage());
}

void LocalizationButton::ChangeLanguage() {
    if (Initer* initer = scene::Bootstrap()) initer->ChangeLanguage(_language);
}

void LocalizationButton::SetFrameVisible(Language language) {
    if (engine::Image* frame = _frame.Get()) frame->SetEnabled(language == _language);
}

void LocalizationButton::TrySetVisible(Language language) {
    GetObject().SetActive(language != _language);
}
