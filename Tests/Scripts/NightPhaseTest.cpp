/*
 * Checks three state machines, those of the night, the guest's visit and the stage, first as pure
 * functions and then through the live controller. The table tests call `NextPhase` for each
 * pairing of state and event and compare the outcome with a row by name, so they need no scene.
 * The fixture tests load the night scene, write the controller's boolean fields by console path
 * and read them back, which shows that the flags and the state behind them agree. The last two go
 * on to call the controller's own methods and look at what the flags make it do.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "Scripts/GamePlay/NightPhase.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

// Both sides of a comparison become text here, so a failed row prints state names instead of
// numbers. An empty optional turns into "refused", which lets a refused event be compared in the
// same way as a real next state.
template <class Phase>
std::string Name(std::optional<Phase> phase) {
    if (!phase) return "refused";
    // Entries are matched by their integer value, and the first match gives the name. A value that
    // has no entry falls through to "?".
    for (const auto& e : EnumEntries(Phase{}))
        if (e.value == static_cast<int>(*phase)) return e.name;
    return "?";
}

// One row of a transition table: from a state, an event, the next state or refused.
template <class State, class Event>
struct Transition {
    const char* what;
    State from;
    Event event;
    std::optional<State> next;
};

// The caller has to spell out both template arguments, because they can't be deduced from rows
// written as nested braces. The check is an EXPECT, so one wrong row is reported with its `what`
// and the rows after it still run.
template <class State, class Event>
void ExpectTransitions(std::initializer_list<Transition<State, Event>> rows) {
    for (const auto& row : rows)
        EXPECT_EQ(Name(NextPhase(row.from, row.event)), Name(row.next)) << row.what;
}

// Four phases times four events make the sixteen rows, grouped by event. Running and lost are
// independent of each other here: from `RunningWhileLost`, stopping takes away the running and
// leaves `Lost`, while resuming takes away the loss and leaves `Running`. A new phase or event
// needs its own rows, since nothing here counts them.
TEST(NightPhase, EveryEventFromEveryPhase) {
    using P = NightPhase;
    using E = NightEvent;
    // An optional built without a value is empty, and that is what a refused event returns.
    constexpr std::optional<P> refused;
    ExpectTransitions<P, E>({
        {"the shop's next night starts it", P::Between, E::NightStarted, P::Running},
        {"a running night is not started again", P::Running, E::NightStarted, refused},
        {"a night started over a game over keeps the loss", P::Lost, E::NightStarted, P::RunningWhileLost},
        {"a night running over a loss is not started again", P::RunningWhileLost, E::NightStarted, refused},

        {"a stopped night is not stopped again", P::Between, E::NightStopped, refused},
        {"time up or the shop stops a running night", P::Running, E::NightStopped, P::Between},
        {"a lost night is not stopped again", P::Lost, E::NightStopped, refused},
        {"stopping a night run over a loss leaves the loss", P::RunningWhileLost, E::NightStopped, P::Lost},

        {"a game over between nights", P::Between, E::NightLost, P::Lost},
        {"a game over in the night", P::Running, E::NightLost, P::Lost},
        {"a lost night is not lost again", P::Lost, E::NightLost, refused},
        {"a game over over a loss stops the night", P::RunningWhileLost, E::NightLost, P::Lost},

        {"a restart between nights runs the night", P::Between, E::NightResumed, P::Running},
        {"a running night is not resumed", P::Running, E::NightResumed, refused},
        {"the continue after a game over", P::Lost, E::NightResumed, P::Running},
        {"a restart clears a loss on record", P::RunningWhileLost, E::NightResumed, P::Running},
    });
}

// Again sixteen rows, four visits by four events. A full visit runs None, AtWindow (called),
// Walking, AtWindow (arrived), Walking (sent off), Gone (through a door) and back to None when the
// last walk ends. `Gone` therefore still has a walk to finish, which is why `WalkEnded` is
// accepted there and a new `WalkStarted` is not.
TEST(GuestVisit, EveryEventFromEveryVisit) {
    using V = GuestVisit;
    using E = VisitEvent;
    constexpr std::optional<V> refused;
    ExpectTransitions<V, E>({
        {"the first guest is called", V::None, E::GuestCalled, V::AtWindow},
        {"a guest called while one walks replaces the walk", V::Walking, E::GuestCalled, V::AtWindow},
        {"the guest at the window is not called again", V::AtWindow, E::GuestCalled, refused},
        {"the next guest after one gone", V::Gone, E::GuestCalled, V::AtWindow},

        {"a walk with nobody on a visit holds the figure", V::None, E::WalkStarted, V::Gone},
        {"a walk under way is not started again", V::Walking, E::WalkStarted, refused},
        {"the called guest walks in, or a verdict sends them off", V::AtWindow, E::WalkStarted, V::Walking},
        {"the figure of a guest gone takes no new walk", V::Gone, E::WalkStarted, refused},

        {"no walk to end with nobody there", V::None, E::WalkEnded, refused},
        {"the arrival at the window", V::Walking, E::WalkEnded, V::AtWindow},
        {"no walk to end at the window", V::AtWindow, E::WalkEnded, refused},
        {"the time runs out as the guest gone finishes walking", V::Gone, E::WalkEnded, V::None},

        {"no visit to end with nobody there", V::None, E::VisitEnded, refused},
        {"the guest goes through a door", V::Walking, E::VisitEnded, V::Gone},
        {"a visit ended with nobody walking", V::AtWindow, E::VisitEnded, V::None},
        {"a visit already over is not ended again", V::Gone, E::VisitEnded, refused},
    });
}

// Two stages by two events: each event is accepted from one stage and refused from the other, so a
// repeated one changes nothing.
TEST(Stage, EveryEventFromEachStage) {
    using S = Stage;
    using E = StageEvent;
    constexpr std::optional<S> refused;
    ExpectTransitions<S, E>({
        {"a character walks in", S::Guests, E::CharacterCameOn, S::Character},
        {"a character replacing one keeps the stage", S::Character, E::CharacterCameOn, refused},
        {"nobody to go off", S::Guests, E::CharacterWentOff, refused},
        {"the character goes back, or the night clears the stage", S::Character, E::CharacterWentOff,
         S::Guests},
    });
}

// The console sees two flags; each `set` moves only its own half of the phase, as the flags did.
class NightPhaseViews : public NightPlay {};

// The scene is loaded once for all eight combinations, so each pair is set over the one before it
// and the flags get switched off as well as on.
TEST_F(NightPhaseViews, EachFlagIsSetAloneAndReadsBack) {
    Load();
    for (bool play : {false, true})
        for (bool over : {false, true})
            for (bool first : {false, true}) {
                // Both orders of the two sets end in the same pair.
                if (first) {
                    SetField("_isPlay", play);
                    SetField("_isGameOver", over);
                } else {
                    SetField("_isGameOver", over);
                    SetField("_isPlay", play);
                }
                // The three loop values run together in the message, for instance "truefalsetrue"
                // for play, no game over, `_isPlay` set first.
                EXPECT_EQ(Field("_isPlay"), play) << play << over << first;
                EXPECT_EQ(Field("_isGameOver"), over) << play << over << first;
                // The controller's own answer must follow the play flag even while a game over is
                // set.
                EXPECT_EQ(Controller().IsPlay(), play);
            }
}

// Sixteen passes: eight combinations of the three flags, each set in two opposite orders. Pairs
// such as a move without a visit count too, and must read back just as they were set.
TEST_F(NightPhaseViews, TheGuestsFlagsAreSetAloneAndReadBack) {
    Load();
    for (bool move : {false, true})
        for (bool visit : {false, true})
            for (bool boy : {false, true})
                for (bool first : {false, true}) {
                    if (first) {
                        SetField("_isMove", move);
                        SetField("_isGuestInterferes", visit);
                        SetField("_isBoy", boy);
                    } else {
                        SetField("_isBoy", boy);
                        SetField("_isGuestInterferes", visit);
                        SetField("_isMove", move);
                    }
                    EXPECT_EQ(Field("_isMove"), move) << move << visit << boy << first;
                    EXPECT_EQ(Field("_isGuestInterferes"), visit) << move << visit << boy << first;
                    EXPECT_EQ(Field("_isBoy"), boy) << move << visit << boy << first;
                }
}

// As the flag did, a character set on stage from the console holds the next guest back, and
// setting it off lets the guest come and walk in.
TEST_F(NightPhaseViews, SetFlagsHoldTheGuestsAsTheyDid) {
    Load();
    // Setting the flag directly, instead of calling `NextDay`, gives a running night without its
    // opening character walking in.
    SetField("_isPlay", true);
    SetField("_isBoy", true);
    Controller().TrySetNewGuest();
    EXPECT_EQ(Field("_isGuestInterferes"), false) << "no guest comes while a character is on stage";

    SetField("_isBoy", false);
    // The same call as before; the stage flag is the one thing changed in between, so the
    // different result comes from it.
    Controller().TrySetNewGuest();
    EXPECT_EQ(Field("_isGuestInterferes"), true);
    EXPECT_EQ(Field("_isMove"), true) << "the called guest walks in";
}

TEST_F(NightPhaseViews, TheEndOfTimeOfANightRunOverALossBringsNoBullies) {
    Load();
    // A sum above zero is needed here, or a taking could not show.
    SetMoney(5);
    SetField("_isGameOver", true);
    SetField("_isPlay", true);
    SetField("_isGuestInterferes", false);
    // Called directly, so the test need not play through the session's 60 seconds.
    Controller().TimeIsOver();
    EXPECT_EQ(Field("_isPlay"), false);
    EXPECT_EQ(Field("_isGameOver"), true);
    EXPECT_EQ(Money(), 5) << "the bullies take nothing from a lost night";
}

}  // namespace
