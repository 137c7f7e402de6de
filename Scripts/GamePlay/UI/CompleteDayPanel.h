#pragma once
// The end of a night won: its counters and earnings; on to the shop, or double the earnings
// for a rewarded advertisement first.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Statistics.h"
#include "Scripts/Localization/Language.h"

class CompleteDayPanel : public engine::Component {
public:
    engine::Ref<engine::Button> NextDayButton;
    engine::Ref<engine::Button> NextDayButtonX2;
    engine::Ref<engine::Text> ViewText;
    engine::Ref<engine::Text> InvitedGuests;
    engine::Ref<engine::Text> BanishedGuests;
    engine::Ref<engine::Text> BanishedEnemies;
    engine::Ref<engine::Text> UneatenTreats;
    engine::Ref<engine::Text> EatenTreats;
    engine::Ref<engine::Text> EarnedMoney;
    // Optional lines that make the earned sum add up: the night's takings apart from the event
    // and before the bullies, the event's money (its line shown only when there was any), and
    // what the bullies took.
    engine::Ref<engine::Text> NightTakings;
    engine::Ref<engine::Text> EventMoney;
    engine::Ref<engine::Object> EventLine;
    engine::Ref<engine::Text> BulliesTook;

    // Called by the controller after it counted the finished night and took the bully's share.
    void SetInfo(const Statistics& statistics);
    // On to the shop.
    void ClickAction();
    void ClickActionX2();
    // Reward of the doubling advertisement: the night's earnings once more (25 after a loss).
    void AddMoney();

    // The title for night `day` (from 1) in `language`: the Russian text, else the English one.
    static std::string Title(int day, Language language);

    template <class V>
    void Reflect(V& v) {
        v.Field("NextDayButton", NextDayButton);
        v.Field("NextDayButtonX2", NextDayButtonX2);
        v.Field("ViewText", ViewText);
        v.Field("InvitedGuests", InvitedGuests);
        v.Field("BanishedGuests", BanishedGuests);
        v.Field("BanishedEnemies", BanishedEnemies);
        v.Field("UneatenTreats", UneatenTreats);
        v.Field("EatenTreats", EatenTreats);
        v.Field("EarnedMoney", EarnedMoney);
        v.Field("NightTakings", NightTakings);
        v.Field("EventMoney", EventMoney);
        v.Field("EventLine", EventLine);
        v.Field("BulliesTook", BulliesTook);
        v.Field("_earnings", _earnings);
        v.Method("SetInfo", &CompleteDayPanel::SetInfo);
        v.Method("ClickAction", &CompleteDayPanel::ClickAction);
        v.Method("ClickActionX2", &CompleteDayPanel::ClickActionX2);
        v.Method("AddMoney", &CompleteDayPanel::AddMoney);
    }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;

private:
    // The night's result before the bully's share.
    int _earnings = -1;
};
