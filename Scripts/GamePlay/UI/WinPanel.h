#pragma once
// After the last night of a run: that night's money as the end-of-night panel shows it, then a
// new run, or the main menu.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Statistics.h"

class WinPanel : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Button> MenuButton;
    // Optional lines of the last night's money; the event's line shows only when there was any.
    engine::Ref<engine::Text> NightTakings;
    engine::Ref<engine::Text> EventMoney;
    engine::Ref<engine::Object> EventLine;
    engine::Ref<engine::Text> BulliesTook;
    engine::Ref<engine::Text> EarnedMoney;

    // Called by the controller after the bullies took their share of the last night.
    void SetInfo(const Statistics& statistics);

    // A new run from the first night, in this scene.
    void ClickAction();
    // A new run, then the main menu.
    void MainMenuAction();

    template <class V>
    void Reflect(V& v) {
        v.Field("Button", Button);
        v.Field("MenuButton", MenuButton);
        v.Field("NightTakings", NightTakings);
        v.Field("EventMoney", EventMoney);
        v.Field("EventLine", EventLine);
        v.Field("BulliesTook", BulliesTook);
        v.Field("EarnedMoney", EarnedMoney);
        v.Method("SetInfo", &WinPanel::SetInfo);
        v.Method("ClickAction", &WinPanel::ClickAction);
        v.Method("MainMenuAction", &WinPanel::MainMenuAction);
    }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
};
