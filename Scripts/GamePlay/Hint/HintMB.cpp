#include "Scripts/GamePlay/Hint/HintMB.h"

#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"

void HintMB::OnFirstFrame() {
    if (engine::Button* button = Button.Get()) Listen(button->Clicked, &HintMB::Toggle);
}

// The flag follows the tap, not the end of the slide, so a tap mid-slide turns the card back.
void HintMB::Toggle() {
    if (_isOpen)
        Close();
    else
        Open();
}

void HintMB::Open() {
    SlideTo(OpenRect.Get());
    _isOpen = true;
}

void HintMB::Close() {
    SlideTo(CloseRect.Get());
    _isOpen = false;
}

// Killed rather than completed: the new slide starts from wherever the card has got to. The
// place is read now, so a marker that moves later does not bend a slide already under way.
void HintMB::SlideTo(const engine::Rect* place) {
    engine::TweenSystem& tweens = engine::Tweens();
    tweens.Kill(_sequence);
    _sequence = tweens.Sequence(*this);
    engine::Rect* rect = Rect.Get();
    if (!rect || !place) return;
    tweens.Insert(_sequence, 0, engine::MoveTo(*rect, place->WorldPosition(), Duration).SetCurve(MoveCurve));
    tweens.Insert(_sequence, 0, engine::SizeTo(*rect, place->Size, Duration).SetCurve(MoveCurve));
}
