/*
 * Checks that labels, language buttons and sound buttons follow the state held by the Initer
 * bootstrap. Labels and language buttons live in a bare world: the device language and settings
 * are set up first, then the bootstrap is created, then widgets are added, wired by path and given
 * a frame to start. The sound buttons sit in the night scene instead and share its audio sources.
 * After that first frame, switches and clicks are checked with no further frame, so the widgets
 * have to react within the call itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"
#include "Scripts/Initer.h"
#include "Scripts/Localization/LocalizationButton.h"
#include "Scripts/Localization/LocalizationText.h"
#include "Scripts/Localization/SoundButton.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/NightScene.h"
#include "Tests/Scripts/ScenePaths.h"

namespace {

// A bare world with a bootstrap started in `language` (a --lang value); widgets are added by
// the tests and wired by console paths, as a scene would author them.
class Widgets : public testing::Test {
protected:
    // Component types are registered before any object uses them, and the language option and
    // settings store are in place before the bootstrap exists. A test may call this again once
    // TearDown has run.
    void Start(const char* language) {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        game::RegisterGameComponents();
        engine::Device::Configure({.headless = true, .languageOption = language});
        engine::StoredSettings::Use(&settings);
        world = std::make_unique<engine::World>();
        world->CreateObject("Boot")->AddComponent<Initer>();
    }
    void TearDown() override {
        // The world goes while the store is still installed, so components being destroyed can
        // still reach it. The pointer is then cleared because it refers to a member of this
        // fixture.
        world.reset();
        engine::StoredSettings::Use(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(world->Frame(kStep));
    }
    // Valid only between Start and TearDown, while the world holds the bootstrap.
    Initer& Bootstrap() { return *Initer::Instance.Get(); }

    // A label authored as "authored" with the given texts.
    engine::Text* Label(const std::string& name, const engine::Json& translations) {
        engine::Object* object = world->CreateObject(name);
        auto* text = object->AddComponent<engine::Text>();
        text->Value = "authored";
        object->AddComponent<LocalizationText>();
        // The leading @ marks the value as a reference to another component, here the label's own
        // Text, which has to exist by now.
        SetPathValue(*world, "/" + name + ":LocalizationText._text", "@/" + name + ":Text");
        SetPathValue(*world, "/" + name + ":LocalizationText._translations", translations);
        return text;
    }

    // Declared before the world, so it is destroyed after it. TearDown does not empty it: the rows
    // of the table test below share one store.
    engine::MemorySettings settings;
    std::unique_ptr<engine::World> world;
};

// One element of a label's _translations array, with the language spelled by name. Order in the
// array matters, since the first entry of a language wins.
engine::Json Entry(const char* language, const char* text) {
    return {{"language", language}, {"translation", text}};
}

// The lookup goes from the current language to English and then gives up, leaving the label as it
// is. In the second row, Russian finds "первый" and never reaches "второй"; in the third, German
// and later French have no entry, so both show "one", the first English text.
TEST_F(Widgets, LabelShowsTheCurrentLanguageElseEnglishElseKeepsItsText) {
    const struct {
        const char* name;
        const char* startLanguage;
        engine::Json translations;
        const char* atStart;
        Language switchTo;
        const char* afterSwitch;
    } rows[] = {
        {"a language without texts shows English, then Russian once chosen", "de",
         engine::Json::array({Entry("English", "text"), Entry("Russian", "текст")}), "text",
         Language::Russian, "текст"},
        {"two Russian entries: the first one", "ru",
         engine::Json::array(
             {Entry("Russian", "первый"), Entry("English", "first"), Entry("Russian", "второй")}),
         "первый", Language::English, "first"},
        {"two English entries as the fallback: the first one", "de",
         engine::Json::array({Entry("Russian", "р"), Entry("English", "one"), Entry("English", "two")}),
         "one", Language::French, "one"},
        {"Russian without a Russian entry shows English", "ru",
         engine::Json::array({Entry("English", "only")}), "only", Language::German, "only"},
        // Unlike the text lookup, a label never takes another language's first entry.
        {"neither the current language nor English: the label keeps its text", "ru",
         engine::Json::array({Entry("German", "deutsch")}), "authored", Language::English, "authored"},
        {"neither at start, then the language of an entry", "de",
         engine::Json::array({Entry("Russian", "текст")}), "authored", Language::Russian, "текст"},
        {"no entries at all", "ru", engine::Json::array(), "authored", Language::English, "authored"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.startLanguage);
        engine::Text* text = Label("Label", row.translations);
        // The label needs a frame to start with its wiring in place; until then it holds
        // "authored".
        Frames(1);
        EXPECT_EQ(text->Value, row.atStart);
        Bootstrap().ChangeLanguage(row.switchTo);
        EXPECT_EQ(text->Value, row.afterSwitch);
        // Called by hand so each row gets a new world and bootstrap. The test framework calls it
        // once more after the last row, when the world pointer is already empty.
        TearDown();
    }
}

// No _translations are set here, so the component's built-in English and Russian texts are used.
// Japanese has neither, and the label going back from "текст" to "text" shows that the English
// fallback is applied on a later switch too, not just at start.
TEST_F(Widgets, LabelWithTheDefaultTextsFollowsEverySwitch) {
    Start("en");
    engine::Object* object = world->CreateObject("Label");
    auto* text = object->AddComponent<engine::Text>();
    object->AddComponent<LocalizationText>();
    SetPathValue(*world, "/Label:LocalizationText._text", "@/Label:Text");
    Frames(1);
    EXPECT_EQ(text->Value, "text");
    Bootstrap().ChangeLanguage(Language::Russian);
    EXPECT_EQ(text->Value, "текст");
    Bootstrap().ChangeLanguage(Language::Japanese);
    EXPECT_EQ(text->Value, "text");
}

TEST_F(Widgets, NewTextsShowAtOnceOnlyThroughSetLocalization) {
    Start("ru");
    engine::Text* later = Label("Later", engine::Json::array({Entry("Russian", "старый")}));
    engine::Text* now = Label("Now", engine::Json::array({Entry("Russian", "старый")}));
    Frames(1);
    const std::vector<Translation> fresh{{Language::English, "new"}, {Language::Russian, "новый"}};
    // SetTranslations only replaces the stored list, so the label goes on showing the old text
    // until the next switch; SetLocalization also refreshes the label at once.
    world->FindObject("/Later")->GetComponent<LocalizationText>()->SetTranslations(fresh);
    world->FindObject("/Now")->GetComponent<LocalizationText>()->SetLocalization(fresh);
    EXPECT_EQ(later->Value, "старый");
    EXPECT_EQ(now->Value, "новый");
    // The switch makes both labels look their text up again, which proves that the first call did
    // store the new list.
    Bootstrap().ChangeLanguage(Language::English);
    EXPECT_EQ(later->Value, "new");
    EXPECT_EQ(now->Value, "new");
}

// Two language buttons, each with its own frame, as a menu would offer them.
class LanguageButtons : public Widgets {
protected:
    // Each name serves both as the object's path and as its _language value, so it has to be
    // spelled as a language name.
    void Build(const char* language, bool closable) {
        Start(language);
        for (const char* name : {"English", "Russian"}) {
            engine::Object* object = world->CreateObject(name);
            object->AddComponent<engine::Button>();
            world->CreateObject("Frame", object)->AddComponent<engine::Image>();
            object->AddComponent<LocalizationButton>();
            const std::string path = std::string("/") + name;
            SetPathValue(*world, path + ":LocalizationButton._language", name);
            SetPathValue(*world, path + ":LocalizationButton._languageButton", "@" + path + ":Button");
            SetPathValue(*world, path + ":LocalizationButton._frame", "@" + path + "/Frame:Image");
            SetPathValue(*world, path + ":LocalizationButton._isCanClosed", closable);
        }
        Frames(1);
        // Connected after the first frame, so the count leaves out anything announced while the
        // widgets were starting.
        connection = Bootstrap().ChangeLanguageAction.Connect([this](Language) { ++raised; });
    }
    engine::Object& Button(const char* name) { return *world->FindObject(std::string("/") + name); }
    bool Framed(const char* name) {
        // Has to work for a hidden button too: it reads the image's own enabled flag, not whether
        // the frame can be seen.
        return world->FindObject(std::string("/") + name + "/Frame")
            ->GetComponent<engine::Image>()
            ->Enabled();
    }
    // Clicks the component directly, as this fixture has no input system; nothing here checks
    // whether a finger could reach the button.
    void Tap(const char* name) { Button(name).GetComponent<engine::Button>()->Click(); }
    void ExpectShown(bool english, bool russian, const char* when) {
        EXPECT_EQ(Button("English").ActiveSelf(), english) << when;
        EXPECT_EQ(Button("Russian").ActiveSelf(), russian) << when;
    }
    void ExpectFramed(bool english, bool russian, const char* when) {
        EXPECT_EQ(Framed("English"), english) << when;
        EXPECT_EQ(Framed("Russian"), russian) << when;
    }

    engine::Connection connection;
    int raised = 0;
};

// With _isCanClosed set, the button of the current language hides itself, yet its frame stays
// enabled beneath it. English at start therefore gives shown (false, true) but framed (true,
// false), and each switch swaps both pairs.
TEST_F(LanguageButtons, ClosableButtonOfTheCurrentLanguageHidesAndComesBackAfterASwitch) {
    Build("en", true);
    ExpectShown(false, true, "English current at start");
    ExpectFramed(true, false, "English current at start");
    Tap("Russian");
    EXPECT_EQ(Bootstrap().CurrentLanguage(), Language::Russian);
    ExpectShown(true, false, "after choosing Russian");
    ExpectFramed(false, true, "after choosing Russian");
    Tap("English");
    ExpectShown(false, true, "after choosing English again");
    ExpectFramed(true, false, "after choosing English again");
    // A language with no button: both buttons are on offer and neither is framed.
    Bootstrap().ChangeLanguage(Language::German);
    ExpectShown(true, true, "German current");
    ExpectFramed(false, false, "German current");
}

// With _isCanClosed off, a switch leaves both buttons active and moves only the frame.
TEST_F(LanguageButtons, ButtonsThatStayShowMarkTheCurrentLanguageByTheFrame) {
    Build("ru", false);
    ExpectShown(true, true, "Russian current at start");
    ExpectFramed(false, true, "Russian current at start");
    Tap("English");
    ExpectShown(true, true, "after choosing English");
    ExpectFramed(true, false, "after choosing English");
}

TEST_F(LanguageButtons, TappingTheCurrentLanguageAnnouncesItAgainAndChangesNothing) {
    Build("ru", false);
    Tap("Russian");
    // One tap raises the action exactly once although the language stays the same, so listeners
    // have to cope with hearing the current language again.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Bootstrap().CurrentLanguage(), Language::Russian);
    ExpectShown(true, true, "after tapping Russian again");
    ExpectFramed(false, true, "after tapping Russian again");
}

// Two sound buttons over the night fixture's sound player.
class SoundButtons : public NightScene {
protected:
    // The night scene must be loaded before the buttons are added to its world.
    void SetUp() override {
        NightScene::SetUp();
        Load();
        for (const char* name : {"SoundA", "SoundB"}) {
            engine::Object* object = world->CreateObject(name);
            object->AddComponent<engine::Image>();
            object->AddComponent<engine::Button>();
            object->AddComponent<SoundButton>();
            const std::string path = std::string("/") + name;
            Set(path + ":SoundButton._view", "@" + path + ":Image");
            Set(path + ":SoundButton._offSprite", "asset:Art/off.svg");
            Set(path + ":SoundButton._onSprite", "asset:Art/on.svg");
            Set(path + ":SoundButton._button", "@" + path + ":Button");
        }
        Frames(1);
    }
    std::string Picture(const char* name) { return Get(std::string("/") + name + ":Image.picture"); }
    void Click(const char* name) {
        world->FindObject(std::string("/") + name)->GetComponent<engine::Button>()->Click();
    }
    float Volume(const char* source) { return Get(std::string("/Audio/") + source + ":AudioSource.volume"); }
};

TEST_F(SoundButtons, EitherButtonFlipsEveryPictureAndEverySource) {
    EXPECT_EQ(Picture("SoundA"), "asset:Art/on.svg");
    EXPECT_EQ(Picture("SoundB"), "asset:Art/on.svg");
    // The levels are remembered because the scene sets them; turning the sound back on must
    // restore these and not some fixed value. Both must be above 0, or the silence checked below
    // would prove nothing.
    const float phoneOn = Volume("Phone");
    const float stepsOn = Volume("Steps");
    ASSERT_GT(phoneOn, 0);
    ASSERT_GT(stepsOn, 0);

    Click("SoundA");
    EXPECT_FALSE(Initer::Instance.Get()->IsSound());
    EXPECT_EQ(Picture("SoundA"), "asset:Art/off.svg");
    EXPECT_EQ(Picture("SoundB"), "asset:Art/off.svg");
    for (const char* source : {"Phone", "Speaker", "Steps", "Buttons", "Effects"})
        EXPECT_EQ(Volume(source), 0) << source;

    // The other button turns the sound back on, which works only because the state lives in the
    // bootstrap: a button keeping its own flag would switch off at its first click.
    Click("SoundB");
    EXPECT_TRUE(Initer::Instance.Get()->IsSound());
    EXPECT_EQ(Picture("SoundA"), "asset:Art/on.svg");
    EXPECT_EQ(Picture("SoundB"), "asset:Art/on.svg");
    EXPECT_EQ(Volume("Phone"), phoneOn);
    EXPECT_EQ(Volume("Steps"), stepsOn);
    EXPECT_EQ(Volume("Speaker"), 1);
}

// A button made while the sound is off starts on its off picture.
TEST_F(SoundButtons, ButtonStartedWithTheSoundOffShowsTheOffPicture) {
    // The sound goes off before the button exists, so the button hears no change and has to read
    // the state when it starts. It gets no Button component and its _button stays unset, since
    // only the first picture matters here.
    Initer::Instance.Get()->ChangeIsSound();
    engine::Object* object = world->CreateObject("Late");
    object->AddComponent<engine::Image>();
    object->AddComponent<SoundButton>();
    Set("/Late:SoundButton._view", "@/Late:Image");
    Set("/Late:SoundButton._offSprite", "asset:Art/off.svg");
    Set("/Late:SoundButton._onSprite", "asset:Art/on.svg");
    Frames(1);
    EXPECT_EQ(Picture("Late"), "asset:Art/off.svg");
}

}  // namespace
