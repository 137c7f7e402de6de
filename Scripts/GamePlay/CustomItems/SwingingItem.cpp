/*
 * Keeps the decoration swaying by chaining rotations: a finished swing starts the next one toward
 * the other side, and a press replaces the swing with a shake whose end starts the chain again.
 * StartSwing and Click both kill the rectangle's animations first, so a press never leaves two
 * chains running.
 */
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"

#include "Engine/Tween/Tween.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/CustomItems/DecorationShake.h"

namespace {

// The rectangle may outlive the decoration: the next swing is asked of it only while it exists.
auto SwingOn(SwingingItem* item) {
    return [self = engine::Ref<SwingingItem>(item)] {
        if (SwingingItem* alive = self.Get()) alive->StartSwing();
    };
}

}  // namespace

void SwingingItem::OnFirstFrame() {
    StartSwing();
    if (engine::Button* button = ButtonView.Get()) Listen(button->Clicked, &SwingingItem::Click);
}

void SwingingItem::OnDestroy() {
    if (engine::Rect* rect = Rect.Get())
        if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillTarget(*rect);
}

void SwingingItem::StartSwing() {
    engine::Rect* rect = Rect.Get();
    if (!rect) return;
    engine::Tweens().KillTarget(*rect);
    // Flipped before use: with the default 25 the first swing goes to -25, the next to 25.
    MaxOffsetZ = -MaxOffsetZ;
    engine::RotateTo(*rect, {0, 0, MaxOffsetZ}, Duration)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(SwingOn(this));
}

void SwingingItem::Click() {
    engine::Rect* rect = Rect.Get();
    if (!rect) return;
    engine::Tweens().KillTarget(*rect);
    const engine::ShakeSettings shake = DecorationShake(shakeDuration, shakeStrength, vibrato, random);
    engine::ShakeRotation(*rect, shake).OnComplete(SwingOn(this));
}
