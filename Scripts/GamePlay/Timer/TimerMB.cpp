#include "Scripts/GamePlay/Timer/TimerMB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Core/World.h"
#include "Engine/UI/Rect.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Saves/AccessOptions.h"
#include "Scripts/Scene.h"

void TimerMB::OnFirstFrame() {
    Refresh();
}

void TimerMB::Refresh() {
    const GamePlayController* controller = scene::Controller();
    _timeRemaining =
        controller ? controller->Settings().SessionTime * scene::Access().NightLengthFactor() : 0;
    ShowTime();
    // A night that starts inside the warning does not tick for the second it starts on.
    _lastShown = ShownSeconds();
}

void TimerMB::SetPause() {
    _IsPause = true;
}

void TimerMB::SetPlay() {
    _IsPause = false;
}

void TimerMB::OnFrame() {
    GamePlayController* controller = scene::Controller();
    if (!controller || !controller->IsPlay() || _IsPause) return;
    if (StandsForReading()) return;
    if (_timeRemaining > 0) {
        _timeRemaining -= engine::Time::Delta();
        ShowTime();
        const long long shown = ShownSeconds();
        if (shown != _lastShown && shown > 0 && shown <= WarningTime)
            if (AudioPooler* audio = scene::Audio()) audio->TickPlay();
        _lastShown = shown;
    } else {
        controller->TimeIsOver();
    }
}

bool TimerMB::StandsForReading() const {
    if (scene::Access().pace != Pace::Relaxed) return false;
    const GamePlayController* controller = scene::Controller();
    const HintMB* card = HowToPlay.Get();
    return (controller && controller->IsCharacterOnStage()) || (card && card->HoldsNight());
}

namespace {

// An authored length that is not a number shows as nothing left.
double TimerSecondsLeft(float remaining) {
    return std::isfinite(remaining) ? std::max(0.0, std::ceil(double(remaining))) : 0.0;
}

}  // namespace

// Capped: only the warning's few seconds are told apart.
long long TimerMB::ShownSeconds() const {
    return static_cast<long long>(std::min(TimerSecondsLeft(_timeRemaining), 1e9));
}

// Minutes within the hour and seconds, rounded up: the last second of a night shows 00:01.
void TimerMB::ShowTime() {
    engine::Text* label = Text.Get();
    if (!label) return;
    // Only the minutes within the hour show, so the count is taken within the hour first.
    const long long seconds = static_cast<long long>(std::fmod(TimerSecondsLeft(_timeRemaining), 3600.0));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60 % 60, seconds % 60);
    label->Value = text;

    engine::Rect* rect = label->GetComponent<engine::Rect>();
    if (!_lookKept) {
        _color = label->Tint;
        if (rect) _scale = rect->Scale;
        _lookKept = true;
    }
    const long long left = ShownSeconds();
    const bool warning = left > 0 && left <= WarningTime;
    label->Tint = warning ? WarningColor : _color;
    if (!rect) return;
    if (!warning) {
        rect->Scale = _scale;
        return;
    }
    // A beat at each new second that settles back to the warning's size within it.
    const float intoSecond = std::clamp(static_cast<float>(left) - _timeRemaining, 0.f, 1.f);
    rect->Scale = _scale * (WarningScale * (1 + 0.12f * (1 - intoSecond)));
}
