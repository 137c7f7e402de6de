// GamePlayController: the shop between nights, the start, end and saving of nights, restarts,
// the pause and the end of the tutorial.

#include "Scripts/GamePlay/GamePlayController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Scripts/GamePlay/GamePlayControllerInternal.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/UI/PauseMenu.h"
#include "Scripts/GamePlay/UI/WinPanel.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Scene.h"

using namespace controller_detail;

void GamePlayController::StartShop() {
    EntryPoint::Ref* refs = scene::Refs();
    if (refs)
        if (ItemsManager* shop = refs->ItemsManager.Get()) shop->ShowBuy();
    if (refs)
        if (engine::Object* addMoney = refs->AddMoneyButton.Get()) addMoney->SetActive(true);
    // NightStopped keeps a loss on record: Running becomes Between, but RunningWhileLost becomes
    // Lost. A night that has already stopped stays in its phase.
    Move(NightEvent::NightStopped);
    // Killed before the swing starts and the guest is put back: done later, this would also end
    // any tween the swing had just begun, and a walk still under way could carry the guest off the
    // start point.
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillScene();
    if (SwingingItem* swing = scene::Get(&EntryPoint::Ref::SwingingItem)) swing->StartSwing();
    // Dropped with the tweens, so that a callback kept from the stopped night is not run in a
    // later one.
    _memoreGuestCallback = nullptr;
    SetPositionGuest(PositionOf(_refs.StartPoint));
    if (WalletMB* wallet = scene::Wallet()) wallet->SetTextToValue(wallet->Value());
    // A stored run may open on the shop of any night.
    ShowBullyTexts(_currentNight);
}

void GamePlayController::NextDay() {
    _statistics = {};
    // Holds until CompleteDay has copied the night into the session, just before it saves.
    _nightUnsaved = true;
    EntryPoint::Ref* refs = scene::Refs();
    if (refs)
        if (TimerMB* timer = refs->Timer.Get()) timer->Refresh();
    // Unlike NightResumed, this does not wipe out a loss: from Between the night goes to Running,
    // from Lost to RunningWhileLost.
    Move(NightEvent::NightStarted);
    _isResetGameover = false;
    if (refs)
        if (ItemsManager* shop = refs->ItemsManager.Get()) shop->HideBuy();
    if (refs)
        if (engine::Object* addMoney = refs->AddMoneyButton.Get()) addMoney->SetActive(true);
    // Read as the night starts, so what was spent in the shop beforehand does not count against
    // the night's earnings.
    if (WalletMB* wallet = scene::Wallet()) _statistics.StartMoney = wallet->Value();
    SetPositionGuest(PositionOf(_refs.StartPoint));
    ShowBullyTexts(_currentNight);
    // The night's event comes only once its first guest is on the way.
    engine::Callback firstGuest = [self = engine::Ref<GamePlayController>(this)] {
        // The callback can run long after NextDay returns, once the character is done. The
        // reference is looked up only then, and if the controller has gone nothing happens.
        GamePlayController* alive = self.Get();
        if (!alive) return;
        alive->TrySetNewGuest();
        if (GameEventer* events = alive->_refs.GameEventer.Get()) events->StartEvent();
    };
    // Nights count from 0 and index the list directly: with three characters authored, nights 0 to
    // 2 have an opener and night 3 takes the other branch.
    if (_currentNight >= 0 && _currentNight < static_cast<int>(_characterСFGs.size())) {
        const CharacterCFG& opener = _characterСFGs[static_cast<size_t>(_currentNight)];
        StartCharacterFromParty(opener.Sprite, opener.Monologues, nullptr, std::move(firstGuest));
    } else {
        // No opening character authored for this night: the guests come at once.
        firstGuest();
    }
    _isWrongTreatCharacter = false;
    _isWrongGuestCharacter = false;
    if (refs)
        if (TreatsPlateMB* plate = refs->TreatsPlate.Get())
            plate->ForEachButton([](TreatButtonMB& b) { b.InitAdvertisementButton(); });
    if (SwingingItem* swing = scene::Get(&EntryPoint::Ref::SwingingItem)) swing->StartSwing();
}

void GamePlayController::CompleteDay() {
    // Moved on first, because everything below is about the coming night: finishing night 0 stores
    // 1 in the session and shows the labels for night 1. At the largest int the number stays put
    // instead of overflowing.
    _currentNight = engine::SaturatingAdd(_currentNight, 1);
    // Ended before the wallet is read, so money the event settles as it ends is part of both the
    // saved gold and EndMoney.
    if (GameEventer* events = _refs.GameEventer.Get()) events->EndEvent();
    HideGuestDetails();
    if (AudioPooler* audio = scene::Audio()) audio->Pause();
    EntryPoint* entry = scene::Entry();
    // Without stored progress the method stops here: the night number has moved on, but no panel
    // is shown, nothing is saved and _nightUnsaved keeps its value.
    if (!entry || !entry->Progress) return;
    EntryPoint::Ref& refs = entry->Refs;
    Session& session = entry->Progress->Session;
    if (WalletMB* wallet = refs.Wallet.Get()) session.Gold = wallet->Value();
    session.CurrentNight = _currentNight;
    ShowCalendar();
    // The shop comes next: its labels tell what the coming night will take, and its clock how
    // long that night will last.
    ShowBullyTexts(_currentNight);
    if (TimerMB* timer = refs.Timer.Get()) timer->Refresh();
    if (TreatsPlateMB* plate = refs.TreatsPlate.Get()) plate->CopyStocksTo(session.Treats);
    // The session's list gains only ids it lacks: with 4 and 7 stored, a night that adds 7 and 9
    // leaves 4, 7, 9. An abandoned night never gets here, so its guests are not added by this
    // loop.
    for (int id : _dropoutsGuests)
        if (std::find(session.DropoutsGuest.begin(), session.DropoutsGuest.end(), id) ==
            session.DropoutsGuest.end())
            session.DropoutsGuest.push_back(id);
    if (ScannerMB* scanner = refs.Scanner.Get()) session.ScannerValue = scanner->Value();
    if (WalletMB* wallet = refs.Wallet.Get()) _statistics.EndMoney = wallet->Value();
    if (CompleteDayPanel* panel = refs.CompleteDayPanel.Get()) {
        // The panel must be filled before _statistics is cleared below, and after EndMoney is set
        // above.
        panel->SetInfo(_statistics);
        SetShown(panel, true);
    }
    _currentErrorTreat = 0;
    _isCanTreats = true;
    _statistics = {};
    _nightUnsaved = false;
    // Saved last, when the gold, night number, treats, guests and scanner charges are all in the
    // session.
    scene::Save();
}

// Unlike CompleteDay, this neither advances the night nor writes to the session. The event still
// ends before EndMoney is read, for the same reason.
void GamePlayController::Complete() {
    if (GameEventer* events = _refs.GameEventer.Get()) events->EndEvent();
    if (WalletMB* wallet = scene::Wallet()) _statistics.EndMoney = wallet->Value();
    if (WinPanel* panel = scene::Get(&EntryPoint::Ref::WinPanel)) {
        panel->SetInfo(_statistics);
        SetShown(panel, true);
    }
}

void GamePlayController::Restart() {
    EntryPoint* entry = scene::Entry();
    EntryPoint::Ref* refs = scene::Refs();
    if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->Refresh();
    if (entry && entry->SaveLoad) entry->SaveLoad->ResetSessionProgress();
    // The new run's first night starts at once.
    _nightUnsaved = true;
    // NightResumed leads to Running from any other phase, so a restart after a game over also
    // clears the loss.
    Move(NightEvent::NightResumed);
    _isResetGameover = false;
    _currentNight = 0;
    ShowCalendar();
    _currentErrorTreat = 0;
    _isCanTreats = true;
    if (WalletMB* wallet = scene::Wallet()) wallet->ChangeTextToValue(_settings.StartMoney);
    if (refs) {
        if (TreatsPlateMB* plate = refs->TreatsPlate.Get())
            plate->ForEachButton([this](TreatButtonMB& b) { b.Init(_settings.StartTreats); });
        if (ScannerMB* scanner = refs->Scanner.Get()) scanner->SetValue(_settings.StartScannerValue);
    }
    // The new run has no completed nights, so the pool is a copy of the full list, with no guest
    // left out. Only the copy is shuffled.
    _poolCFG = _СFGs;
    Tool::MixList(_poolCFG);
    TrySetNewGuest();
    _statistics = {};
    // Counted from here, or the night's earnings would include the whole starting sum.
    if (WalletMB* wallet = scene::Wallet()) _statistics.StartMoney = wallet->Value();
    ShowBullyTexts(0);
}

// Replays the current night within the same run: stored progress comes back through LoadData,
// where Restart sets the night number, money, treats and charges to their starting values.
void GamePlayController::RestartDay() {
    EntryPoint* entry = scene::Entry();
    if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->Refresh();
    LoadData();
    _nightUnsaved = true;
    Move(NightEvent::NightResumed);
    _currentErrorTreat = 0;
    _isCanTreats = true;
    _isResetGameover = false;
    // LoadData already left out the guests seen in completed nights; this reshuffles the same.
    _poolCFG = entry && entry->SaveLoad ? UnseenGuests(entry->SaveLoad->LoadProgress()->Session.DropoutsGuest)
                                        : _СFGs;
    Tool::MixList(_poolCFG);
    TrySetNewGuest();
    _statistics = {};
    // Taken after LoadData, so the new attempt is measured from what the wallet holds once the
    // load is done.
    if (WalletMB* wallet = scene::Wallet()) _statistics.StartMoney = wallet->Value();
}

// Does not move the night's phase or call the timer's SetPause itself.
void GamePlayController::GoPause() {
    SetShown(scene::Get(&EntryPoint::Ref::PauseMenu), true);
    if (AudioPooler* audio = scene::Audio()) audio->Pause();
}

void GamePlayController::EndTutor() {
    _isTutorial = true;
    _poolCFG.clear();
    StopAnimations(RectOf(_refs.CurrentGuest.Get()));
    // Lifts only the timer's own pause; it still counts down only while the controller says the
    // night is running.
    if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->SetPlay();
}
