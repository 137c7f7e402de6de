#include "Scripts/GamePlay/Timer/TimerMB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Core/World.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Scene.h"

void TimerMB::OnFirstFrame() {
    Refresh();
}

void TimerMB::Refresh() {
    const GamePlayController* controller = scene::Controller();
    _timeRemaining = controller ? controller->Settings().SessionTime : 0;
    ShowTime();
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
    if (_timeRemaining > 0) {
        _timeRemaining -= engine::Time::Delta();
        ShowTime();
    } else {
        controller->TimeIsOver();
    }
}

// Minutes within the hour and seconds, rounded up: the last second of a night shows 00:01.
void TimerMB::ShowTime() {
    engine::Text* label = Text.Get();
    if (!label) return;
    // Only the minutes within the hour show, so the count is taken within the hour first; an
    // authored length that is not a number shows as nothing left.
    const double left =
        std::isfinite(_timeRemaining) ? std::max(0.0, std::ceil(double(_timeRemaining))) : 0.0;
    const long long seconds = static_cast<long long>(std::fmod(left, 3600.0));
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60 % 60, seconds % 60);
    label->Value = text;
}
