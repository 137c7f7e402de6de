#include "Scripts/GamePlay/GamePlayController.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "Engine/Core/AppState.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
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

namespace {

engine::Vec3 PositionOf(const engine::Ref<engine::Rect>& point) {
    const engine::Rect* rect = point.Get();
    return rect ? rect->WorldPosition() : engine::Vec3{};
}

engine::Rect* RectOf(const GuestMB* figure) {
    return figure ? figure->GetComponent<engine::Rect>() : nullptr;
}

void SetShown(const engine::Component* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

void StopAnimations(const engine::Live* target) {
    if (!target) return;
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillTarget(*target);
}

// The stock of the first record of `type`, or none.
const int* StockOf(const std::vector<Treat>& records, TreatType type) {
    const std::string name = TreatTypeName(type);
    auto it = std::find_if(records.begin(), records.end(), [&](const Treat& t) { return t.Type == name; });
    return it != records.end() ? &it->Value : nullptr;
}

// What the bullies take at the end of night `night` (from 0).
int BullyBill(int bullyMoney, int night) {
    return engine::SaturatingMul(bullyMoney, engine::SaturatingAdd(night, 1));
}

std::string BullyLabel(int bullyMoney, int night) {
    return std::to_string(engine::SaturatingSub(0, BullyBill(bullyMoney, night)));
}

}  // namespace

// ---- creation and loading ----

void GamePlayController::OnCreate() {
    if (!_refs.CurrentGuest && _refs.GuestPref && _refs.Window) {
        engine::Object* copy = GetWorld().Copy(_refs.GuestPref->GetObject(), &_refs.Window->GetObject());
        // A hidden template is an authoring convenience; the guest itself is meant to be seen.
        copy->SetActive(true);
        _refs.CurrentGuest = copy->GetComponent<GuestMB>();
    }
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
        _taps[0] = ConnectTap(refs->EntryButton, &GamePlayController::GoToParty);
        _taps[1] = ConnectTap(refs->EndButton, &GamePlayController::GoToExite);
        _taps[2] = ConnectTap(refs->PauseButton, &GamePlayController::GoPause);
    }
    _suspended = engine::AppState::Suspended().Connect(Bind(&GamePlayController::PauseWhenLeft));
    _keys = engine::AppState::KeyPressed().Connect(
        [self = engine::Ref<GamePlayController>(this)](engine::AppKey k) {
            if (GamePlayController* c = self.Get()) c->KeyPressed(k);
        });
}

engine::Connection GamePlayController::ConnectTap(const engine::Ref<engine::Button>& button,
                                                  void (GamePlayController::*step)()) {
    engine::Button* b = button.Get();
    return b ? b->Clicked.Connect(Bind(step)) : engine::Connection();
}

float GamePlayController::TimeRemaining() const {
    const TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer);
    // Without a timer the night never runs out.
    return timer ? timer->TimeRemaining() : std::numeric_limits<float>::max();
}

int GamePlayController::LastNight() const {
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
}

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

// ---- the guest flow ----

void GamePlayController::TrySetNewGuest() {
    if (!_isPlay || _isBoy) return;
    NewGuestAction.Raise();
    _currentTreats.clear();
    _treatTypesToAssign.clear();
    if (engine::Rect* guest = RectOf(_refs.CurrentGuest.Get()))
        SetPositionGuest({PositionOf(_refs.StartPoint).x, guest->WorldPosition().y, 0});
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
    if (_isCanTreats && engine::RandomFloat(0, 100) < _settings.ChanceTreat && _isTutorial) {
        const int count = engine::RandomFloat(0, 100) < _settings.ChanceTreat
                              ? engine::RandomInt(2, TreatTypeCount + 1)
                              : 1;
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

void GamePlayController::InsertGuests(const std::vector<engine::Asset<GuestCFG>>& target) {
    _poolCFG = target;
    TrySetNewGuest();
}

namespace {

// Never at the very end, and 0 for an empty pool (which has no guest being served to keep).
size_t InsertPosition(size_t poolSize, int index) {
    if (index < 0 || poolSize == 0) return 0;
    return std::min<size_t>(static_cast<size_t>(index), poolSize - 1);
}

}  // namespace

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

engine::Callback GamePlayController::Bind(void (GamePlayController::*step)()) {
    return [self = engine::Ref<GamePlayController>(this), step] {
        if (GamePlayController* c = self.Get()) (c->*step)();
    };
}

void GamePlayController::TryStartMoveGuest(engine::Vec3 target, engine::Callback action) {
    if (_isMove || !_isPlay || _isBoy) return;
    engine::Ref<GamePlayController> self(this);
    engine::Callback completion = [self, action = std::move(action)] {
        engine::Invoke(action);
        GamePlayController* c = self.Get();
        if (!c) return;
        if (PassportButtonMB* small = scene::Get(&EntryPoint::Ref::PasportViewButton)) small->Show();
        if (c->TimeRemaining() <= 0) {
            c->_isMove = false;
            c->TimeIsOver();
        }
    };
    Walk(_refs.CurrentGuest.Get(), target, completion);
    _memoreGuestCallback = std::move(completion);
    _memoreGuestDirection = target;
    _isMove = true;
    HideGuestDetails();
    if (AudioPooler* audio = scene::Audio()) {
        audio->Pause();
        audio->StartStep();
    }
}

void GamePlayController::HideGuestDetails() {
    if (EntryPoint::Ref* refs = scene::Refs()) {
        if (PassportButtonMB* small = refs->PasportViewButton.Get()) small->Fade();
        if (PassportMB* large = refs->PasportView.Get()) large->Close();
        if (::Subtitles* subtitles = refs->Subtitles.Get()) subtitles->Refresh();
    }
}

void GamePlayController::GoToCenter() {
    _isMove = false;
    _isGuestInterferes = true;
    TryStartMoveGuest(PositionOf(_refs.CenterPoint), Bind(&GamePlayController::CenterAction));
}

void GamePlayController::GoToExite() {
    TryStartMoveGuest(PositionOf(_refs.StartPoint), Bind(&GamePlayController::ExitAction));
}

void GamePlayController::GoToParty() {
    TryStartMoveGuest(PositionOf(_refs.EndPoint), Bind(&GamePlayController::PartyAction));
}

void GamePlayController::CenterAction() {
    _isMove = false;
    if (!_currentCFG) return;
    const std::string text = Tool::InCurrentLanguage(_currentCFG->Monologues);
    AudioPooler* audio = scene::Audio();
    if (audio) audio->StopStep();
    if (::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles)) subtitles->SetText(text);
    if (!audio) return;
    engine::Asset<engine::AudioClip> voice = Tool::InCurrentLanguage(_currentCFG->Audios);
    const auto& fallback = _settings.DefaultMonologue;
    if (!voice && !fallback.empty())
        voice = fallback[static_cast<size_t>(engine::RandomInt(0, static_cast<int>(fallback.size())))];
    audio->Speak(voice);
}

void GamePlayController::PartyAction() {
    CheckedGuest(true);
    EndMoveAction();
}

void GamePlayController::ExitAction() {
    CheckedGuest(false);
    EndMoveAction();
}

void GamePlayController::EndMoveAction() {
    if (auto it = std::find(_poolCFG.begin(), _poolCFG.end(), _currentCFG); it != _poolCFG.end())
        _poolCFG.erase(it);
    if (_currentCFG) _dropoutsGuests.push_back(_currentCFG->ID);
    if (AudioPooler* audio = scene::Audio()) audio->StopStep();
    _isGuestInterferes = false;
    if (TimeRemaining() <= 0) _isPlay = false;
    TrySetNewGuest();
}

// ---- the verdict ----

void GamePlayController::SetTreat(TreatType treat) {
    _currentTreats.push_back(treat);
    ++_statistics.EatenTreats;
    if (EntryPoint::Ref* refs = scene::Refs()) {
        if (PassportMB* large = refs->PasportView.Get()) large->MarkServed(treat);
        if (PassportButtonMB* small = refs->PasportViewButton.Get()) small->MarkServed(treat);
    }
}

void GamePlayController::WrongInvoke() {
    if (WalletMB* wallet = scene::Wallet()) wallet->ChangeTextToValue(wallet->Value() - _settings.Forfeit);
    WrongAction.Raise();
}

void GamePlayController::TruthInvoke() {
    if (WalletMB* wallet = scene::Wallet()) wallet->ChangeTextToValue(wallet->Value() + _settings.Reward);
    TruthAction.Raise();
}

void GamePlayController::SendGuestBack(engine::Vec3 keptDirection) {
    _memoreGuestCallback = nullptr;
    _memoreGuestDirection = keptDirection;
    SetPositionGuest(PositionOf(_refs.StartPoint));
}

void GamePlayController::SendScolder(const Lines& lines, bool& sent) {
    if (!sent && TimeRemaining() >= 5) {
        StartCharacterFromParty(_settings.CharacterSprite, lines, nullptr,
                                Bind(&GamePlayController::TrySetNewGuest));
        sent = true;
    } else if (TimeRemaining() > 0) {
        TrySetNewGuest();
    }
}

void GamePlayController::CheckedGuest(bool IsParty) {
    if (!_currentCFG) return;
    const bool isTrue = _currentCFG->IsTrue;
    if (IsParty && isTrue) {
        for (TreatType asked : _treatTypesToAssign) {
            if (std::find(_currentTreats.begin(), _currentTreats.end(), asked) != _currentTreats.end())
                continue;
            SendGuestBack(PositionOf(_refs.CenterPoint));
            SendScolder(_settings.CandyMonologues, _isWrongTreatCharacter);
            ++_statistics.UneatenTreats;
            WrongInvoke();
            TreatsPlateMB* plate = scene::Get(&EntryPoint::Ref::TreatsPlate);
            TreatButtonMB* button = plate ? plate->ButtonOf(asked) : nullptr;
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
    _isPlay = false;
    _isGameOver = true;
    const bool offer = !_isResetGameover && TimeRemaining() > 10;
    if (offer) _isResetGameover = true;
    EntryPoint::Ref* refs = scene::Refs();
    if (!refs) return;
    GameOverPanel* panel = refs->GameOverPanel.Get();
    if (panel) SetShown(panel->ContinueButton.Get(), offer);
    if (isGopnik) {
        SetShown(refs->GameOverPanelGopnik.Get(), true);
    } else if (panel) {
        panel->TrySetCFG(_currentCFG ? _currentCFG->Ending : _settings.DefaultEnding);
        SetShown(panel, true);
    }
}

void GamePlayController::ResetGameOver() {
    _isPlay = true;
    _isGameOver = false;
    TrySetNewGuest();
}

void GamePlayController::TimeIsOver() {
    if (_isGuestInterferes) return;
    _isPlay = false;
    if (_isGameOver) return;
    ClearStage();
    WalletMB* wallet = scene::Wallet();
    if (wallet)
        wallet->ChangeTextToValue(
            engine::SaturatingSub(wallet->Value(), BullyBill(_settings.BullyMoney, _currentNight)));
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
    if (_currentNight < engine::SaturatingSub(_settings.DaysSession, 1))
        CompleteDay();
    else
        Complete();
}

// ---- the night cycle ----

void GamePlayController::StartShop() {
    EntryPoint::Ref* refs = scene::Refs();
    if (refs)
        if (ItemsManager* shop = refs->ItemsManager.Get()) shop->ShowBuy();
    if (refs)
        if (engine::Object* addMoney = refs->AddMoneyButton.Get()) addMoney->SetActive(true);
    _isPlay = false;
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillAll();
    if (SwingingItem* swing = scene::Get(&EntryPoint::Ref::SwingingItem)) swing->StartSwing();
    _memoreGuestCallback = nullptr;
    SetPositionGuest(PositionOf(_refs.StartPoint));
    if (WalletMB* wallet = scene::Wallet()) wallet->SetTextToValue(wallet->Value());
}

void GamePlayController::NextDay() {
    _statistics = {};
    EntryPoint::Ref* refs = scene::Refs();
    if (refs)
        if (TimerMB* timer = refs->Timer.Get()) timer->Refresh();
    _isPlay = true;
    _isResetGameover = false;
    if (refs)
        if (ItemsManager* shop = refs->ItemsManager.Get()) shop->HideBuy();
    if (refs)
        if (engine::Object* addMoney = refs->AddMoneyButton.Get()) addMoney->SetActive(true);
    if (WalletMB* wallet = scene::Wallet()) _statistics.StartMoney = wallet->Value();
    SetPositionGuest(PositionOf(_refs.StartPoint));
    ShowBullyTexts(_currentNight);
    // The night's event comes only once its first guest is on the way.
    engine::Callback firstGuest = [self = engine::Ref<GamePlayController>(this)] {
        GamePlayController* alive = self.Get();
        if (!alive) return;
        alive->TrySetNewGuest();
        if (GameEventer* events = alive->_refs.GameEventer.Get()) events->StartEvent();
    };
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
    _currentNight = engine::SaturatingAdd(_currentNight, 1);
    if (GameEventer* events = _refs.GameEventer.Get()) events->EndEvent();
    HideGuestDetails();
    if (AudioPooler* audio = scene::Audio()) audio->Pause();
    EntryPoint* entry = scene::Entry();
    if (!entry || !entry->Progress) return;
    EntryPoint::Ref& refs = entry->Refs;
    Session& session = entry->Progress->Session;
    if (WalletMB* wallet = refs.Wallet.Get()) session.Gold = wallet->Value();
    session.CurrentNight = _currentNight;
    ShowCalendar();
    if (TreatsPlateMB* plate = refs.TreatsPlate.Get()) plate->CopyStocksTo(session.Treats);
    for (int id : _dropoutsGuests)
        if (std::find(session.DropoutsGuest.begin(), session.DropoutsGuest.end(), id) ==
            session.DropoutsGuest.end())
            session.DropoutsGuest.push_back(id);
    if (ScannerMB* scanner = refs.Scanner.Get()) session.ScannerValue = scanner->Value();
    if (WalletMB* wallet = refs.Wallet.Get()) _statistics.EndMoney = wallet->Value();
    if (CompleteDayPanel* panel = refs.CompleteDayPanel.Get()) {
        panel->SetInfo(_statistics);
        SetShown(panel, true);
    }
    _currentErrorTreat = 0;
    _isCanTreats = true;
    _statistics = {};
    scene::Save();
}

void GamePlayController::Complete() {
    if (GameEventer* events = _refs.GameEventer.Get()) events->EndEvent();
    SetShown(scene::Get(&EntryPoint::Ref::WinPanel), true);
}

void GamePlayController::Restart() {
    EntryPoint* entry = scene::Entry();
    EntryPoint::Ref* refs = scene::Refs();
    if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->Refresh();
    if (entry && entry->SaveLoad) entry->SaveLoad->ResetSessionProgress();
    _isPlay = true;
    _isGameOver = false;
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
    _poolCFG = _СFGs;
    Tool::MixList(_poolCFG);
    TrySetNewGuest();
    _statistics = {};
    // Counted from here, or the night's earnings would include the whole starting sum.
    if (WalletMB* wallet = scene::Wallet()) _statistics.StartMoney = wallet->Value();
    ShowBullyTexts(0);
}

void GamePlayController::RestartDay() {
    EntryPoint* entry = scene::Entry();
    if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->Refresh();
    LoadData();
    _isGameOver = false;
    _currentErrorTreat = 0;
    _isPlay = true;
    _isCanTreats = true;
    _isResetGameover = false;
    // LoadData already left out the guests seen in completed nights; this reshuffles the same.
    _poolCFG = entry && entry->SaveLoad ? UnseenGuests(entry->SaveLoad->LoadProgress()->Session.DropoutsGuest)
                                        : _СFGs;
    Tool::MixList(_poolCFG);
    TrySetNewGuest();
    _statistics = {};
    if (WalletMB* wallet = scene::Wallet()) _statistics.StartMoney = wallet->Value();
}

void GamePlayController::GoPause() {
    SetShown(scene::Get(&EntryPoint::Ref::PauseMenu), true);
    if (AudioPooler* audio = scene::Audio()) audio->Pause();
}

// A phone pauses a night the player leaves; so does the window, exactly as the pause button
// would: only when that button could be tapped now (a night is on and nothing covers it).
void GamePlayController::PauseWhenLeft() {
    EntryPoint::Ref* refs = scene::Refs();
    if (_isPlay && refs) TapIfReachable(refs->PauseButton.Get());
}

// Keys stand for taps on the buttons of the night and of its pause menu, and reach only what a
// tap would reach: nothing while a panel or an advertisement covers the desk.
void GamePlayController::KeyPressed(engine::AppKey key) {
    EntryPoint::Ref* refs = scene::Refs();
    if (!refs) return;
    switch (key) {
        case engine::AppKey::Back:
            if (!CloseTopPanel() && !TapIfReachable(refs->ExitPauseButton.Get())) PauseWhenLeft();
            break;
        case engine::AppKey::Left:
            TapIfReachable(refs->EndButton.Get());
            break;
        case engine::AppKey::Right:
            TapIfReachable(refs->EntryButton.Get());
            break;
    }
}

// Back closes what lies on top through its own close or continue button, as a tap would; a
// button under another panel is out of reach, so only the top one answers. Where the only ways
// out are a choice, Back takes the one that costs nothing: no advertisement, no money.
bool GamePlayController::CloseTopPanel() {
    auto button = [this](const char* path) {
        engine::Object* o = GetWorld().FindObject(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    };
    if (engine::Object* card = GetWorld().FindObject("/Canvas/HowToPlay"))
        if (HintMB* hint = card->GetComponent<HintMB>();
            hint && hint->IsOpen() && TapIfReachable(hint->Button.Get()))
            return true;
    EntryPoint::Ref* refs = scene::Refs();
    if (refs)
        if (PassportMB* passport = refs->PasportView.Get();
            passport && TapIfReachable(passport->Button.Get()))
            return true;
    if (TapIfReachable(button("/Canvas/Panels/AddMoney/Close")) ||
        TapIfReachable(button("/Canvas/Panels/CompleteDay/Next")))
        return true;
    // A game over: restart, never the continue that costs an advertisement. The win: the menu,
    // which starts the new run just as the panel's other button does.
    if (refs) {
        for (GameOverPanel* panel : {refs->GameOverPanel.Get(), refs->GameOverPanelGopnik.Get()})
            if (panel && TapIfReachable(panel->RestartButton.Get())) return true;
        if (WinPanel* win = refs->WinPanel.Get(); win && TapIfReachable(win->MenuButton.Get())) return true;
    }
    // The scream covers the whole screen, the pause button too; a tap clears it.
    return TapIfReachable(button("/Canvas/Screamer/Scream"));
}

bool GamePlayController::TapIfReachable(engine::Button* button) {
    engine::Input* input = engine::Input::Current();
    return input && input->TapIfReachable(button);
}

void GamePlayController::EndTutor() {
    _isTutorial = true;
    _poolCFG.clear();
    StopAnimations(RectOf(_refs.CurrentGuest.Get()));
    if (TimerMB* timer = scene::Get(&EntryPoint::Ref::Timer)) timer->SetPlay();
}

// ---- scripted characters ----

void GamePlayController::StartCharacterFromParty(const engine::Asset<engine::Picture>& sprite,
                                                 const Lines& targetMonologues,
                                                 engine::Callback endMonologueAction,
                                                 engine::Callback endMoveAction) {
    StartCharacterAt(_refs.EndPoint, sprite, targetMonologues, std::move(endMonologueAction),
                     std::move(endMoveAction));
}

void GamePlayController::StartCharacterFromExit(const engine::Asset<engine::Picture>& sprite,
                                                const Lines& targetMonologues,
                                                engine::Callback endMonologueAction,
                                                engine::Callback endMoveAction) {
    StartCharacterAt(_refs.StartPoint, sprite, targetMonologues, std::move(endMonologueAction),
                     std::move(endMoveAction));
}

void GamePlayController::StartCharacterAt(const engine::Ref<engine::Rect>& entry,
                                          const engine::Asset<engine::Picture>& sprite,
                                          const Lines& targetMonologues, engine::Callback endMonologueAction,
                                          engine::Callback endMoveAction) {
    GuestMB* character = _refs.Character.Get();
    if (character)
        if (engine::Image* view = character->View.Get()) view->Picture = sprite;
    _memoreCharacterEntryPoint = PositionOf(entry);
    if (engine::Rect* rect = RectOf(character)) rect->SetWorldPosition(_memoreCharacterEntryPoint);
    CharacterGoCenter(targetMonologues, std::move(endMonologueAction), std::move(endMoveAction));
}

void GamePlayController::CharacterGoCenter(const Lines& targetMonologues, engine::Callback endMonologueAction,
                                           engine::Callback endMoveAction) {
    _isBoy = true;
    // The lines are in place before the walk, which may end at once. A character who replaces
    // one still on stage keeps the index reached: its lines are not started over.
    _monologues = targetMonologues;
    _lineAdvance = _monologueIndex == 0 ? LineAdvance::FirstLineToCome : LineAdvance::LineUnderWay;
    _endMonologueAction = std::move(endMonologueAction);
    _endMoveAction = std::move(endMoveAction);
    Walk(_refs.Character.Get(), PositionOf(_refs.CenterPoint),
         Bind(&GamePlayController::CharacterCenterAction));
    HideGuestDetails();
    if (AudioPooler* audio = scene::Audio()) {
        audio->Pause();
        audio->StartStep();
    }
    SetShown(_refs.CharacterPanel.Get(), true);
    Walk(_refs.CurrentGuest.Get(), PositionOf(_refs.StartPoint), nullptr);
}

void GamePlayController::CharacterCenterAction() {
    if (AudioPooler* audio = scene::Audio()) audio->StopStep();
    // A tap during the walk in has already started the lines.
    if (_lineAdvance == LineAdvance::FirstLineToCome) StartMonologue();
}

void GamePlayController::SpeakLine(size_t index) {
    if (index >= _monologues.size()) return;
    const CharacterCFG::Monologue& line = _monologues[index];
    if (::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles))
        subtitles->SetText(Tool::InCurrentLanguage(line.Translations),
                           Bind(&GamePlayController::NextMonologue));
    // Characters have no default voice: a line without a clip is silent.
    if (AudioPooler* audio = scene::Audio())
        if (engine::Asset<engine::AudioClip> voice = Tool::InCurrentLanguage(line.Audios))
            audio->Speak(voice);
    ++_monologueIndex;
    _lineAdvance = LineAdvance::LineUnderWay;
}

void GamePlayController::StartMonologue() {
    SpeakLine(static_cast<size_t>(_monologueIndex));
}

void GamePlayController::NextMonologue() {
    // With no character on stage there are no lines to move on: a late call-back of a line
    // shown whole must not send the character back a second time.
    if (!_isBoy) return;
    ::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles);
    const bool typing = subtitles && !subtitles->IsFinished();
    const size_t index = static_cast<size_t>(_monologueIndex);
    switch (_lineAdvance) {
        case LineAdvance::FirstLineToCome:
            // Whatever is typing now (a guest's line retyped) is not a line of this character.
            if (!_monologues.empty()) {
                SpeakLine(0);
                return;
            }
            break;
        case LineAdvance::LineUnderWay:
            if (!typing) {
                if (index < _monologues.size()) {
                    SpeakLine(index);
                    return;
                }
                break;
            }
            if (index < _monologues.size()) {
                subtitles->Set(LineText(index - 1), Bind(&GamePlayController::NextMonologue));
            } else {
                // The last line stays whole on screen until the player dismisses it.
                subtitles->Set(LineText(index - 1), nullptr);
                _monologues.clear();
                _lineAdvance = LineAdvance::LastLineShown;
            }
            return;
        case LineAdvance::LastLineShown:
            break;
    }
    if (subtitles) subtitles->Refresh();
    CharacterGoToBack();
    engine::Callback endOfLines = std::move(_endMonologueAction);
    _endMonologueAction = nullptr;
    engine::Invoke(endOfLines);
    _monologueIndex = 0;
    _monologues.clear();
    _lineAdvance = LineAdvance::FirstLineToCome;
}

std::string GamePlayController::LineText(size_t index) const {
    return index < _monologues.size() ? Tool::InCurrentLanguage(_monologues[index].Translations)
                                      : std::string();
}

void GamePlayController::CharacterGoToBack() {
    _isBoy = false;
    if (AudioPooler* audio = scene::Audio()) audio->StartStep();
    Walk(_refs.Character.Get(), _memoreCharacterEntryPoint, Bind(&GamePlayController::CharacterReturned));
    SetShown(_refs.CharacterPanel.Get(), false);
}

void GamePlayController::CharacterReturned() {
    // The guest resumes the visit the character interrupted. A guest who has left, or was sent
    // back, has nothing to resume: the figure stays where it is, and a walk started meanwhile
    // (a new guest) is not doubled.
    if (_memoreGuestCallback && _isGuestInterferes && !_isBoy) {
        Walk(_refs.CurrentGuest.Get(), _memoreGuestDirection, [resume = _memoreGuestCallback] {
            resume();
            if (AudioPooler* audio = scene::Audio()) audio->StopStep();
        });
    }
    engine::Callback endMove = std::move(_endMoveAction);
    _endMoveAction = nullptr;
    engine::Invoke(endMove);
}

// A scolder still talking when the time runs out would otherwise stay in the room through the
// result panel and into the shop, and the bullies would take over his place in the lines.
// What the character was to do after its lines or its walk belonged to the night that ended
// (a next guest, an event), so it is dropped, not run.
void GamePlayController::ClearStage() {
    GuestMB* character = _refs.Character.Get();
    engine::Rect* rect = RectOf(character);
    auto* tweens = engine::TweenSystem::FindCurrent();
    const bool walking = rect && tweens && tweens->KillTarget(*rect) > 0;
    if (!_isBoy && !walking) return;
    if (rect) rect->SetWorldPosition(_memoreCharacterEntryPoint);
    SetShown(_refs.CharacterPanel.Get(), false);
    if (::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles)) subtitles->Refresh();
    if (AudioPooler* audio = scene::Audio()) audio->Pause();
    _isBoy = false;
    _monologues.clear();
    _monologueIndex = 0;
    _lineAdvance = LineAdvance::FirstLineToCome;
    _endMonologueAction = nullptr;
    _endMoveAction = nullptr;
}
