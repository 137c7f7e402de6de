#pragma once
// Where the night stands, and how it moves: three parts that move on their own, each an enum
// moved only by its own events through NextPhase. The flags the console and the other
// components read are views onto them:
//   NightPhase  `_isPlay`, `_isGameOver`       running, lost
//   GuestVisit  `_isMove`, `_isGuestInterferes` the guest's walk and visit
//   Stage       `_isBoy`                        a scripted character on stage
//
// Play reaches every pair of the guest's two flags, and a character comes on whatever the
// guest is doing (the visit waits for it), so the parts are not folded into one product. The
// console sets running and lost each on its own, so the night's phases cover all four pairs: a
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

// The guest's visit: called to the window, walking, standing there, gone through a door.
enum class GuestVisit {
    None,      // no guest called, or the one gone has finished walking
    Walking,   // on a visit, walking to the window or away from it
    AtWindow,  // on a visit with no walk under way: at the window, or called but held back
    Gone,      // the visit is over but its walk still holds the figure, until the next guest
               // is called (also a walk started with nobody on a visit)
};

enum class VisitEvent {
    GuestCalled,  // the next guest is called to the window; any walk under way no longer counts
    WalkStarted,  // a walk to the window or to a door begins
    WalkEnded,    // the arrival at the window, or a walk cut short by the end of the time
    VisitEnded,   // the guest went through a door and was judged
};

constexpr auto EnumEntries(GuestVisit) {
    return std::array{engine::EnumEntry{"None", 0}, engine::EnumEntry{"Walking", 1},
                      engine::EnumEntry{"AtWindow", 2}, engine::EnumEntry{"Gone", 3}};
}

constexpr auto EnumEntries(VisitEvent) {
    return std::array{engine::EnumEntry{"GuestCalled", 0}, engine::EnumEntry{"WalkStarted", 1},
                      engine::EnumEntry{"WalkEnded", 2}, engine::EnumEntry{"VisitEnded", 3}};
}

constexpr bool IsWalking(GuestVisit visit) {
    return visit == GuestVisit::Walking || visit == GuestVisit::Gone;
}

constexpr bool IsVisiting(GuestVisit visit) {
    return visit == GuestVisit::Walking || visit == GuestVisit::AtWindow;
}

constexpr GuestVisit VisitOf(bool walking, bool visiting) {
    if (visiting) return walking ? GuestVisit::Walking : GuestVisit::AtWindow;
    return walking ? GuestVisit::Gone : GuestVisit::None;
}

// The visit after `event`, or nothing when it does not apply (calling the guest already at the
// window, starting a walk under way, ending a walk or a visit that is not on).
constexpr std::optional<GuestVisit> NextPhase(GuestVisit visit, VisitEvent event) {
    GuestVisit next = visit;
    switch (event) {
        case VisitEvent::GuestCalled:
            next = GuestVisit::AtWindow;
            break;
        case VisitEvent::WalkStarted:
            next = VisitOf(true, IsVisiting(visit));
            break;
        case VisitEvent::WalkEnded:
            next = VisitOf(false, IsVisiting(visit));
            break;
        case VisitEvent::VisitEnded:
            next = VisitOf(IsWalking(visit), false);
            break;
    }
    if (next == visit) return std::nullopt;
    return next;
}

// Who holds the stage: the guests' flow, or a scripted character (walking in or speaking),
// during which no new guest comes and no guest walks.
enum class Stage {
    Guests,
    Character,
};

enum class StageEvent {
    CharacterCameOn,   // a character starts walking in (one replacing another keeps the stage)
    CharacterWentOff,  // its lines are over, or the night's end cleared the stage
};

constexpr auto EnumEntries(Stage) {
    return std::array{engine::EnumEntry{"Guests", 0}, engine::EnumEntry{"Character", 1}};
}

constexpr auto EnumEntries(StageEvent) {
    return std::array{engine::EnumEntry{"CharacterCameOn", 0}, engine::EnumEntry{"CharacterWentOff", 1}};
}

constexpr std::optional<Stage> NextPhase(Stage stage, StageEvent event) {
    const Stage next = event == StageEvent::CharacterCameOn ? Stage::Character : Stage::Guests;
    if (next == stage) return std::nullopt;
    return next;
}
