/*
 * Lets one button select one language and keeps its look in step with the current one. A press
 * only tells the bootstrap; the frame and, for closable buttons, the visibility follow from the
 * notification it raises, so the buttons of other languages update by the same path.
 */
#include "Scripts/Localization/LocalizationButton.h"

#include "Engine/Core/Object.h"
#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

void LocalizationButton::OnFirstFrame() {
    if (engine::Button* button = _languageButton.Get())
        button->Clicked.Subscribe(this, &LocalizationButton::ChangeLanguage);
    Initer* initer = scene::Bootstrap();
    if (!initer) return;
    initer->ChangeLanguageAction.Subscribe(this, &LocalizationButton::SetFrameVisible);
    _subscribed = true;
    if (_isCanClosed) {
        // Stays subscribed while hidden, so it shows again once another language is current.
        initer->ChangeLanguageAction.Subscribe(this, &LocalizationButton::TrySetVisible);
        // The notification reports later changes only, so the present language is applied by hand,
        // here and for the frame below.
        TrySetVisible(initer->CurrentLanguage());
    }
    SetFrameVisible(initer->CurrentLanguage());
}

void LocalizationButton::OnDestroy() {
    if (engine::Button* button = _languageButton.Get())
        button->Clicked.Unsubscribe(this, &LocalizationButton::ChangeLanguage);
    // False when no bootstrap was found on the first frame, or when that frame never came.
    if (!_subscribed) return;
    Initer* initer = scene::Bootstrap();
    if (!initer) return;
    initer->ChangeLanguageAction.Unsubscribe(this, &LocalizationButton::SetFrameVisible);
    // Tests the same flag as OnFirstFrame, so _isCanClosed must not change in between.
    if (_isCanClosed) initer->ChangeLanguageAction.Unsubscribe(this, &LocalizationButton::TrySetVisible);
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
