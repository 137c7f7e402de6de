/*
 * Runs a list of authored steps, one at a time. Init schedules InitObj, which shows the step's
 * hints and connects its buttons; a counted press or the step's own timer leads to NextIteration,
 * which hides the hints, drops the taps and schedules Init for the following step, or calls Finish
 * after the last. The callbacks carry no step number: each acts on the step `_index` names when it
 * fires.
 */
#include "Scripts/GamePlay/Tutorial.h"

#include <algorithm>
#include <iterator>

#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Scene.h"

Tutorial::TutorialIteration* Tutorial::Current() {
    if (_index < 0 || _index >= static_cast<int>(Iterations.size())) return nullptr;
    return &Iterations[static_cast<size_t>(_index)];
}

void Tutorial::Init() {
    const TutorialIteration* step = Current();
    if (!step) return;
    // Both delays start together, so the step's time includes the wait for its hints: with Delay
    // 0.5 and DelayNotButton 3 the hints are up for about 2.5 seconds.
    _crutch = engine::Delay(*this, Delay, [this] { InitObj(); });
    if (step->DelayNotButton == 0) return;
    engine::CancelDelay(_delayCall);
    _delayCall = engine::Delay(*this, step->DelayNotButton, [this] { NextIteration(); });
}

void Tutorial::InitObj() {
    const TutorialIteration* step = Current();
    if (!step) return;
    for (const auto& hint : step->TutorObjects)
        if (engine::Object* object = hint.Get()) object->SetActive(true);
    GamePlayController* controller = scene::Controller();
    for (const auto& button : step->Buttons) {
        engine::Button* b = button.Get();
        if (!b) continue;
        // A verdict press counts only when the controller acted on it: one it ignores (the
        // guest still walking in) must not move the cards on past the guest it was meant for.
        if (controller && controller->IsVerdictButton(b))
            _stepTaps.push_back({button, controller->VerdictTaken.Connect([this, b](engine::Button* taken) {
                                     if (taken == b) NextIteration();
                                 })});
        else
            _stepTaps.push_back({button, b->Clicked.Connect(this, &Tutorial::NextIteration)});
    }
    // Pointers are compared, so a button that is the main one of several steps stays on. When this
    // step has no main button, `main` is null and the main buttons of all steps go off. Buttons
    // further down a step's list are not switched here.
    const engine::Button* main = step->Buttons.empty() ? nullptr : step->Buttons.front().Get();
    for (const TutorialIteration& other : Iterations) {
        if (other.Buttons.empty()) continue;
        if (engine::Button* b = other.Buttons.front().Get()) b->SetEnabled(b == main);
    }
}

void Tutorial::NextIteration() {
    const TutorialIteration* step = Current();
    if (!step) return;
    for (const auto& hint : step->TutorObjects)
        if (engine::Object* object = hint.Get()) object->SetActive(false);
    // One tap off per listed button, the latest: a step shown twice still waits for its second.
    for (const auto& button : step->Buttons) {
        if (!button) continue;
        auto last = std::find_if(_stepTaps.rbegin(), _stepTaps.rend(),
                                 [&](const StepTap& tap) { return tap.button == button; });
        // erase needs a forward iterator, and base() points one past the element, hence the
        // std::next. With taps A, B, A and button A, `last` is at index 2 and so is the erased
        // entry.
        if (last != _stepTaps.rend()) _stepTaps.erase(std::next(last).base());
    }
    if (_index < static_cast<int>(Iterations.size()) - 1) {
        _delayCall = engine::Delay(*this, step->Delay, [this] { Init(); });
        ++_index;
        return;
    }
    Finish();
}

void Tutorial::Finish() {
    // Undoes the switching done by InitObj, which left at most the last step's main button on.
    for (const TutorialIteration& step : Iterations)
        if (!step.Buttons.empty())
            if (engine::Button* b = step.Buttons.front().Get()) b->SetEnabled(true);
    SetEnabled(false);
    if (::Progress* progress = scene::Progress()) {
        progress->Tutor.IsPassed = true;
        scene::Save();
    }
    if (GamePlayController* controller = scene::Controller())
        controller->StartCharacterFromExit(
            EndCharacter.Sprite, EndCharacter.Monologues,
            [c = engine::Ref<GamePlayController>(controller)] {
                if (GamePlayController* alive = c.Get()) alive->EndTutor();
            },
            nullptr);
    // Moves past the last step, so Current returns null and a late Init, InitObj or NextIteration
    // does nothing: with three steps the index goes from 2 to 3.
    ++_index;
}

void Tutorial::OnDeactivate() {
    engine::CancelDelay(_delayCall);
}

void Tutorial::OnDestroy() {
    engine::CancelDelay(_delayCall);
}
