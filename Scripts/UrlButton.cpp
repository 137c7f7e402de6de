#include "Scripts/UrlButton.h"

#include "Engine/Device/Device.h"

void UrlButton::OnFirstFrame() {
    if (engine::Button* b = _button.Get()) Listen(b->Clicked, &UrlButton::OpenUrl);
}

void UrlButton::OpenUrl() {
    // Failures are already in the log; the menu has nothing to do about them.
    (void)engine::Device::OpenWebAddress(_url);
}
