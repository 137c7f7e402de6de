// GamePlayController: the verdict on a guest who has left, its money and counters, the game over and
// the end of the night's time.

#include "Scripts/GamePlay/GamePlayController.h"

#include <algorithm>

#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayControllerInternal.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/GameOverPanel.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/Scene.h"

using namespace controller_detail;

// CheckedGuest later searches _currentTreats, so a treat must be recorded here before the verdict
// on its guest.
void GamePlayController::SetTreat(TreatType treat) {
    _currentTreats.push_back(treat);
    ++_statistics.EatenTreats;
    if (EntryPoint::Ref* refs = scene::Refs()) {
        if (PassportMB* large = refs->PasportView.Get()) large->MarkServed(treat);
        if (PassportButtonMB* small = refs->PasportViewButton.Get()) small->MarkServed(treat);
    }
}

// The wallet's own range holds the sum, whatever the authored amounts: it never wraps.
void GamePlayController::WrongInvoke() {
    if (WalletMB* wallet = scene::Wallet())
        wallet->ChangeTextToValue(engine::SaturatingSub(wallet->Value(), _settings.Forfeit));
    WrongAction.Raise();
}

void GamePlayController::TruthInvoke() {
    if (WalletMB* wallet = scene::Wallet())
        wallet->ChangeTextToValue(engine::SaturatingAdd(wallet->Value(), _settings.Reward));
    TruthAction.Raise();
}

// Only notes the amount for the night's sums; the wallet is not touched here.
void GamePlayController::CountEventMoney(int amount) {
    _statistics.EventMoney = engine::SaturatingAdd(_statistics.EventMoney, amount);
}

void GamePlayController::SendGuestBack(engine::Vec3 keptDirection) {
    _memoreGuestCallback = nullptr;
    _memoreGuestDirection = keptDirection;
    SetPositionGuest(PositionOf(_refs.StartPoint));
}

// The flag belongs to the caller and lets each kind of scolding happen once. With 5 or more left
// on the clock the character speaks and the next guest is bound to follow; with 3 left the next
// guest is tried at once, and with nothing left neither happens.
void GamePlayController::SendScolder(const Lines& lines, bool& sent) {
    if (!sent && TimeRemaining() >= 5) {
        StartCharacterFromParty(_settings.CharacterSprite, lines, nullptr,
                                Bind(&GamePlayController::TrySetNewGuest));
        sent = true;
    } else if (TimeRemaining() > 0) {
        TrySetNewGuest();
    }
}

// Two flags give four verdicts. A true guest let in earns the reward and one turned away costs the
// forfeit; a false one turned away earns the reward, and one let in loses the night. A true guest
// let in without a treat asked for is dealt with first, as a mistake.
void GamePlayController::CheckedGuest(bool IsParty) {
    if (!_currentCFG) return;
    const bool isTrue = _currentCFG->IsTrue;
    if (IsParty && isTrue) {
        // The first missing treat settles the visit: one forfeit and one uneaten treat however
        // many are missing, and the return keeps the reward below from being paid too.
        for (TreatType asked : _treatTypesToAssign) {
            if (std::find(_currentTreats.begin(), _currentTreats.end(), asked) != _currentTreats.end())
                continue;
            SendGuestBack(PositionOf(_refs.CenterPoint));
            SendScolder(_settings.CandyMonologues, _isWrongTreatCharacter);
            ++_statistics.UneatenTreats;
            WrongInvoke();
            TreatsPlateMB* plate = scene::Get(&EntryPoint::Ref::TreatsPlate);
            TreatButtonMB* button = plate ? plate->ButtonOf(asked) : nullptr;
            // The count rises only when the missing treat's button is at zero or below, since the
            // increment sits behind the other tests. With a MaxErrorTreat of 2, the second such
            // visit clears _isCanTreats.
            if (button && button->Value() <= 0 && ++_currentErrorTreat >= _settings.MaxErrorTreat)
                _isCanTreats = false;
            return;
        }
    }
    if (isTrue && IsParty) {
        TruthInvoke();
        ++_statistics.InvitedGuests;
    } else if (isTrue) {
        SendGuestBack(PositionOf(_refs.CenterPoint));
        SendScolder(_settings.GuestMonologues, _isWrongGuestCharacter);
        WrongInvoke();
        ++_statistics.BanishedGuests;
    } else if (IsParty) {
        GameOver(false);
    } else {
        TruthInvoke();
        ++_statistics.BanishedEnemies;
    }
}

void GamePlayController::GameOver(bool isGopnik) {
    Move(NightEvent::NightLost);
    // Exactly 10 left is already too late for an offer. The flag is set when the offer is made,
    // not when it is accepted.
    const bool offer = !_isResetGameover && TimeRemaining() > 10;
    if (offer) _isResetGameover = true;
    EntryPoint::Ref* refs = scene::Refs();
    if (!refs) return;
    GameOverPanel* panel = refs->GameOverPanel.Get();
    if (panel) SetShown(panel->ContinueButton.Get(), offer);
    if (isGopnik) {
        SetShown(refs->GameOverPanelGopnik.Get(), true);
    } else if (panel) {
        // Filled in before being shown, because activation plays the voice stored here.
        panel->TrySetCFG(_currentCFG ? _currentCFG->Ending : _settings.DefaultEnding);
        SetShown(panel, true);
    }
}

void GamePlayController::ResetGameOver() {
    Move(NightEvent::NightResumed);
    TrySetNewGuest();
}

void GamePlayController::TimeIsOver() {
    // Leaves the phase, the stage and the wallet as they are, so the closing still needs a later
    // call.
    if (IsGuestInterferes()) return;
    Move(NightEvent::NightStopped);
    // A lost night ends here, before the bullies take their share or a completion is reached.
    if (IsLost(_phase)) return;
    ClearStage();
    WalletMB* wallet = scene::Wallet();
    if (wallet) {
        const int before = wallet->Value();
        wallet->ChangeTextToValue(
            engine::SaturatingSub(before, BullyBill(_settings.BullyMoney, _currentNight)));
        // Measured from the wallet rather than copied from the bill: 50 before and 30 after counts
        // as 20 taken.
        _statistics.BulliesTook = engine::SaturatingSub(before, wallet->Value());
    }
    // Only a debt brings the bullies in, and their callback ends in GameOver; a wallet at exactly
    // 0 still completes the night. The callback checks its reference because the controller may be
    // gone by then.
    if (wallet && wallet->Value() < 0) {
        SendGuestBack(PositionOf(_refs.StartPoint));
        StartCharacterFromExit(
            _settings.GopniksSprite, _settings.GopniksMonologues,
            [self = engine::Ref<GamePlayController>(this)] {
                if (GamePlayController* c = self.Get()) c->GameOver(true);
            },
            nullptr);
        return;
    }
    // With a DaysSession of 7, a _currentNight up to 5 goes to CompleteDay and 6 goes to Complete.
    if (_currentNight < engine::SaturatingSub(_settings.DaysSession, 1))
        CompleteDay();
    else
        Complete();
}
