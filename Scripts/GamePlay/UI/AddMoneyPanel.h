#pragma once
// A fixed sum of money for a rewarded advertisement, offered from a button of the game screen.
// While open the game world stands still.

#include "Engine/Core/Component.h"
#include "Engine/Core/TimeHold.h"
#include "Engine/UI/Button.h"

class AddMoneyPanel : public engine::Component {
public:
    engine::Ref<engine::Button> AddMoneyButton;
    int Reward = 25;

    void Click();
    // Reward of the advertisement; not saved here, it goes with the next save of the money.
    void AddMoney();

    template <class V>
    void Reflect(V& v) {
        v.Field("AddMoneyButton", AddMoneyButton);
        v.Field("Reward", Reward);
        v.Method("Click", &AddMoneyPanel::Click);
        v.Method("AddMoney", &AddMoneyPanel::AddMoney);
    }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;

private:
    engine::TimeHold _pause;
};
