/*
 * Resolves the game scene's parts through EntryPoint and the services through Initer, looking them
 * up again on each call, so no pointer is kept here across scene loads. The saving calls settle
 * the stored gold first and then go through Save, which writes the tree as it stands.
 */
#include "Scripts/Scene.h"

#include "Scripts/Ads/AdController.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/Limits.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"

namespace scene {

EntryPoint* Entry() {
    return EntryPoint::Instance.Get();
}

EntryPoint::Ref* Refs() {
    EntryPoint* entry = Entry();
    return entry ? &entry->Refs : nullptr;
}

GamePlayController* Controller() {
    return Get(&EntryPoint::Ref::GamePlayController);
}
WalletMB* Wallet() {
    return Get(&EntryPoint::Ref::Wallet);
}
AudioPooler* Audio() {
    return Get(&EntryPoint::Ref::AudioPooler);
}

::Progress* Progress() {
    EntryPoint* entry = Entry();
    return entry ? entry->Progress.get() : nullptr;
}

Initer* Bootstrap() {
    return Initer::Instance.Get();
}

const AccessOptions& Access() {
    // Static, because the returned reference must outlive the call.
    static const AccessOptions defaults;
    Initer* initer = Bootstrap();
    return initer && initer->Access ? initer->Access->Options() : defaults;
}

AdController* Ads() {
    Initer* initer = Bootstrap();
    return initer ? initer->AdController() : nullptr;
}

void Save() {
    EntryPoint* entry = Entry();
    if (entry && entry->SaveLoad) entry->SaveLoad->SaveProgress();
}

void ShowRewardedAd(std::function<void()> reward) {
    if (AdController* ads = Ads()) ads->ShowRewarded(std::move(reward));
}

void SaveWallet() {
    ::Progress* progress = Progress();
    WalletMB* wallet = Wallet();
    if (progress && wallet) progress->Session.Gold = wallet->Value();
    Save();
}

void SavePurchase(int price) {
    ::Progress* progress = Progress();
    const GamePlayController* controller = Controller();
    if (!progress || !controller || !controller->HasUnsavedNight()) return SaveWallet();
    int& gold = progress->Session.Gold;
    // With 100 stored and 50 earned tonight, a purchase for 30 stores 70, while the wallet shows
    // 120. The subtraction saturates and the result is clamped again, so an extreme price cannot
    // wrap the gold.
    gold = limits::Money(engine::SaturatingSub(limits::Money(gold), price));
    Save();
}

}  // namespace scene
