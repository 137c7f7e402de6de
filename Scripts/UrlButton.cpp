#include "Scripts/UrlButton.h"

#include "Engine/Device/Device.h"

void UrlButton::OnFirstFrame() {
    if (engine::Button* b = _button.Get()) b->Clicked.Subscribe(this, &UrlButton::OpenUrl);
}

void UrlButton::OnDestroy() {
    if (engine::Button* b = _button.Get()) b->Clicked.Unsubscribe(this, &UrlButton::OpenUrl);
}

void UrlButton::OpenUrl() {
    // Failures are already in the log; the menu has nothing to do about them.
    (void)engine::Device::OpenWebAddress(_url);
}
