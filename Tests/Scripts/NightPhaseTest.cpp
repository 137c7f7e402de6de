#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Scripts/GamePlay/NightPhase.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

std::string Name(std::optional<NightPhase> phase) {
    if (!phase) return "refused";
    for (const auto& e : EnumEntries(NightPhase{}))
        if (e.value == static_cast<int>(*phase)) return e.name;
    return "?";
}

TEST(NightPhase, EveryEventFromEveryPhase) {
    using P = NightPhase;
    using E = NightEvent;
    constexpr std::optional<P> refused;
    struct Row {
        const char* what;
        P from;
        E event;
        std::optional<P> next;
    };
    const Row rows[] = {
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
    };
    for (const Row& row : rows)
        EXPECT_EQ(Name(NextPhase(row.from, row.event)), Name(row.next)) << row.what;
}

// The console sees two flags; each `set` moves only its own half of the phase, as the flags did.
class NightPhaseViews : public NightPlay {};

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
                EXPECT_EQ(Field("_isPlay"), play) << play << over << first;
                EXPECT_EQ(Field("_isGameOver"), over) << play << over << first;
                EXPECT_EQ(Controller().IsPlay(), play);
            }
}

TEST_F(NightPhaseViews, TheEndOfTimeOfANightRunOverALossBringsNoBullies) {
    Load();
    SetMoney(5);
    SetField("_isGameOver", true);
    SetField("_isPlay", true);
    SetField("_isGuestInterferes", false);
    Controller().TimeIsOver();
    EXPECT_EQ(Field("_isPlay"), false);
    EXPECT_EQ(Field("_isGameOver"), true);
    EXPECT_EQ(Money(), 5) << "the bullies take nothing from a lost night";
}

}  // namespace
