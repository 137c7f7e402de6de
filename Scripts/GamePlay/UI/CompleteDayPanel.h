#pragma once
// The end of a night won: its counters and earnings; on to the shop, or double the earnings
// for a rewarded advertisement first.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Scripts/GamePlay/Statistics.h"

class CompleteDayPanel : public engine::Component {
public:
    engine::Ref<engine::Button> NextDayButton;

    void SetInfo(const Statistics& statistics);

    template <class V>
    void Reflect(V& v) {
        v.Field("NextDayButton", NextDayButton);
    }
};
