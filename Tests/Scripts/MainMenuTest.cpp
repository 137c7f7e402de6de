/*
 * Drives the main menu headlessly and checks what each button does to the loaded scene, the stored
 * progress text, the live progress and the log. The fixture puts a recording settings store under
 * a real world, and Open must come first in a test: it stores a progress, runs the start scene
 * into the menu and only then starts the log. Tests then press buttons by path, one frame per
 * press. The new game and continue choices are table rows run by a single parameterised test;
 * settings, sound and link have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Core.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

// Keeps every flushed progress text: what a stop after any write would leave behind.
class RecordingSettings final : public engine::Settings {
public:
    // Reads the text back at the moment of the flush, so two writes leave two entries even when
    // their text is equal.
    engine::Status Flush() override {
        flushed.push_back(GetOr("Progress"));
        return {};
    }
    std::vector<std::string> flushed;
};

// The shipped menu over a stored progress, reached as the game reaches it.
class Menu : public testing::Test {
protected:
    // The store is installed before the world exists, so that scripts started by a scene load find
    // this one.
    void SetUp() override {
        game_world::RegisterEverything();
        engine::StoredSettings::Use(&settings);
        world = std::make_unique<engine::World>(
            game_world::Folder(std::string(GUESTLIST_SOURCE_DIR) + "/Content"));
    }
    // Reverse order of SetUp: the world goes while the store is still installed, and the global
    // pointer is cleared before the fixture's own settings object dies.
    void TearDown() override {
        world.reset();
        engine::StoredSettings::Use(nullptr);
    }
    // Scene 0 needs one frame to hand over to the menu, scene 1, and the menu gets a frame of its
    // own. Flushes are cleared and the log begins last, so start-up writes and lines never count
    // against a test.
    void Open(const Progress& stored) {
        settings.Set("Progress", DataExtentions::ToJson(stored));
        ASSERT_TRUE(world->LoadSceneNow(0));
        ASSERT_TRUE(world->Frame(kStep));
        ASSERT_EQ(world->SceneIndex(), 1);
        ASSERT_TRUE(world->Frame(kStep));
        settings.flushed.clear();
        log.emplace();
    }
    // A fatal gtest assertion cannot be used in a function that returns a value, so a missing
    // object is reported here and null is returned; Press stops on it.
    engine::Object* Find(const std::string& path) {
        engine::Object* o = world->FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Clicks the way a finger would: only a shown button clicks.
    void Press(const std::string& path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr);
        // Looks at the parents too: Cancel inside a hidden Confirmation counts as not shown.
        ASSERT_TRUE(o->ActiveInTree()) << path << " is not shown";
        o->GetComponent<engine::Button>()->Click();
        // Gives a scene change asked for by the click its frame, since callers read the scene
        // index straight afterwards.
        ASSERT_TRUE(world->Frame(kStep));
    }

    RecordingSettings settings;
    std::optional<engine::LogCapture> log;
    std::unique_ptr<engine::World> world;
};

// A run well under way, with a decoration bought.
Progress Played(bool tutorialPassed) {
    // Fills the session, which a new game clears, and the shop, which it keeps, so a wrong wipe or
    // a wrong keep alters the JSON text.
    Progress p;
    p.Session.Gold = 240;
    p.Session.CurrentNight = 3;
    p.Session.DropoutsGuest = {2, 5};
    p.Shop.Items[0].PurchasedIndices = {1};
    p.Shop.Items[0].SaveIndex = 1;
    p.Tutor.IsPassed = tutorialPassed;
    return p;
}

// What a confirmed new game should store: gold 240 and night 3 fall back to the session's
// defaults, while purchase 1 and the tutorial-independent rest are copied.
Progress Fresh(const Progress& from) {
    Progress p = from;
    p.Session = Session();
    p.Tutor.IsPassed = false;
    return p;
}

// confirmationShown is checked only in rows that end in scene 1, as the panel belongs to the menu.
// reset picks both the expected text and the number of flushes, two or none.
struct MenuCase {
    const char* name;
    bool passed;
    std::vector<const char*> presses;
    int scene;  // loaded afterwards
    bool confirmationShown;
    bool reset;        // the stored run is the fresh one, purchases kept
    int saveLogLines;  // the progress line SaveProgress writes
};

class MenuDecisions : public Menu, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuDecisions, SceneStoredTextAndLog) {
    const MenuCase& c = GetParam();
    const Progress before = Played(c.passed);
    const std::string stored = DataExtentions::ToJson(before);
    Open(before);
    EXPECT_EQ(Find("/Canvas/Play/Continue")->ActiveInTree(), c.passed);
    for (const char* path : c.presses)
        Press(path);

    EXPECT_EQ(world->SceneIndex(), c.scene);
    if (c.scene == 1) {
        EXPECT_EQ(Find("/Canvas/Confirmation")->ActiveInTree(), c.confirmationShown);
    }
    // Whole texts are compared, so a change to any serialized field fails the row.
    const std::string expected = c.reset ? DataExtentions::ToJson(Fresh(before)) : stored;
    EXPECT_EQ(settings.GetOr("Progress"), expected);
    EXPECT_EQ(DataExtentions::ToJson(*Initer::Instance->SaveLoad->Progress), expected);
    if (c.reset) {
        // Every flushed state, not only the last, is the new game: a stop between the writes
        // never stores a fresh run marked as past the tutorial.
        ASSERT_EQ(settings.flushed.size(), 2u);
        for (const std::string& text : settings.flushed)
            EXPECT_EQ(text, expected);
    } else {
        EXPECT_TRUE(settings.flushed.empty()) << "nothing is written";
    }
    // A save logs the bare progress text as a line. The confirmed row flushes twice but expects
    // one such line, so the two counts are checked apart.
    std::vector<std::string> saves;
    for (const std::string& line : log->Lines())
        if (line == expected) saves.push_back(line);
    EXPECT_EQ(saves.size(), static_cast<size_t>(c.saveLogLines));
    if (c.scene == 2) {
        ASSERT_NE(EntryPoint::Instance.Get(), nullptr);
        // Compares the handles, not the contents: the game must work on the very progress that the
        // save code writes.
        EXPECT_EQ(EntryPoint::Instance->Progress, Initer::Instance->SaveLoad->Progress);
    }
}

// With the tutorial not passed, NewGame enters scene 2 at once and writes nothing. With it passed,
// the same press stays in scene 1 and asks; Start then resets and enters, Cancel leaves the run as
// it was. Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuDecisions,
    testing::Values(
        MenuCase{"FirstLaunchNewGameGoesStraightIn", false, {"/Canvas/Play/NewGame"}, 2, false, false, 0},
        MenuCase{"PassedContinueKeepsTheRun", true, {"/Canvas/Play/Continue"}, 2, false, false, 0},
        MenuCase{"PassedNewGameOnlyAsks", true, {"/Canvas/Play/NewGame"}, 1, true, false, 0},
        MenuCase{"PassedNewGameCancelled",
                 true,
                 {"/Canvas/Play/NewGame", "/Canvas/Confirmation/Panel/Cancel"},
                 1,
                 false,
                 false,
                 0},
        MenuCase{"PassedNewGameConfirmed",
                 true,
                 {"/Canvas/Play/NewGame", "/Canvas/Confirmation/Panel/Start"},
                 2,
                 false,
                 true,
                 1},
        MenuCase{"CancelledThenContinued",
                 true,
                 {"/Canvas/Play/NewGame", "/Canvas/Confirmation/Panel/Cancel", "/Canvas/Play/Continue"},
                 2,
                 false,
                 false,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, SettingsOnlyLogsAndOpensItsPanel) {
    Open(Played(true));
    Press("/Canvas/Play/Settings");
    // The whole log since Open is compared, so one extra line of any kind fails here.
    EXPECT_EQ(log->Lines(), std::vector<std::string>{"Нажали настройки"});
    EXPECT_TRUE(Find("/Canvas/Settings")->ActiveInTree());
    EXPECT_EQ(world->SceneIndex(), 1);
    EXPECT_TRUE(settings.flushed.empty());
    Press("/Canvas/Settings/Panel/Close");
    EXPECT_FALSE(Find("/Canvas/Settings")->ActiveInTree());
}

TEST_F(Menu, SoundSwitchSetsMusicAndClickVolumesAtOnce) {
    Open(Played(false));
    auto* music = Find("/Audio/Music")->GetComponent<engine::AudioSource>();
    auto* click = Find("/Audio/Click")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music && click);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip().Path(), "Audio/Music/menu.ogg");
    EXPECT_FLOAT_EQ(music->Volume(), 0.1f);
    EXPECT_FLOAT_EQ(click->Volume(), 1.0f);
    // The switch is a toggle: the first call mutes both sources, the second must bring back each
    // one's own volume, 0.1 and 1.0, rather than a shared one.
    Initer::Instance->ChangeIsSound();
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(click->Volume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying()) << "the music plays on, unheard";
    Press("/Canvas/Play/Settings");
    EXPECT_TRUE(click->IsPlaying()) << "a listed button clicks";
    Initer::Instance->ChangeIsSound();
    EXPECT_FLOAT_EQ(music->Volume(), 0.1f);
    EXPECT_FLOAT_EQ(click->Volume(), 1.0f);
}

TEST_F(Menu, LinkOpensItsHttpsAddressThroughTheDevice) {
    Open(Played(false));
    Press("/Canvas/Play/Link");
    // Headless, an accepted address is logged instead of opened; a refused one is logged too,
    // under another heading.
    EXPECT_EQ(log->Lines(),
              std::vector<std::string>{"web address (headless, not opened): https://example.org/guestlist"});
}

}  // namespace
