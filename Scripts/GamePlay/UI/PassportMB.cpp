#include "Scripts/GamePlay/UI/PassportMB.h"

#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Scene.h"

void PassportMB::OnCreate() {
    if (PassportButtonMB* small = passportButtonMB.Get())
        if (engine::Button* button = small->Button.Get()) Listen(button->Clicked, &PassportMB::Open);
    if (engine::Button* button = Button.Get()) Listen(button->Clicked, &PassportMB::Close);
}

// The passport is the guest's at the window: with nobody there (a character speaking, a guest
// on the way, no night) it holds no one to show.
void PassportMB::Open() {
    if (const GamePlayController* controller = scene::Controller();
        controller && !controller->IsGuestAtWindow())
        return;
    engine::TweenSystem& tweens = engine::Tweens();
    tweens.Kill(_sequence);
    _sequence = tweens.Sequence(*this);
    engine::Group* group = Refs.ViewGroup.Get();
    if (group) tweens.Insert(_sequence, 0, engine::FadeTo(*group, 1, Refs.InvisibleDuration));
    engine::Rect* rect = Rect.Get();
    if (const engine::Rect* open = OpenRect.Get(); rect && open) {
        tweens.Insert(_sequence, 0,
                      engine::MoveTo(*rect, open->WorldPosition(), Duration).SetCurve(MoveCurve));
        tweens.Insert(_sequence, 0, engine::SizeTo(*rect, open->Size, Duration).SetCurve(MoveCurve));
    }
    if (engine::Button* small = SmallButton()) small->Interactable = false;
    if (group) group->CatchesTouches = true;
}

// Shrinks into the small passport while still opaque, and only then fades out; a tap on the
// small passport meanwhile reopens from wherever this has got to.
void PassportMB::Close() {
    engine::TweenSystem& tweens = engine::Tweens();
    tweens.Kill(_sequence);
    _sequence = tweens.Sequence(*this);
    engine::Rect* rect = Rect.Get();
    if (const engine::Rect* home = SmallRect(); rect && home) {
        tweens.Insert(_sequence, 0,
                      engine::MoveTo(*rect, home->WorldPosition(), Duration).SetCurve(MoveCurve));
        // Move and resize start together and last equally long, so the completion of one is enough
        // to start the fade.
        tweens.Insert(_sequence, 0,
                      engine::SizeTo(*rect, home->Size, Duration).SetCurve(MoveCurve).OnComplete([this] {
                          FadeOut();
                      }));
    } else {
        FadeOut();
    }
    // Set as the closing starts, not when it ends; this is what lets a tap reopen the panel during
    // the shrink.
    if (engine::Button* small = SmallButton()) small->Interactable = true;
    if (engine::Group* group = Refs.ViewGroup.Get()) group->CatchesTouches = false;
}

void PassportMB::FadeOut() {
    engine::TweenSystem& tweens = engine::Tweens();
    tweens.Kill(_sequence);
    _sequence = tweens.Sequence(*this);
    engine::Group* group = Refs.ViewGroup.Get();
    // With no group there is nothing to fade, so the panel goes home at once.
    if (!group) {
        SnapToSmall();
        return;
    }
    // The snap waits for zero alpha, so the jump is not seen.
    tweens.Append(_sequence,
                  engine::FadeTo(*group, 0, Refs.InvisibleDuration).OnComplete([this] { SnapToSmall(); }));
}

// The shrink may have been eased off its end or the small passport may have moved meanwhile;
// the next Open must grow from exactly where the small one is.
void PassportMB::SnapToSmall() {
    engine::Rect* rect = Rect.Get();
    const engine::Rect* home = SmallRect();
    if (!rect || !home) return;
    rect->SetWorldPosition(home->WorldPosition());
    rect->Size = home->Size;
}

engine::Button* PassportMB::SmallButton() const {
    PassportButtonMB* small = passportButtonMB.Get();
    return small ? small->Button.Get() : nullptr;
}

const engine::Rect* PassportMB::SmallRect() const {
    PassportButtonMB* small = passportButtonMB.Get();
    return small ? small->Rect.Get() : nullptr;
}
