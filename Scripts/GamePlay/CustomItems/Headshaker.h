#pragma once
// The bobble-head slot: a decoration slot whose variants also carry a body picture, shown
// beside the head whenever the variant changes.
// FIXME: the head's shake on a press comes with the animated decorations.

#include <string>
#include <vector>

#include "Engine/UI/Image.h"
#include "Scripts/GamePlay/CustomItems/CustomItem.h"
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"

class Headshaker : public CustomItem {
public:
    engine::Ref<engine::Image> BodyImage;

    using CustomItem::Init;
    void Init(const std::string& id, const std::vector<engine::Asset<HeadShakerCFG>>& items);
    void SetViewSprite(int index) override;

    template <class V>
    void Reflect(V& v) {
        CustomItem::Reflect(v);
        v.Field("BodyImage", BodyImage);
        v.Field("_bodySprites", _bodySprites);
    }

private:
    std::vector<engine::Asset<HeadShakerCFG>> _bodySprites;
};
