// The line on screen when progress is not reaching storage, in the shipped game over a store
// that refuses its saves.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Core.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Saves/SaveNotice.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/RefusingStore.h"

namespace {

class SaveNoticeInTheGame : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        game_world::RegisterEverything();
        engine::StoredSettings::Use(&disk);
        world = std::make_unique<engine::World>(game_world::Folder(GUESTLIST_SOURCE_DIR "/Content"));
        input = std::make_unique<engine::Input>(*world);
    }
    void TearDown() override {
        input.reset();
        world.reset();
        engine::StoredSettings::Use(nullptr);
    }
    // Scene 0 and the frames that bring the menu.
    void Start() {
        ASSERT_TRUE(world->LoadSceneNow(0));
        Run(2 * kFrame);
        ASSERT_EQ(world->SceneIndex(), 1);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            ASSERT_TRUE(world->Frame(kFrame));
    }
    SaveNotice& Notice() {
        engine::Object* root = world->FindObject("/SaveNotice");
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<SaveNotice>();
    }
    bool Shown() { return Notice().View->ActiveInTree(); }
    bool OnTop() { return world->Root(world->RootCount() - 1) == &Notice().GetObject(); }
    std::string Line() { return Notice().View->GetComponentsInChildren<engine::Text>()[0]->Value; }
    SaveLoad& Store() { return *Initer::Instance->SaveLoad; }

    RefusingStore disk;
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
};

TEST_F(SaveNoticeInTheGame, AFailedSaveShowsTheLineOverTheSceneForItsTimeAndPlayGoesOn) {
    disk.full = false;
    Start();
    EXPECT_FALSE(Shown()) << "saves that land say nothing";
    Store().SaveProgress();
    ASSERT_FALSE(Shown());

    disk.full = true;
    Store().SaveProgress();
    Run(kFrame);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(OnTop()) << "drawn last, over the menu";
    EXPECT_EQ(Line(), "Your progress is not being saved");
    // Taps go through it to whatever is underneath.
    engine::Rect* rect = Notice().View->GetComponent<engine::Rect>();
    for (engine::Vec2 at : {rect->WorldCenter(), rect->WorldCenter() + engine::Vec2{400, 0}}) {
        engine::Graphic* hit = engine::Input::HitTest(*world, at).graphic;
        for (engine::Graphic* g : Notice().View->GetComponentsInChildren<engine::Graphic>())
            EXPECT_NE(hit, g) << "the notice took a tap";
    }

    // Real time: the game's clock standing still (a pause) does not keep it up.
    world->Time().scale = 0;
    Run(Notice().Duration - 0.2);
    EXPECT_TRUE(Shown());
    Run(0.2);
    EXPECT_FALSE(Shown());
    world->Time().scale = 1;

    // A scene loaded while it shows lies over it until the notice comes to the front again.
    Store().SaveProgress();
    world->LoadScene(2);
    Run(2 * kFrame);
    ASSERT_EQ(world->SceneIndex(), 2);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(OnTop()) << "over the game scene too";
    Notice().Hide();

    // Every failed save shows it again; a save that lands does not.
    Store().SaveProgress();
    Run(kFrame);
    EXPECT_TRUE(Shown());
    disk.full = false;
    Notice().Hide();
    Store().SaveProgress();
    Run(kFrame);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(disk.flushes, 2);
}

TEST_F(SaveNoticeInTheGame, ASettingsFileThisRunMayNotReadIsToldAtTheStartInTheGamesLanguage) {
    disk.unreadableFile = true;
    Start();
    EXPECT_TRUE(Shown()) << "before anything was played";
    Initer::Instance->ChangeLanguage(Language::Russian);
    EXPECT_EQ(Line(), "Ваш прогресс не сохраняется");
}

TEST_F(SaveNoticeInTheGame, ASecondBootstrapSceneLeavesOneNotice) {
    disk.full = false;
    Start();
    world->LoadScene(0);
    Run(3 * kFrame);
    int notices = 0;
    for (size_t i = 0; i < world->RootCount(); ++i)
        notices += world->Root(i)->GetComponent<SaveNotice>() && world->Root(i)->IsAlive() ? 1 : 0;
    EXPECT_EQ(notices, 1);
}

}  // namespace
