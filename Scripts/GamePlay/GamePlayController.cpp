// GamePlayController: creation, loading from the stored progress, walks, taps and keys.

#include "Scripts/GamePlay/GamePlayController.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Core/AppState.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/BackButton.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Scripts/GamePlay/GamePlayControllerInternal.h"
#include "Scripts/GamePlay/Hint/HintMB.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/Treat/TreatButtonMB.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/UI/GameOverPanel.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/UI/PauseMenu.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/GamePlay/UI/WinPanel.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Saves/Limits.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Scene.h"

using namespace controller_detail;

namespace {

// The stock of the first record of `type`, or none.
const int* StockOf(const std::vector<Treat>& records, TreatType type) {
    const std::string name = TreatTypeName(type);
    auto it = std::find_if(records.begin(), records.end(), [&](const Treat& t) { return t.Type == name; });
    return it != records.end() ? &it->Value : nullptr;
}

// What the bullies take at the end of night `night` (from 0), as its labels show it.
std::string BullyLabel(int bullyMoney, int night) {
    return std::to_string(engine::SaturatingSub(0, BullyBill(bullyMoney, night)));
}

}  // namespace

// ---- creation and loading ----

void GamePlayController::OnCreate() {
    // A guest figure already set in the scene is kept. Otherwise one is copied from the template
    // under the window, and the rest of the class works on that single figure, changing its
    // picture for each guest.
    if (!_refs.CurrentGuest && _refs.GuestPref && _refs.Window) {
        engine::Object* copy = GetWorld().Copy(_refs.GuestPref->GetObject(), &_refs.Window->GetObject());
        // A hidden template is an authoring convenience; the guest itself is meant to be seen.
        copy->SetActive(true);
        _refs.CurrentGuest = copy->GetComponent<GuestMB>();
    }
    // Takes just x from StartPoint and keeps the figure's own height. The z given here has no
    // effect, because SetPositionGuest preserves the current one.
    if (engine::Rect* guest = RectOf(_refs.CurrentGuest.Get()))
        SetPositionGuest({PositionOf(_refs.StartPoint).x, guest->WorldPosition().y, 0});
    if (GuestMB* character = _refs.Character.Get())
        if (engine::Image* view = character->View.Get()) view->Picture = _settings.CharacterSprite;
    SetShown(_refs.CharacterPanel.Get(), false);
}

void GamePlayController::OnFirstFrame() {
    LoadData();
    if (_isTutorial) {
        StartShop();
    } else {
        NextDay();
        if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->SetPause();
        // The host walks in instead of the night's character: that one's lines, first guest
        // and event are dropped for this night.
        StartCharacterFromParty(
            _settings.CharacterSprite, _refs.Tutor->TutorCharacter.Monologues,
            [self = engine::Ref<GamePlayController>(this)] {
                GamePlayController* c = self.Get();
                Tutorial* tutor = c ? c->_refs.Tutor.Get() : nullptr;
                if (!tutor) return;
                tutor->Init();
                c->InsertGuests(tutor->CFGs);
                c->_memoreGuestCallback = nullptr;
            },
            nullptr);
    }
    if (EntryPoint::Ref* refs = scene::Refs()) {
        if (engine::Button* b = refs->EntryButton.Get()) Listen(b->Clicked, &GamePlayController::GoToParty);
        if (engine::Button* b = refs->EndButton.Get()) Listen(b->Clicked, &GamePlayController::GoToExite);
        if (engine::Button* b = refs->PauseButton.Get()) Listen(b->Clicked, &GamePlayController::GoPause);
    }
    Listen(engine::AppState::Suspended(), &GamePlayController::PauseWhenLeft);
    Listen(engine::AppState::KeyPressed(), &GamePlayController::KeyPressed);
}

float GamePlayController::TimeRemaining() const {
    const TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer);
    // Without a timer the night never runs out.
    return timer ? timer->TimeRemaining() : std::numeric_limits<float>::max();
}

int GamePlayController::LastNight() const {
    // The smaller of the two counts sets the limit: 7 days with 5 opening characters make night 4
    // the last that can be loaded. With no characters the result is 0, so the clamp in LoadData
    // always gets a valid range.
    int nights = std::min<int>(_settings.DaysSession, static_cast<int>(_characterСFGs.size()));
    return std::max(0, nights - 1);
}

void GamePlayController::LoadData() {
    EntryPoint* entry = scene::Entry();
    if (!entry || !entry->SaveLoad) return;
    // The stored text may be older or edited: a night past the authored ones plays the last,
    // a negative stock is empty and a kind missing from the list has its fresh stock.
    const Progress stored = *entry->SaveLoad->LoadProgress();
    const Session& session = stored.Session;
    const Session fresh;
    EntryPoint::Ref& refs = entry->Refs;

    _currentNight = std::clamp(session.CurrentNight, 0, LastNight());
    ShowCalendar();

    if (TreatsPlateMB* plate = refs.TreatsPlate.Get())
        plate->ForEachButton([&](TreatButtonMB& button) {
            const int* stock = StockOf(session.Treats, button.Type);
            if (!stock) stock = StockOf(fresh.Treats, button.Type);
            button.Init(limits::Stock(stock ? *stock : 0));
        });
    if (ScannerMB* scanner = refs.Scanner.Get())
        scanner->SetValue(limits::ScannerValue(session.ScannerValue));

    _poolCFG = UnseenGuests(session.DropoutsGuest);
    Tool::MixList(_poolCFG);

    _isTutorial = stored.Tutor.IsPassed || !HasTutorial();
    _statistics.StartMoney = limits::Money(session.Gold);
    if (WalletMB* wallet = refs.Wallet.Get()) wallet->SetTextToValue(session.Gold);
    _nightUnsaved = false;
}

// Works on a copy of the authored list, so _СFGs stays whole for later refills. The result may be
// empty when everyone has been seen; TrySetNewGuest then starts over with the full list.
std::vector<engine::Asset<GuestCFG>> GamePlayController::UnseenGuests(const std::vector<int>& seen) const {
    std::vector<engine::Asset<GuestCFG>> pool = _СFGs;
    for (int id : seen)
        std::erase_if(pool, [id](const engine::Asset<GuestCFG>& g) { return g && g->ID == id; });
    return pool;
}

bool GamePlayController::HasTutorial() const {
    // A tutorial without steps would never end, and the night's timer would stay paused.
    const Tutorial* tutor = _refs.Tutor.Get();
    return tutor && !tutor->Iterations.empty();
}

void GamePlayController::ShowCalendar() {
    if (engine::Text* calendar = _refs.CalendarText.Get())
        calendar->Value = std::to_string(engine::SaturatingAdd(_currentNight, 1));
}

void GamePlayController::ShowBullyTexts(int night) {
    for (const auto& label : _refs.BullyTexts)
        if (engine::Text* text = label.Get()) text->Value = BullyLabel(_settings.BullyMoney, night);
}

// ---- the night's phase, walks and bound steps ----

void GamePlayController::Move(NightEvent event) {
    if (std::optional<NightPhase> next = NextPhase(_phase, event)) _phase = *next;
}

void GamePlayController::Move(VisitEvent event) {
    if (std::optional<GuestVisit> next = NextPhase(_visit, event)) _visit = *next;
}

void GamePlayController::Move(StageEvent event) {
    if (std::optional<Stage> next = NextPhase(_stage, event)) _stage = *next;
}

void GamePlayController::Walk(GuestMB* figure, engine::Vec3 target, engine::Callback done) {
    engine::Rect* rect = RectOf(figure);
    if (!rect) {
        // Nobody to move: the walk still takes its time, so its end never runs inside its start.
        engine::Delay(*this, figure ? figure->Duration : 0,
                      [done = std::move(done)] { engine::Invoke(done); });
        return;
    }
    // One figure runs one walk: a new walk replaces the running one without completing it,
    // so the figure always ends at the newest target and each arrival happens once.
    StopAnimations(rect);
    auto handle = engine::JumpTo(*rect, target, figure->JumpHeight, figure->ValueJumps, figure->Duration);
    handle.SetCurve(_settings.MoveCurve);
    if (done) handle.OnComplete([done = std::move(done)] { done(); });
}

// The callback holds a checked reference, not a bare this: animations, subtitles and application
// signals may fire it after the controller is gone, and then it does nothing.
engine::Callback GamePlayController::Bind(void (GamePlayController::*step)()) {
    return [self = engine::Ref<GamePlayController>(this), step] {
        if (GamePlayController* c = self.Get()) (c->*step)();
    };
}

// ---- keys ----

// A phone pauses a night the player leaves; so does the window, exactly as the pause button
// would: only when that button could be tapped now (a night is on and nothing covers it).
void GamePlayController::PauseWhenLeft() {
    EntryPoint::Ref* refs = scene::Refs();
    if (IsPlay() && refs) TapIfReachable(refs->PauseButton.Get());
}

// Keys stand for taps on the buttons of the night and of its pause menu, and reach only what a
// tap would reach: nothing while a panel or an advertisement covers the desk.
void GamePlayController::KeyPressed(engine::AppKey key) {
    EntryPoint::Ref* refs = scene::Refs();
    if (!refs) return;
    switch (key) {
        case engine::AppKey::Back:
            // The marked buttons in the order of the panels' stacking, the pause menu's way out
            // last; with none of them in reach, Back pauses a running night.
            if (!BackButton::PressTop(GetWorld())) PauseWhenLeft();
            break;
        case engine::AppKey::Left:
            TapIfReachable(refs->EndButton.Get());
            break;
        case engine::AppKey::Right:
            TapIfReachable(refs->EntryButton.Get());
            break;
    }
}

bool GamePlayController::TapIfReachable(engine::Button* button) {
    engine::Input* input = engine::Input::Current();
    return input && input->TapIfReachable(button);
}
