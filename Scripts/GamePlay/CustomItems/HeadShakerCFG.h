#pragma once
// A bobble-head variant: the head picture (Sprite) and the body it sits on.

#include "Engine/Core/Content.h"
#include "Engine/Render/Picture.h"
#include "Scripts/GamePlay/CustomItems/Item.h"

struct HeadShakerCFG : Item {
    engine::Asset<engine::Picture> Body;

    template <class V>
    void Reflect(V& v) {
        Item::Reflect(v);
        v.Field("Body", Body);
    }
};

// Reads bobble-head variants from content files (Content/Items/Headshakers/*.json).
void RegisterHeadShakerLoader(engine::Content& content);
