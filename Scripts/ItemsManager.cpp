/*
 * Runs the decoration shop's two phases over seven slots, any of which may be left unwired. On
 * creation each slot present is given its key and the variant list it browses. ShowBuy and HideBuy
 * then mirror each other over the same four lists of buttons and objects, and HideBuy also settles
 * what was left on show and saves. NextDay leaves the phase alone and only passes the request on
 * to the night controller.
 */
#include "Scripts/ItemsManager.h"

#include "Engine/Core/Log.h"
#include "Scripts/Ads/AdController.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/ItemsID.h"
#include "Scripts/Scene.h"

void ItemsManager::OnCreate() {
    if (engine::Button* next = NextDayButton.Get()) Listen(next->Clicked, &ItemsManager::NextDay);
    if (CustomItem* slot = BannerItem1.Get()) slot->Init(ItemsID::BannerItem1, Banners);
    if (CustomItem* slot = BannerItem2.Get()) slot->Init(ItemsID::BannerItem2, Banners);
    if (CustomItem* slot = BackgroundItem.Get()) slot->Init(ItemsID::BackgroundItem, Backgrounds);
    if (CustomItem* slot = WindowItem.Get()) slot->Init(ItemsID::WindowItem, Windows);
    if (CustomItem* slot = SpeakerItem.Get()) slot->Init(ItemsID::SpeakerItem, Speakers);
    if (CustomItem* slot = SwingingItem.Get()) slot->Init(ItemsID::SwingingItem, SwingingItems);
    if (Headshaker* slot = HeadshakerItem.Get()) slot->Init(ItemsID::HeadshakerItem, Headshakers);
}

// The headshaker joins the array as a plain CustomItem, so one loop serves all the slots; each
// loop has to skip the null entries.
std::array<CustomItem*, 7> ItemsManager::Slots() const {
    return {BannerItem1.Get(), BannerItem2.Get(),  BackgroundItem.Get(), WindowItem.Get(),
            SpeakerItem.Get(), SwingingItem.Get(), HeadshakerItem.Get()};
}

void ItemsManager::NextDay() {
    if (AdController* ads = scene::Ads()) ads->ShowInterstitial();
    engine::Log("полноразмерная реклама");
    if (GamePlayController* controller = scene::Controller()) controller->NextDay();
}

void ItemsManager::ShowBuy() {
    for (CustomItem* slot : Slots())
        if (slot) slot->ShowButtons();
    for (const auto& button : ButtonsShow)
        if (button) button->GetObject().SetActive(true);
    for (const auto& button : ButtonsHide)
        if (button) button->SetEnabled(false);
    for (const auto& object : ObjectsShow)
        if (object) object->SetActive(true);
    // Hiding comes last, so an object listed in both ObjectsShow and ObjectsHide ends up inactive;
    // HideBuy also deactivates last.
    for (const auto& object : ObjectsHide)
        if (object) object->SetActive(false);
}

void ItemsManager::HideBuy() {
    for (CustomItem* slot : Slots())
        if (slot) slot->HideButtons();
    for (const auto& button : ButtonsShow)
        if (button) button->GetObject().SetActive(false);
    for (const auto& button : ButtonsHide)
        if (button) button->SetEnabled(true);
    for (const auto& object : ObjectsHide)
        if (object) object->SetActive(true);
    for (const auto& object : ObjectsShow)
        if (object) object->SetActive(false);
    // What is on show becomes the stored choice only if the player owns it; a variant merely
    // looked at goes back to the stored one.
    for (CustomItem* slot : Slots()) {
        if (!slot) continue;
        // Index 0 needs no purchase. With variant 3 on show, a bought one sets SaveIndex to 3,
        // while an unbought one leaves the record as it was.
        if (slot->CurrentIndex() == 0 || slot->CheckCurrentIitemPurchased()) {
            if (Shop::Item* record = CustomItem::SavedRecord(slot->ID))
                record->SaveIndex = slot->CurrentIndex();
        } else {
            slot->Init();
        }
    }
    // Saved once, after the loop has settled every slot.
    scene::Save();
}
