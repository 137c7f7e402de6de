/*
 * Fills the end-of-night panel from the night's statistics and handles the two ways out of it.
 * SetInfo writes the figures and keeps the night's result in `_earnings`; the plain button then
 * leaves with the wallet's sum unchanged, while the doubling button goes through a rewarded
 * advertisement to AddMoney, which adds the result once more and saves. Both ways open the shop,
 * switch the next-day button off and hide the panel, so SetInfo has to prepare it again for each
 * night.
 */
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/UI/NightSum.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Localization/LocalizationText.h"
#include "Scripts/Scene.h"

namespace {

// A night that lost money still pays this much when doubled.
constexpr int kLossConsolation = 25;

void Write(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* text = label.Get()) text->Value = std::to_string(value);
}

// What the bullies took at the end of the night the controller has just counted.
int BullyShare() {
    // The share grows with the day: a BullyMoney of 5 on day 3 gives 15. Without a controller it
    // is 0.
    const GamePlayController* controller = scene::Controller();
    return controller ? engine::SaturatingMul(controller->Settings().BullyMoney, controller->CurrentDay())
                      : 0;
}

void OpenShop() {
    if (ItemsManager* shop = scene::Get(&EntryPoint::Ref::ItemsManager)) shop->ShowBuy();
}

}  // namespace

void CompleteDayPanel::SetInfo(const Statistics& statistics) {
    // Both ways out switch this button off; without this line it would stay dead from the second
    // night on.
    if (engine::Button* next = NextDayButton.Get()) next->Interactable = true;
    const GamePlayController* controller = scene::Controller();
    const int day = controller ? controller->CurrentDay() : 0;
    if (engine::Text* title = ViewText.Get()) {
        std::vector<Translation> titles;
        for (Language language : {Language::English, Language::Russian, Language::Spanish,
                                  Language::Portuguese, Language::German})
            titles.push_back({language, Title(day, language)});
        // With its localized-text widget the title follows a change of language too.
        if (auto* localized = title->GetObject().GetComponent<LocalizationText>())
            localized->SetLocalization(std::move(titles));
        else
            title->Value = Tool::InCurrentLanguage(titles);
    }
    Write(InvitedGuests, statistics.InvitedGuests);
    Write(BanishedGuests, statistics.BanishedGuests);
    Write(BanishedEnemies, statistics.BanishedEnemies);
    Write(UneatenTreats, statistics.UneatenTreats);
    Write(EatenTreats, statistics.EatenTreats);
    // Holds the result with the bullies' share added back: from 100 to 130 with a share of 10
    // gives 40. The saturating calls keep extreme sums from overflowing.
    _earnings = engine::SaturatingAdd(engine::SaturatingSub(statistics.EndMoney, statistics.StartMoney),
                                      BullyShare());
    WriteNightSum(
        {NightTakings.Get(), EventMoney.Get(), EventLine.Get(), BulliesTook.Get(), EarnedMoney.Get()},
        statistics);
}

std::string CompleteDayPanel::Title(int day, Language language) {
    const std::string n = std::to_string(day);
    switch (language) {
        case Language::Russian:
            return "День " + n + " окончен";
        case Language::Spanish:
            return "Noche " + n + " terminada";
        case Language::Portuguese:
            return "Fim da noite " + n;
        case Language::German:
            return "Nacht " + n + " vorbei";
        // English also serves any language that has no case of its own.
        default:
            return "Night " + n + " is over";
    }
}

// Bound once: the panel is shown again every night.
void CompleteDayPanel::OnFirstFrame() {
    if (engine::Button* next = NextDayButton.Get()) Listen(next->Clicked, &CompleteDayPanel::ClickAction);
    if (engine::Button* twice = NextDayButtonX2.Get())
        Listen(twice->Clicked, &CompleteDayPanel::ClickActionX2);
}

// Everything of the night in flight stops where it is, the wallet's count included: the label catches up with
// the bully's share only when the panel is left.
void CompleteDayPanel::OnActivate() {
    if (AudioPooler* audio = scene::Audio()) audio->TruthPlay();
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillScene();
}

void CompleteDayPanel::ClickAction() {
    OpenShop();
    // Nothing is paid here: the wallet is given its own value, to bring the label up to date.
    if (WalletMB* wallet = scene::Wallet()) wallet->ChangeTextToValue(wallet->Value());
    if (engine::Button* next = NextDayButton.Get()) next->Interactable = false;
    GetObject().SetActive(false);
}

void CompleteDayPanel::ClickActionX2() {
    // The press itself pays nothing; AddMoney is handed over as the action for the reward.
    scene::ShowRewarded<CompleteDayPanel>(*this, &CompleteDayPanel::AddMoney);
}

void CompleteDayPanel::AddMoney() {
    WalletMB* wallet = scene::Wallet();
    const int value = wallet ? wallet->Value() : 0;
    engine::Log("заработал " + std::to_string(_earnings) +
                " будет: " + std::to_string(engine::SaturatingAdd(value, _earnings)));
    // Takes off the share SetInfo added, so 40 becomes 30 again. The share is worked out anew, so
    // the two cancel only while the controller's day and settings are the same as in SetInfo.
    _earnings = engine::SaturatingSub(_earnings, BullyShare());
    // Only a loss gets the consolation: a result of -10 pays 25, while a night that ended exactly
    // even pays 0.
    if (_earnings < 0) _earnings = kLossConsolation;
    OpenShop();
    if (wallet) wallet->ChangeTextToValue(engine::SaturatingAdd(value, _earnings));
    if (engine::Button* next = NextDayButton.Get()) next->Interactable = false;
    GetObject().SetActive(false);
    // Saved last, after the wallet has received the new total; saving earlier would leave the
    // reward out.
    scene::SaveWallet();
}
