#pragma once
// The bobble-head slot: a decoration slot whose variants also carry a body picture, shown
// beside the head whenever the variant changes. Pressing the head or the body wobbles the head,
// which then springs back upright.

#include <string>
#include <vector>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/CustomItems/CustomItem.h"
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"

class Headshaker : public CustomItem {
public:
    engine::Ref<engine::Button> HeadButton;
    engine::Ref<engine::Button> BodyButton;
    engine::Ref<engine::Rect> Head;
    engine::Ref<engine::Rect> Body;
    engine::Ref<engine::Image> BodyImage;

    using CustomItem::Init;
    void Init(const std::string& id, const std::vector<engine::Asset<HeadShakerCFG>>& items);
    void SetViewSprite(int index) override;
    // Restarts the wobble from wherever the head is now; a return to upright under way ends there.
    void StartShake();

    template <class V>
    void Reflect(V& v) {
        CustomItem::Reflect(v);
        v.Field("shakeDuration", shakeDuration);
        v.Field("shakeStrength", shakeStrength);
        v.Field("vibrato", vibrato);
        v.Field("random", random);
        v.Field("_resetTime", _resetTime);
        v.Field("HeadButton", HeadButton);
        v.Field("BodyButton", BodyButton);
        v.Field("Head", Head);
        v.Field("Body", Body);
        v.Field("BodyImage", BodyImage);
        v.Field("_bodySprites", _bodySprites);
        v.Method("StartShake", &Headshaker::StartShake);
    }

protected:
    void OnFirstFrame() override;

private:
    void ResetHead();

    float shakeDuration = 1;
    float shakeStrength = 45;
    int vibrato = 25;
    float random = 90;
    float _resetTime = 0.5f;
    std::vector<engine::Asset<HeadShakerCFG>> _bodySprites;
};
