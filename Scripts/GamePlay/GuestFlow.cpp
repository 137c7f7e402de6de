// GamePlayController: the guest pool and each guest's visit, from the entrance to the window and on.

#include "Scripts/GamePlay/GamePlayController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayControllerInternal.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/Scene.h"

using namespace controller_detail;

// Calls the next guest to the window, or does nothing while the night is stopped or a character
// holds the stage. The guest taken is the front of the pool and stays in it during the visit;
// EndMoveAction removes it once the guest has gone through a door.
void GamePlayController::TrySetNewGuest() {
    if (!IsPlay() || IsBoy()) return;
    NewGuestAction.Raise();
    // Cleared before SetInfo, which leaves the list as it is when its treat roll fails and only
    // appends in the tutorial, so the last guest's requests would carry over.
    _currentTreats.clear();
    _treatTypesToAssign.clear();
    if (engine::Rect* guest = RectOf(_refs.CurrentGuest.Get()))
        SetPositionGuest({PositionOf(_refs.StartPoint).x, guest->WorldPosition().y, 0});
    // A used-up pool starts again from all authored guests, so the list of those already seen
    // starts again too.
    if (_poolCFG.empty()) {
        _poolCFG = _СFGs;
        _dropoutsGuests.clear();
        Tool::MixList(_poolCFG);
    }
    if (_poolCFG.empty()) {
        engine::Log("GamePlayController: no guests are authored; the night goes on without guests");
        return;
    }
    SetInfo(_poolCFG.front());
    if (EntryPoint::Ref* refs = scene::Refs()) {
        if (ScannerMB* scanner = refs->Scanner.Get()) scanner->Refresh();
        if (TreatsPlateMB* plate = refs->TreatsPlate.Get())
            plate->ForEachButton([](TreatButtonMB& b) { b.Refresh(); });
    }
    GoToCenter();
}

void GamePlayController::SetInfo(const engine::Asset<GuestCFG>& guestCFG) {
    if (!guestCFG) return;
    // Two rolls on one chance: at 25, 75% of guests ask for nothing, 18.75% for one treat and
    // 6.25% for two or more. Until the tutorial is passed nobody asks at random.
    if (_isCanTreats && engine::RandomFloat(0, 100) < _settings.ChanceTreat && _isTutorial) {
        // The upper bound of RandomInt is exclusive, hence the + 1 to make a request for every
        // type possible.
        const int count = engine::RandomFloat(0, 100) < _settings.ChanceTreat
                              ? engine::RandomInt(2, TreatTypeCount + 1)
                              : 1;
        // Each type gets a random key and the lowest keys win, so a guest never asks for one type
        // twice. With keys 0.7, 0.2, 0.5 and a count of 2, the second and third types are taken.
        std::vector<std::pair<float, TreatType>> order;
        for (const auto& entry : EnumEntries(TreatType{}))
            order.emplace_back(engine::RandomFloat(0, 1), static_cast<TreatType>(entry.value));
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        _treatTypesToAssign.clear();
        for (int i = 0; i < count && i < static_cast<int>(order.size()); ++i)
            _treatTypesToAssign.push_back(order[i].second);
    } else if (!_isTutorial && IsFirstTutorialGuest(guestCFG)) {
        _treatTypesToAssign.push_back(TreatType::Candy);
    }
    if (EntryPoint::Ref* refs = scene::Refs()) {
        const std::vector<TreatType> treats = _treatTypesToAssign;
        if (PassportMB* large = refs->PasportView.Get()) large->SetCFG(guestCFG.Get(), treats);
        if (PassportButtonMB* small = refs->PasportViewButton.Get()) small->SetCFG(guestCFG.Get(), treats);
    }
    if (GuestMB* figure = _refs.CurrentGuest.Get())
        if (engine::Image* view = figure->View.Get()) view->Picture = guestCFG->ViewGuest;
    _currentCFG = guestCFG;
}

bool GamePlayController::IsFirstTutorialGuest(const engine::Asset<GuestCFG>& guestCFG) const {
    const Tutorial* tutor = _refs.Tutor.Get();
    return tutor && !tutor->CFGs.empty() && guestCFG && tutor->CFGs.front() == guestCFG;
}

// Replaces the whole pool and calls its first guest at once. If no guest can be called now, the
// new pool still waits for the next call; an empty one is refilled there with the authored guests.
void GamePlayController::InsertGuests(const std::vector<engine::Asset<GuestCFG>>& target) {
    _poolCFG = target;
    TrySetNewGuest();
}

namespace {

// Never at the very end, and 0 for an empty pool (which has no guest being served to keep).
size_t InsertPosition(size_t poolSize, int index) {
    // Both tests protect the next line: a negative index would turn into a huge size_t, and
    // poolSize - 1 would wrap around at 0.
    if (index < 0 || poolSize == 0) return 0;
    // In a pool of 5, index 2 stays 2 and index 9 becomes 4, just before the last guest.
    return std::min<size_t>(static_cast<size_t>(index), poolSize - 1);
}

}  // namespace

// Changes the pool only; the guest comes when a later TrySetNewGuest finds it at the front.
void GamePlayController::InsertGuests(const engine::Asset<GuestCFG>& target, int index) {
    _poolCFG.insert(_poolCFG.begin() + static_cast<std::ptrdiff_t>(InsertPosition(_poolCFG.size(), index)),
                    target);
}

void GamePlayController::InsertGuests(const std::vector<engine::Asset<GuestCFG>>& target, int index) {
    _poolCFG.insert(_poolCFG.begin() + static_cast<std::ptrdiff_t>(InsertPosition(_poolCFG.size(), index)),
                    target.begin(), target.end());
}

void GamePlayController::SetPositionGuest(engine::Vec3 vector3) {
    if (engine::Rect* guest = RectOf(_refs.CurrentGuest.Get()))
        guest->SetWorldPosition({vector3.x, vector3.y, guest->WorldPosition().z});
}

bool GamePlayController::TryStartMoveGuest(engine::Vec3 target, engine::Callback action) {
    if (IsMove() || !IsPlay() || IsBoy()) return false;
    engine::Ref<GamePlayController> self(this);
    engine::Callback completion = [self, action = std::move(action)] {
        // The action runs first because it moves the state tested below: CenterAction ends the
        // walk, which puts the guest at the window. It may also destroy the controller, so the
        // reference is read only afterwards.
        engine::Invoke(action);
        GamePlayController* c = self.Get();
        if (!c) return;
        // Only a guest who has reached the window lays a passport on the desk: one who walked
        // off leaves none behind, nor does one turned back by a character taking the stage.
        if (c->IsGuestAtWindow())
            if (PassportButtonMB* small = scene::Get(&EntryPoint::Ref::PasportViewButton)) small->Show();
        // Time that ran out during the walk ends the night here. After a walk to a door,
        // EndMoveAction has already stopped the night, so no next guest is on the way.
        if (c->TimeRemaining() <= 0) {
            c->Move(VisitEvent::WalkEnded);
            c->TimeIsOver();
        }
    };
    // Walk gets a copy; the original is moved into the member afterwards, kept with the target for
    // a walk that a character interrupts.
    Walk(_refs.CurrentGuest.Get(), target, completion);
    _memoreGuestCallback = std::move(completion);
    _memoreGuestDirection = target;
    Move(VisitEvent::WalkStarted);
    HideGuestDetails();
    if (AudioPooler* audio = scene::Audio()) {
        audio->Pause();
        audio->StartStep();
    }
    return true;
}

void GamePlayController::HideGuestDetails() {
    if (EntryPoint::Ref* refs = scene::Refs()) {
        if (PassportButtonMB* small = refs->PasportViewButton.Get()) small->Fade();
        if (PassportMB* large = refs->PasportView.Get()) large->Close();
        if (::Subtitles* subtitles = refs->Subtitles.Get()) subtitles->Refresh();
        // A verdict on the desk belongs to the guest who was scanned, not to whoever comes next.
        if (ScannerMB* scanner = refs->Scanner.Get()) scanner->HideSignals();
    }
}

void GamePlayController::GoToCenter() {
    Move(VisitEvent::GuestCalled);
    TryStartMoveGuest(PositionOf(_refs.CenterPoint), Bind(&GamePlayController::CenterAction));
}

// The verdict is only announced here, and only if the walk began; it is judged in ExitAction, when
// the guest arrives.
void GamePlayController::GoToExite() {
    if (TryStartMoveGuest(PositionOf(_refs.StartPoint), Bind(&GamePlayController::ExitAction)))
        VerdictTaken.Raise(scene::Get(&EntryPoint::Ref::EndButton));
}

void GamePlayController::GoToParty() {
    if (TryStartMoveGuest(PositionOf(_refs.EndPoint), Bind(&GamePlayController::PartyAction)))
        VerdictTaken.Raise(scene::Get(&EntryPoint::Ref::EntryButton));
}

// The null test matters: a null button would otherwise match a scene button reference that is not
// set.
bool GamePlayController::IsVerdictButton(const engine::Button* button) const {
    EntryPoint::Ref* refs = scene::Refs();
    return button && refs && (button == refs->EntryButton.Get() || button == refs->EndButton.Get());
}

void GamePlayController::CenterAction() {
    Move(VisitEvent::WalkEnded);
    if (!_currentCFG) return;
    const std::string text = Tool::InCurrentLanguage(_currentCFG->Monologues);
    AudioPooler* audio = scene::Audio();
    if (audio) audio->StopStep();
    if (::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles)) subtitles->SetText(text);
    if (!audio) return;
    engine::Asset<engine::AudioClip> voice = Tool::InCurrentLanguage(_currentCFG->Audios);
    const auto& fallback = _settings.DefaultMonologue;
    // A guest without a voice in the current language gets a random default clip; the empty test
    // keeps the index valid.
    if (!voice && !fallback.empty())
        voice = fallback[static_cast<size_t>(engine::RandomInt(0, static_cast<int>(fallback.size())))];
    audio->Speak(voice);
}

void GamePlayController::RepeatGuestLine() {
    if (!IsGuestAtWindow() || !_currentCFG) return;
    if (::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles))
        subtitles->ShowAgain(Tool::InCurrentLanguage(_currentCFG->Monologues));
}

// The verdict is settled before EndMoveAction, which may already replace _currentCFG with the next
// guest.
void GamePlayController::PartyAction() {
    CheckedGuest(true);
    EndMoveAction();
}

void GamePlayController::ExitAction() {
    CheckedGuest(false);
    EndMoveAction();
}

void GamePlayController::EndMoveAction() {
    // Searched by value, since insertions may have moved the guest from the front or replaced the
    // pool altogether.
    if (auto it = std::find(_poolCFG.begin(), _poolCFG.end(), _currentCFG); it != _poolCFG.end())
        _poolCFG.erase(it);
    if (_currentCFG) _dropoutsGuests.push_back(_currentCFG->ID);
    if (AudioPooler* audio = scene::Audio()) audio->StopStep();
    // Must precede TrySetNewGuest: while the guest still counts as walking, TryStartMoveGuest
    // refuses the next walk.
    Move(VisitEvent::VisitEnded);
    if (TimeRemaining() <= 0) Move(NightEvent::NightStopped);
    TrySetNewGuest();
}
