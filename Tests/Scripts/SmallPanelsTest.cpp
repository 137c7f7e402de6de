/*
 * Plays the night through the pause menu, the money offer and the character panel, then reads back
 * what they leave behind: the engine's time scale, the night's timer and the handlers on a button.
 * The time tests show a panel and then close or destroy it, expecting the scale back at 1 once
 * nothing holds it at 0. The character panel tests follow its click handler through showing,
 * tapping and destruction.
 */
#include "Engine/UI/Input.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/UI/CharacterPanel.h"
#include "Scripts/GamePlay/UI/PauseMenu.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Tests/Scripts/NightPlay.h"

namespace {

class SmallPanels : public NightPlay {
protected:
    engine::Object& Pause() { return Entry().Refs.PauseMenu->GetObject(); }
    std::unique_ptr<engine::Input> input;
    void TearDown() override {
        // The input was built over *world, so it is let go before the base fixture tears down.
        input.reset();
        NightPlay::TearDown();
    }
};

TEST_F(SmallPanels, ThePauseMenuStopsTheWorldWhileShown) {
    StartNight();
    const float timeLeft = Entry().Refs.Timer->TimeRemaining();
    bool fired = false;
    engine::Delay(*Entry().Refs.Wallet, 0.5, [&] { fired = true; });

    Entry().Refs.PauseButton->Click();
    ASSERT_TRUE(Pause().ActiveSelf()) << "the pause button opens the menu";
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    Run(2);
    EXPECT_FALSE(fired) << "delayed actions stand still";
    EXPECT_EQ(Entry().Refs.Timer->TimeRemaining(), timeLeft) << "so does the night's timer";

    Pause().SetActive(false);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // The delay used up none of its 0.5 while the scale was 0, so 0.6 after the menu closes is
    // enough to fire it.
    Run(0.6);
    EXPECT_TRUE(fired);
    EXPECT_LT(Entry().Refs.Timer->TimeRemaining(), timeLeft);
}

TEST_F(SmallPanels, ClosingThePauseMenuRestoresSpeedWhateverElseStoppedTime) {
    Load();
    Pause().SetActive(true);
    engine::Time::SetScale(0);  // another panel that stops time is shown meanwhile
    Pause().SetActive(false);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

TEST_F(SmallPanels, TimeStaysStoppedWhileAnyPanelThatStopsItIsUp) {
    StartNight();
    const float timeLeft = Entry().Refs.Timer->TimeRemaining();
    engine::Object& offer = *world->FindObject("/Canvas/Panels/AddMoney");
    Entry().Refs.AddMoneyButton->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(offer.ActiveSelf());
    Entry().Refs.PauseButton->Click();
    ASSERT_TRUE(Pause().ActiveSelf());

    // Two panels hold time here, the offer and the menu. Closing the menu leaves one hold, so the
    // scale stays 0; closing the offer leaves none and it returns to 1.
    Pause().SetActive(false);
    EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the money offer is still up";
    Run(1);
    EXPECT_EQ(Entry().Refs.Timer->TimeRemaining(), timeLeft);
    offer.SetActive(false);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    Run(0.5);
    EXPECT_LT(Entry().Refs.Timer->TimeRemaining(), timeLeft);
}

TEST_F(SmallPanels, APanelDestroyedWhileShownNoLongerHoldsTime) {
    Load();
    Pause().SetActive(true);
    ASSERT_EQ(engine::Time::Scale(), 0.0f);
    world->Destroy(&Pause());
    Frames(1);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(world->TimeHolds(engine::TimeHoldKind::Pause), 0);
}

TEST_F(SmallPanels, TappingTheCharacterPanelMovesTheLinesOn) {
    Load();
    input = std::make_unique<engine::Input>(*world);
    Controller().NextDay();
    Run(kWalk);
    engine::Object& panel = *world->FindObject("/Canvas/CharacterPanel");
    ASSERT_TRUE(panel.ActiveSelf()) << "shown while the night's character speaks";
    ASSERT_TRUE(Flag("_isBoy"));
    const engine::Vec2 at = panel.GetComponent<engine::Rect>()->WorldCenter();

    // The flag is read before each tap, so tapping stops as soon as the character leaves. The
    // limit of 3 turns a stuck dialogue into a failed check below instead of an endless loop.
    for (int i = 0; i < 3 && Flag("_isBoy"); ++i) {
        ASSERT_NE(input->Tap(at), nullptr);
        Frames(1);
    }
    EXPECT_FALSE(Flag("_isBoy")) << "the one line typed, shown whole, then the character leaves";
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<engine::Button>()->Clicked.HandlerCount(), 1u);
}

TEST_F(SmallPanels, TheCharacterPanelBindsOnceHoweverOftenItIsShown) {
    Load();
    engine::Object& panel = *world->FindObject("/Canvas/CharacterPanel");
    // The reference points into the button component. Only the CharacterPanel component is
    // destroyed below, so the handler count can still be read afterwards.
    auto& clicked = panel.GetComponent<engine::Button>()->Clicked;
    EXPECT_EQ(clicked.HandlerCount(), 0u) << "hidden from the start, not bound yet";
    // Binding on every showing would leave 3 handlers after this loop, and one tap would then act
    // three times.
    for (int i = 0; i < 3; ++i) {
        panel.SetActive(true);
        Frames(1);
        panel.SetActive(false);
        Frames(1);
    }
    EXPECT_EQ(clicked.HandlerCount(), 1u);

    world->Destroy(panel.GetComponent<CharacterPanel>());
    Frames(1);
    EXPECT_EQ(clicked.HandlerCount(), 0u) << "a panel that is gone leaves the button bound to nothing";
}

}  // namespace
