#include "Scripts/GamePlay/Hint/HintMB.h"

#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/Saves/AccessOptions.h"
#include "Scripts/Scene.h"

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

void HintMB::OnDeactivate() {
    _hold.Release();
}

// The hold is taken once the slide is over, since the slide itself runs on game time; until
// then the clock runs and the shade already keeps the desk out of reach.
void HintMB::Open() {
    SlideTo(OpenRect.Get());
    _isOpen = true;
    if (scene::Access().pace != Pace::Relaxed) return;
    ShowShade(true);
    engine::Tweens().InsertCallback(_sequence, Duration, [this] {
        if (_isOpen) _hold.Take();
    });
}

void HintMB::Close() {
    _hold.Release();
    ShowShade(false);
    SlideTo(CloseRect.Get());
    _isOpen = false;
}

void HintMB::ShowShade(bool shown) {
    if (engine::Object* shade = Shade.Get()) shade->SetActive(shown);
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
