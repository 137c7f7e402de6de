/*
 * Extends the shop slot with a body picture under the head and a wobble when either is pressed.
 * The base class keeps browsing and buying, and reaches the body through the overridden
 * SetViewSprite. A press runs StartShake, whose end calls ResetHead to bring the head upright.
 */
#include "Scripts/GamePlay/CustomItems/Headshaker.h"

#include "Engine/Tween/Tween.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/CustomItems/DecorationShake.h"

void Headshaker::Init(const std::string& id, const std::vector<engine::Asset<HeadShakerCFG>>& items) {
    // The bodies first: the slot's own set-up already shows the chosen variant through
    // SetViewSprite, and that draws both pictures.
    _bodySprites = items;
    std::vector<engine::Asset<Item>> heads;
    heads.reserve(items.size());
    // The base slot takes plain Item assets. The cast shares ownership of the same object, copying
    // no data, and the path goes along with it.
    for (const auto& item : items)
        heads.emplace_back(std::static_pointer_cast<const Item>(item.Shared()), item.Path());
    CustomItem::Init(id, heads);
}

void Headshaker::SetViewSprite(int index) {
    CustomItem::SetViewSprite(index);
    // Checked again because the base call returns nothing and tests against Sprites, a separate
    // list.
    if (index < 0 || index >= static_cast<int>(_bodySprites.size())) return;
    if (engine::Image* body = BodyImage.Get()) {
        const auto& variant = _bodySprites[static_cast<size_t>(index)];
        body->Picture = variant ? variant->Body : engine::Asset<engine::Picture>();
    }
}

void Headshaker::OnFirstFrame() {
    if (engine::Button* head = HeadButton.Get()) Listen(head->Clicked, &Headshaker::StartShake);
    if (engine::Button* body = BodyButton.Get()) Listen(body->Clicked, &Headshaker::StartShake);
}

void Headshaker::StartShake() {
    engine::Rect* head = Head.Get();
    if (!head) return;
    engine::TweenSystem& tweens = engine::Tweens();
    // Stops a shake or return still under way, so that quick presses do not leave two tweens
    // turning the same head.
    tweens.KillTarget(*head);
    const engine::ShakeSettings shake = DecorationShake(shakeDuration, shakeStrength, vibrato, random);
    // The head may outlive its slot: the return is asked of the slot only while it exists.
    engine::ShakeRotation(*head, shake)
        .SetEase(engine::Ease::InOutBounce)
        .OnComplete([self = engine::Ref<Headshaker>(this)] {
            if (Headshaker* alive = self.Get()) alive->ResetHead();
        });
}

void Headshaker::ResetHead() {
    if (engine::Rect* head = Head.Get())
        engine::RotateTo(*head, {0, 0, 0}, _resetTime).SetEase(engine::Ease::OutElastic);
}
