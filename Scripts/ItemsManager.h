#pragma once
// The decoration shop between nights: switches the shop phase on and off for the night
// controller and the night result panel, starts the next night from its own button, and wires
// the seven decoration slots to their stored records and variant lists.

#include <array>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Scripts/GamePlay/CustomItems/CustomItem.h"
#include "Scripts/GamePlay/CustomItems/HeadShakerCFG.h"
#include "Scripts/GamePlay/CustomItems/Headshaker.h"
#include "Scripts/GamePlay/CustomItems/Item.h"
#include "Scripts/Localization/Translation.h"

class ItemsManager : public engine::Component {
public:
    // The buy button's label for a variant paid by an advertisement, and when money is short.
    std::vector<Translation> BuyText;
    std::vector<Translation> ScarcityText;
    // Both banner slots browse Banners.
    std::vector<engine::Asset<Item>> Banners;
    std::vector<engine::Asset<Item>> Backgrounds;
    std::vector<engine::Asset<Item>> Windows;
    std::vector<engine::Asset<Item>> Speakers;
    std::vector<engine::Asset<Item>> SwingingItems;
    std::vector<engine::Asset<HeadShakerCFG>> Headshakers;
    engine::Ref<CustomItem> BannerItem1;
    engine::Ref<CustomItem> BannerItem2;
    engine::Ref<CustomItem> BackgroundItem;
    engine::Ref<CustomItem> WindowItem;
    engine::Ref<CustomItem> SpeakerItem;
    engine::Ref<CustomItem> SwingingItem;
    engine::Ref<Headshaker> HeadshakerItem;
    // Shown in the shop phase, hidden during a night.
    std::vector<engine::Ref<engine::Button>> ButtonsShow;
    // Still drawn in the shop phase but deaf to presses; live again during a night.
    std::vector<engine::Ref<engine::Button>> ButtonsHide;
    std::vector<engine::Ref<engine::Object>> ObjectsShow;
    std::vector<engine::Ref<engine::Object>> ObjectsHide;
    engine::Ref<engine::Button> NextDayButton;

    void ShowBuy();
    // Leaves the shop phase and stores the slots' choices.
    void HideBuy();
    // The next-night button: a full-screen advertisement, and the night starts without waiting
    // for it.
    void NextDay();

    template <class V>
    void Reflect(V& v) {
        v.Field("BuyText", BuyText);
        v.Field("ScarcityText", ScarcityText);
        v.Field("Banners", Banners);
        v.Field("Backgrounds", Backgrounds);
        v.Field("Windows", Windows);
        v.Field("Speakers", Speakers);
        v.Field("SwingingItems", SwingingItems);
        v.Field("Headshakers", Headshakers);
        v.Field("BannerItem1", BannerItem1);
        v.Field("BannerItem2", BannerItem2);
        v.Field("BackgroundItem", BackgroundItem);
        v.Field("WindowItem", WindowItem);
        v.Field("SpeakerItem", SpeakerItem);
        v.Field("SwingingItem", SwingingItem);
        v.Field("HeadshakerItem", HeadshakerItem);
        v.Field("ButtonsShow", ButtonsShow);
        v.Field("ButtonsHide", ButtonsHide);
        v.Field("ObjectsShow", ObjectsShow);
        v.Field("ObjectsHide", ObjectsHide);
        v.Field("NextDayButton", NextDayButton);
        v.Method("ShowBuy", &ItemsManager::ShowBuy);
        v.Method("HideBuy", &ItemsManager::HideBuy);
        v.Method("NextDay", &ItemsManager::NextDay);
    }

protected:
    void OnCreate() override;

private:
    // The slots in key order (ItemsID::All); absent ones are null.
    std::array<CustomItem*, 7> Slots() const;
};
