#pragma once
// Runs the nights of the game scene: the guest pool and each guest's visit, the verdict with
// its money and counters, the scripted characters who interrupt the flow, and the start, end
// and saving of nights. Reaches the rest of the scene through scene::Refs().
//
// One component, its operations defined by concern:
//   GamePlayController.cpp  creation, loading, walks, taps and keys
//   GuestFlow.cpp           the guest pool and each guest's visit
//   Verdict.cpp             the verdict, its money and counters, game over, the end of time
//   NightCycle.cpp          shop, start, end and saving of nights, restarts, pause, tutorial end
//   Characters.cpp          the scripted characters and their lines
// The night's state is a NightPhase (running, lost), a GuestVisit (the guest's walk and visit)
// and a Stage (a scripted character on it), each moved only by its own events (NightPhase.h).

#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/AppState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Notification.h"
#include "Engine/Render/Picture.h"
#include "Engine/Tween/Curve.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Events/GameEventer.h"
#include "Scripts/GamePlay/Guest/CharacterCFG.h"
#include "Scripts/GamePlay/Guest/EndingCFG.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Guest/GuestMB.h"
#include "Scripts/GamePlay/NightPhase.h"
#include "Scripts/GamePlay/Statistics.h"
#include "Scripts/GamePlay/Treat/TreatType.h"
#include "Scripts/GamePlay/Tutorial.h"
#include "Scripts/GamePlay/UI/CharacterPanel.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/Limits.h"

class GamePlayController : public engine::Component {
public:
    using Lines = std::vector<CharacterCFG::Monologue>;

    struct Setting {
        engine::Curve MoveCurve;
        int Reward = 0;             // money for a right verdict, 0 to 1 000 000 000
        int Forfeit = 0;            // money taken for a wrong verdict, 0 to 1 000 000 000
        int StartMoney = 0;         // money after a restart of the run, 0 to 1 000 000 000
        int StartScannerValue = 0;  // scanner charges after a restart, 0 to 999
        int BullyMoney = 10;        // money the bullies take per night number, 0 to 1 000 000 000
        float SessionTime = 60;     // seconds of a night on the timer, 1 to 3600
        int DaysSession = 5;        // nights of a run, 1 to 100
        int StartTreats = 3;        // stock of each treat after a restart, 0 to 999
        float ChanceTreat = 25;     // percent chance of a treat request (and of a second), 0 to 100
        int MaxErrorTreat = 2;      // misses with an empty stock that end requests for the night, 0 to 100
        engine::Asset<engine::Picture> CharacterSprite;
        engine::Asset<engine::Picture> GopniksSprite;
        Lines GopniksMonologues;
        Lines CandyMonologues;
        Lines GuestMonologues;
        std::vector<engine::Asset<engine::AudioClip>> DefaultMonologue;
        float MonologueDelay = 2;  // seconds a typed character line stays before the next, 0 to 60
        EndingCFG DefaultEnding;

        // The range of each tuning number, as its comment above states it; the content check
        // refuses an authored value outside it.
        struct Range {
            const char* field;
            double min, max;
        };
        static constexpr Range kRanges[] = {
            {"Reward", 0, limits::kMaxMoney},
            {"Forfeit", 0, limits::kMaxMoney},
            {"StartMoney", 0, limits::kMaxMoney},
            {"StartScannerValue", 0, limits::kMaxScannerValue},
            {"BullyMoney", 0, limits::kMaxMoney},
            {"SessionTime", 1, 3600},
            {"DaysSession", 1, 100},
            {"StartTreats", 0, limits::kMaxStock},
            {"ChanceTreat", 0, 100},
            {"MaxErrorTreat", 0, 100},
            {"MonologueDelay", 0, 60},
        };

        template <class V>
        void Reflect(V& v) {
            v.Field("MoveCurve", MoveCurve);
            v.Field("Reward", Reward);
            v.Field("Forfeit", Forfeit);
            v.Field("StartMoney", StartMoney);
            v.Field("StartScannerValue", StartScannerValue);
            v.Field("BullyMoney", BullyMoney);
            v.Field("SessionTime", SessionTime);
            v.Field("DaysSession", DaysSession);
            v.Field("StartTreats", StartTreats);
            v.Field("ChanceTreat", ChanceTreat);
            v.Field("MaxErrorTreat", MaxErrorTreat);
            v.Field("CharacterSprite", CharacterSprite);
            v.Field("GopniksSprite", GopniksSprite);
            v.Field("GopniksMonologues", GopniksMonologues);
            v.Field("CandyMonologues", CandyMonologues);
            v.Field("GuestMonologues", GuestMonologues);
            v.Field("DefaultMonologue", DefaultMonologue);
            v.Field("MonologueDelay", MonologueDelay);
            v.Field("DefaultEnding", DefaultEnding);
        }
    };

    struct Ref {
        engine::Ref<engine::Rect> Window;
        engine::Ref<GuestMB> GuestPref;
        engine::Ref<engine::Rect> StartPoint;
        engine::Ref<engine::Rect> EndPoint;
        engine::Ref<engine::Rect> CenterPoint;
        engine::Ref<GuestMB> CurrentGuest;
        engine::Ref<GuestMB> Character;
        engine::Ref<::CharacterPanel> CharacterPanel;
        engine::Ref<Tutorial> Tutor;
        engine::Ref<::GameEventer> GameEventer;
        std::vector<engine::Ref<engine::Text>> BullyTexts;
        engine::Ref<engine::Text> CalendarText;

        template <class V>
        void Reflect(V& v) {
            v.Field("Window", Window);
            v.Field("GuestPref", GuestPref);
            v.Field("StartPoint", StartPoint);
            v.Field("EndPoint", EndPoint);
            v.Field("CenterPoint", CenterPoint);
            v.Field("CurrentGuest", CurrentGuest);
            v.Field("Character", Character);
            v.Field("CharacterPanel", CharacterPanel);
            v.Field("Tutor", Tutor);
            v.Field("GameEventer", GameEventer);
            v.Field("BullyTexts", BullyTexts);
            v.Field("CalendarText", CalendarText);
        }
    };

    // Raised by the controller only: a wrong verdict, a right one, the next guest called.
    engine::OwnedNotification<GamePlayController> WrongAction;
    engine::OwnedNotification<GamePlayController> TruthAction;
    engine::OwnedNotification<GamePlayController> NewGuestAction;
    // A press of let-in or turn-away that sent the guest on their way, with its button. A press
    // the controller ignores (the guest still walking, a character on stage) raises nothing, so
    // whatever waits for a verdict listens here rather than to the buttons.
    engine::OwnedNotification<GamePlayController, engine::Button*> VerdictTaken;
    bool IsVerdictButton(const engine::Button* button) const;

    bool IsPlay() const { return IsRunning(_phase); }
    const Setting& Settings() const { return _settings; }
    const engine::Asset<GuestCFG>& CurrentGuest() const { return _currentCFG; }
    GuestMB* CurrentGuestView() const { return _refs.CurrentGuest.Get(); }
    // The current guest stands at the window in a running night, no character holding the
    // stage: the one time that guest's line is on the subtitles.
    bool IsGuestAtWindow() const { return IsPlay() && !IsBoy() && _visit == GuestVisit::AtWindow; }
    // A scripted character (host, scolder, event character, tutor) holds the stage.
    bool IsCharacterOnStage() const { return IsBoy(); }
    int CurrentDay() const { return _currentNight; }
    // The wallet holds money of a night that is not stored yet: from the start of a night until
    // its end is stored. A lost night, or the last one (the win stores nothing), keeps it so.
    bool HasUnsavedNight() const { return _nightUnsaved; }
    const ::Statistics& Statistics() const { return _statistics; }

    // Guest flow.
    void SetInfo(const engine::Asset<GuestCFG>& guestCFG);
    void TrySetNewGuest();
    void InsertGuests(const std::vector<engine::Asset<GuestCFG>>& target);
    void InsertGuests(const engine::Asset<GuestCFG>& target, int index);
    void InsertGuests(const std::vector<engine::Asset<GuestCFG>>& target, int index);
    void SetPositionGuest(engine::Vec3 vector3);
    void GoToCenter();
    void GoToExite();
    void GoToParty();
    void CenterAction();
    // The guest at the window says the line again, whole: some impostors give themselves away in
    // what they say, and a line that typed itself out, or that a character's lines replaced, is
    // read at the player's own pace. Anywhere else it does nothing.
    void RepeatGuestLine();
    void PartyAction();
    void ExitAction();

    // Verdict.
    void SetTreat(TreatType treat);
    void ResetGameOver();
    void TimeIsOver();
    // The night's event settled its money: counted apart, so the end-of-night panel can say so.
    void CountEventMoney(int amount);

    // Night cycle.
    void NextDay();
    void Restart();
    void RestartDay();
    void EndTutor();

    // Characters.
    void StartCharacterFromParty(const engine::Asset<engine::Picture>& sprite, const Lines& targetMonologues,
                                 engine::Callback endMonologueAction, engine::Callback endMoveAction);
    void StartCharacterFromExit(const engine::Asset<engine::Picture>& sprite, const Lines& targetMonologues,
                                engine::Callback endMonologueAction, engine::Callback endMoveAction);
    void StartMonologue();
    void NextMonologue();

    template <class V>
    void Reflect(V& v) {
        v.Field("_settings", _settings);
        v.Field("_refs", _refs);
        v.Field("_СFGs", _СFGs);
        v.Field("_characterСFGs", _characterСFGs);
        v.Field("_currentCFG", _currentCFG);
        v.Property("_isMove", &GamePlayController::IsMove, &GamePlayController::SetMove);
        v.Property("_isPlay", &GamePlayController::IsPlay, &GamePlayController::SetPlay);
        v.Property("_isGuestInterferes", &GamePlayController::IsGuestInterferes,
                   &GamePlayController::SetGuestInterferes);
        v.Property("_isGameOver", &GamePlayController::IsGameOver, &GamePlayController::SetGameOver);
        v.Field("_currentNight", _currentNight);
        v.Field("_poolCFG", _poolCFG);
        v.Field("_dropoutsGuests", _dropoutsGuests);
        v.Field("_treatTypesToAssign", _treatTypesToAssign);
        v.Field("_currentTreats", _currentTreats);
        v.Field("_isTutorial", _isTutorial);
        v.Field("_isCanTreats", _isCanTreats);
        v.Field("_isResetGameover", _isResetGameover);
        v.Property("_isBoy", &GamePlayController::IsBoy, &GamePlayController::SetBoy);
        v.Field("_currentErrorTreat", _currentErrorTreat);
        v.Field("_statistics", _statistics);
        v.Field("_memoreGuestDirection", _memoreGuestDirection);
        v.Field("_memoreCharacterEntryPoint", _memoreCharacterEntryPoint);
        v.Field("_monologues", _monologues);
        v.Field("_monologueIndex", _monologueIndex);
        v.Field("_isWrongTreatCharacter", _isWrongTreatCharacter);
        v.Field("_isWrongGuestCharacter", _isWrongGuestCharacter);
        v.Method("IsPlay", &GamePlayController::IsPlay);
        v.Method("IsGuestAtWindow", &GamePlayController::IsGuestAtWindow);
        v.Method("RepeatGuestLine", &GamePlayController::RepeatGuestLine);
        v.Method("CurrentDay", &GamePlayController::CurrentDay);
        v.Method("TrySetNewGuest", &GamePlayController::TrySetNewGuest);
        v.Method("GoToCenter", &GamePlayController::GoToCenter);
        v.Method("GoToExite", &GamePlayController::GoToExite);
        v.Method("GoToParty", &GamePlayController::GoToParty);
        v.Method("SetTreat", &GamePlayController::SetTreat);
        v.Method("ResetGameOver", &GamePlayController::ResetGameOver);
        v.Method("TimeIsOver", &GamePlayController::TimeIsOver);
        v.Method("NextDay", &GamePlayController::NextDay);
        v.Method("Restart", &GamePlayController::Restart);
        v.Method("RestartDay", &GamePlayController::RestartDay);
        v.Method("EndTutor", &GamePlayController::EndTutor);
        v.Method("StartMonologue", &GamePlayController::StartMonologue);
        v.Method("NextMonologue", &GamePlayController::NextMonologue);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    // The code moves the state by events only. A console `set` on one flag changes that flag's
    // half and keeps the other: a lost night set running stays lost, a walking guest set off
    // the visit still walks.
    void Move(NightEvent event);
    void Move(VisitEvent event);
    void Move(StageEvent event);
    void SetPlay(bool running) { _phase = PhaseOf(running, IsLost(_phase)); }
    bool IsGameOver() const { return IsLost(_phase); }
    void SetGameOver(bool lost) { _phase = PhaseOf(IsRunning(_phase), lost); }
    // A walk of the guest is under way (or still holds the figure once the guest is gone).
    bool IsMove() const { return IsWalking(_visit); }
    void SetMove(bool walking) { _visit = VisitOf(walking, IsVisiting(_visit)); }
    // A guest is on a visit: called to the window and not yet gone through a door.
    bool IsGuestInterferes() const { return IsVisiting(_visit); }
    void SetGuestInterferes(bool visiting) { _visit = VisitOf(IsWalking(_visit), visiting); }
    // A scripted character is on stage (walking in or speaking), not a boy as such.
    bool IsBoy() const { return _stage == Stage::Character; }
    void SetBoy(bool onStage) { _stage = onStage ? Stage::Character : Stage::Guests; }

    void LoadData();
    // False when the guest cannot be sent now and nothing started.
    bool TryStartMoveGuest(engine::Vec3 target, engine::Callback action);
    void EndMoveAction();
    void CheckedGuest(bool IsParty);
    void WrongInvoke();
    void TruthInvoke();
    void GameOver(bool isGopnik);
    void StartShop();
    void CompleteDay();
    void Complete();
    void GoPause();
    void PauseWhenLeft();
    void KeyPressed(engine::AppKey key);
    bool TapIfReachable(engine::Button* button);
    void CharacterGoCenter(const Lines& targetMonologues, engine::Callback endMonologueAction,
                           engine::Callback endMoveAction);
    void CharacterCenterAction();
    void CharacterGoToBack();
    void CharacterReturned();
    // The night is over: whoever is on stage, or on the way back, leaves the room at once.
    void ClearStage();
    void StartCharacterAt(const engine::Ref<engine::Rect>& entry,
                          const engine::Asset<engine::Picture>& sprite, const Lines& targetMonologues,
                          engine::Callback endMonologueAction, engine::Callback endMoveAction);
    void SpeakLine(size_t index);
    std::string LineText(size_t index) const;

    // A walk of `figure` to `target` on the authored curve; `done` runs at its end.
    void Walk(GuestMB* figure, engine::Vec3 target, engine::Callback done);
    // A call of one of this controller's steps that does nothing once the controller is gone.
    engine::Callback Bind(void (GamePlayController::*step)());
    float TimeRemaining() const;
    // The last night that has an authored opening character.
    int LastNight() const;
    // Every authored guest but those whose ID is in `seen`, in authored order.
    std::vector<engine::Asset<GuestCFG>> UnseenGuests(const std::vector<int>& seen) const;
    bool HasTutorial() const;
    bool IsFirstTutorialGuest(const engine::Asset<GuestCFG>& guestCFG) const;
    void ShowCalendar();
    void ShowBullyTexts(int night);
    // Fades the small passport, closes the large one and clears the subtitles.
    void HideGuestDetails();
    // No walk to resume: the figure stands at the entrance, `keptDirection` is kept as the
    // target of the interrupted walk.
    void SendGuestBack(engine::Vec3 keptDirection);
    void SendScolder(const Lines& lines, bool& sent);

    Setting _settings;
    Ref _refs;
    std::vector<engine::Asset<GuestCFG>> _СFGs;
    std::vector<CharacterCFG> _characterСFGs;
    engine::Asset<GuestCFG> _currentCFG;
    NightPhase _phase = NightPhase::Running;  // read as `_isPlay` and `_isGameOver`
    GuestVisit _visit = GuestVisit::None;     // read as `_isMove` and `_isGuestInterferes`
    Stage _stage = Stage::Guests;             // read as `_isBoy`
    int _currentNight = 0;
    std::vector<engine::Asset<GuestCFG>> _poolCFG;
    std::vector<int> _dropoutsGuests;
    std::vector<TreatType> _treatTypesToAssign;
    std::vector<TreatType> _currentTreats;
    // True once the tutorial is passed.
    bool _isTutorial = false;
    bool _isCanTreats = true;
    bool _isResetGameover = false;
    int _currentErrorTreat = 0;
    ::Statistics _statistics;
    engine::Callback _memoreGuestCallback;
    engine::Vec3 _memoreGuestDirection;
    engine::Vec3 _memoreCharacterEntryPoint;
    Lines _monologues;
    int _monologueIndex = 0;
    // Where a tap on the character panel takes the lines. `_monologueIndex` alone cannot tell a
    // line still to be dismissed from one that has been: the last line shown whole by a tap
    // (the lines list is emptied then) waits for one more tap before the character leaves.
    enum class LineAdvance {
        FirstLineToCome,  // walking in, or arrived: a tap starts line 0
        LineUnderWay,     // line _monologueIndex - 1 is typing or shown; more may follow
        LastLineShown,    // the last line whole on screen; the next tap ends the lines
    };
    LineAdvance _lineAdvance = LineAdvance::FirstLineToCome;
    engine::Callback _endMonologueAction;
    engine::Callback _endMoveAction;
    bool _isWrongTreatCharacter = false;
    bool _isWrongGuestCharacter = false;
    bool _nightUnsaved = false;
};
