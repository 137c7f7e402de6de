#include <gtest/gtest.h>

#include <string>

#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/UI/GameOverPanel.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

// The fixture's scolder has one line ("That was a guest!"), typed in 2.5 s and followed by a
// 1 s pause before he walks back for 1 s; the bullies have one line too ("Pay up.").
class NightEndOnStage : public NightPlay {
protected:
    // Ben is turned away with 7 s on the clock, enough for the scolder to come.
    void SendScolder() {
        StartNight();
        BringIn("ben");
        Set("/Canvas/Timer:TimerMB._timeRemaining", 7);
        Decide(false);
        ASSERT_TRUE(Flag("_isBoy")) << "the scolder is on his way";
    }
    void RunOutOfTime() {
        Set("/Canvas/Timer:TimerMB._timeRemaining", 0.05);
        Run(0.3);
        ASSERT_FALSE(Flag("_isPlay"));
    }
    std::string Line() { return Entry().Refs.Subtitles->Text->VisibleValue(); }
    engine::Vec3 Figure() { return RectAt("/Canvas/Window/Character")->WorldPosition(); }
    engine::Vec3 Party() { return RectAt("/Canvas/Window/End")->WorldPosition(); }
    engine::Rect* RectAt(const char* path) { return world->FindObject(path)->GetComponent<engine::Rect>(); }
    bool Shown(const engine::Component* c) { return c->GetObject().ActiveSelf(); }
    bool PanelShown() { return world->FindObject("/Canvas/CharacterPanel")->ActiveSelf(); }
};

TEST_F(NightEndOnStage, AScolderStillInTheRoomLeavesItWhenTheNightEnds) {
    struct Row {
        const char* name;
        double afterVerdict;  // seconds from the verdict to the end of the time
    };
    const Row rows[] = {
        {"while his line is being typed", 1.5},
        {"while he walks back to the party", 4.9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        SendScolder();
        SetMoney(50);  // enough for the bullies' share
        Run(row.afterVerdict);
        RunOutOfTime();

        ASSERT_TRUE(Shown(Entry().Refs.CompleteDayPanel.Get()));
        EXPECT_FALSE(Flag("_isBoy"));
        EXPECT_FALSE(PanelShown()) << "its tap hint would sit over the shop";
        EXPECT_EQ(Line(), "");
        EXPECT_FLOAT_EQ(Figure().x, Party().x) << "the figure is left in the room";
        EXPECT_FLOAT_EQ(Figure().y, Party().y);

        Run(3);
        Entry().Refs.CompleteDayPanel->ClickAction();
        Run(1);
        EXPECT_FLOAT_EQ(Figure().x, Party().x) << "the shop opens with the figure in the room";
        EXPECT_FALSE(PanelShown());

        // The next night's host starts at his first line, not where the scolder stopped.
        Controller().NextDay();
        Run(kWalk + 0.5);
        EXPECT_TRUE(Flag("_isBoy"));
        EXPECT_FALSE(Line().empty()) << "the next night's host says nothing";
        EXPECT_EQ(std::string("Night two.").rfind(Line(), 0), 0u) << Line();
    }
}

TEST_F(NightEndOnStage, TheBulliesSpeakTheirWholeLineBeforeTheirGameOver) {
    SendScolder();
    SetMoney(5);  // short of the bullies' 10
    Run(1.5);
    ASSERT_FALSE(Line().empty()) << "the scolder is talking";
    RunOutOfTime();
    ASSERT_LT(Money(), 0);

    GameOverPanel& gameOver = *Entry().Refs.GameOverPanelGopnik.Get();
    std::string longest;
    for (int frame = 0; frame < 8 * 60 && !Shown(&gameOver); ++frame) {
        if (Line().size() > longest.size()) longest = Line();
        Frames(1);
    }
    EXPECT_EQ(longest, "Pay up.");
    EXPECT_TRUE(Shown(&gameOver)) << "the bullies never finished";
}

}  // namespace
