// GamePlayController: the scripted characters who walk in, speak their lines and walk back.

#include "Scripts/GamePlay/GamePlayController.h"

#include <string>
#include <utility>

#include "Engine/Core/Object.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayControllerInternal.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/Scene.h"

using namespace controller_detail;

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
    Move(StageEvent::CharacterCameOn);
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
    if (!IsBoy()) return;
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
    Move(StageEvent::CharacterWentOff);
    if (AudioPooler* audio = scene::Audio()) audio->StartStep();
    Walk(_refs.Character.Get(), _memoreCharacterEntryPoint, Bind(&GamePlayController::CharacterReturned));
    SetShown(_refs.CharacterPanel.Get(), false);
}

void GamePlayController::CharacterReturned() {
    // The guest resumes the visit the character interrupted. A guest who has left, or was sent
    // back, has nothing to resume: the figure stays where it is, and a walk started meanwhile
    // (a new guest) is not doubled.
    if (_memoreGuestCallback && IsGuestInterferes() && !IsBoy()) {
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
    if (!IsBoy() && !walking) return;
    if (rect) rect->SetWorldPosition(_memoreCharacterEntryPoint);
    SetShown(_refs.CharacterPanel.Get(), false);
    if (::Subtitles* subtitles = scene::Get(&EntryPoint::Ref::Subtitles)) subtitles->Refresh();
    if (AudioPooler* audio = scene::Audio()) audio->Pause();
    Move(StageEvent::CharacterWentOff);
    _monologues.clear();
    _monologueIndex = 0;
    _lineAdvance = LineAdvance::FirstLineToCome;
    _endMonologueAction = nullptr;
    _endMoveAction = nullptr;
}
