#pragma once
// Where the night stands, and how it moves. The controller keeps one phase; `_isPlay` and
// `_isGameOver`, which the console and the other components read, are views onto it.
//
// The console sets running and lost each on its own, so the phases cover all four pairs: a
// `set _isPlay true` during a game over reads back as set, and the end of that night's time
// still brings no bullies.

#include <array>
#include <optional>

#include "Engine/Core/Reflection.h"

enum class NightPhase {
    Between,           // not running, not lost: the shop, the bullies, the result panels, the win
    Running,           // guests come, walk and are judged; the timer counts
    Lost,              // a game over stopped the night: the continue offer or a reload follows
    RunningWhileLost,  // started again over a game over without the continue (only NextDay does
                       // that): guests come, and the end of its time stops it without the bullies
};

enum class NightEvent {
    NightStarted,  // NextDay: the night runs; a game over on record stays
    NightStopped,  // the shop opens, or the night's time is over: the night stops
    NightLost,     // a game over
    NightResumed,  // the continue after a game over, a restart of the night or of the run
};

constexpr auto EnumEntries(NightPhase) {
    return std::array{engine::EnumEntry{"Between", 0}, engine::EnumEntry{"Running", 1},
                      engine::EnumEntry{"Lost", 2}, engine::EnumEntry{"RunningWhileLost", 3}};
}

constexpr auto EnumEntries(NightEvent) {
    return std::array{engine::EnumEntry{"NightStarted", 0}, engine::EnumEntry{"NightStopped", 1},
                      engine::EnumEntry{"NightLost", 2}, engine::EnumEntry{"NightResumed", 3}};
}

constexpr bool IsRunning(NightPhase phase) {
    return phase == NightPhase::Running || phase == NightPhase::RunningWhileLost;
}

constexpr bool IsLost(NightPhase phase) {
    return phase == NightPhase::Lost || phase == NightPhase::RunningWhileLost;
}

constexpr NightPhase PhaseOf(bool running, bool lost) {
    if (lost) return running ? NightPhase::RunningWhileLost : NightPhase::Lost;
    return running ? NightPhase::Running : NightPhase::Between;
}

// The phase after `event`, or nothing when the event does not apply where the night stands
// (starting a running night, stopping a stopped one, losing a lost one, resuming a running one):
// the phase then stays as it is.
constexpr std::optional<NightPhase> NextPhase(NightPhase phase, NightEvent event) {
    std::optional<NightPhase> next;
    switch (event) {
        case NightEvent::NightStarted:
            next = PhaseOf(true, IsLost(phase));
            break;
        case NightEvent::NightStopped:
            next = PhaseOf(false, IsLost(phase));
            break;
        case NightEvent::NightLost:
            next = NightPhase::Lost;
            break;
        case NightEvent::NightResumed:
            next = NightPhase::Running;
            break;
    }
    if (next == phase) return std::nullopt;
    return next;
}
