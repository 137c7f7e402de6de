/*
 * Starts the game from scene 0 and follows it to the menu (scene 1) and the game scene (scene 2),
 * checking what survives each load. Initer lives on across scenes and owns the progress, sound and
 * language; EntryPoint is made anew with the game scene, takes its progress from Initer and
 * subscribes to language changes. Scene changes asked for by a click or a call are seen after the
 * next frame, hence the Frames(1) before each check. The remaining tests need no scene: they load
 * guest records, shipped or written in memory, and look up audio clips by language.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Engine/Audio/Audio.h"
#include "Engine/Core/ActionTrigger.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/CustomItems/Headshaker.h"
#include "Scripts/GamePlay/CustomItems/SwingingItem.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Scanner/ScannerMB.h"
#include "Scripts/GamePlay/Timer/TimerMB.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/UI/GameOverPanel.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/UI/PauseMenu.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/GamePlay/UI/WinPanel.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

// The shipped content, started as the game starts: scene 0, then its frames.
class Startup : public game_world::ShippedGame {
protected:
    // The start language decides later values: the bootstrap test expects Language::Russian from
    // it.
    void SetUp() override { Start("ru"); }
};

TEST_F(Startup, BootstrapLoadsProgressAndGoesToTheMenuByItself) {
    Progress stored;
    stored.Session.Gold = 123;
    // The progress has to be stored before scene 0 loads, because the bootstrap reads it during
    // that load: the 123 gold is checked before any frame has run.
    settings.Set("Progress", DataExtentions::ToJson(stored));
    ASSERT_TRUE(world->LoadSceneNow(0));
    Initer* initer = Initer::Instance.Get();
    ASSERT_NE(initer, nullptr);
    EXPECT_EQ(initer->SaveLoad->Progress->Session.Gold, 123);
    EXPECT_EQ(initer->CurrentLanguage(), Language::Russian) << "the system language at start";
    EXPECT_TRUE(initer->IsSound());
    ASSERT_NE(initer->AdController(), nullptr);
    // This single frame both constructs the ad controller and moves on to scene 1.
    Frames(1);
    EXPECT_TRUE(initer->AdController()->IsConstructed()) << "constructed before the menu";
    EXPECT_EQ(world->SceneIndex(), 1);
    EXPECT_EQ(Initer::Instance.Get(), initer) << "the bootstrap survives the load";
    EXPECT_NE(world->FindObject("/AdController"), nullptr);
    EXPECT_EQ(world->FindObject("/Startup"), nullptr);
}

TEST_F(Startup, SecondBootstrapRemovesItselfAndChangesNothing) {
    ASSERT_TRUE(world->LoadSceneNow(0));
    Initer* first = Initer::Instance.Get();
    // Sound and language are moved off their start values (on, Russian), so a second bootstrap
    // that loaded its own state over the first would show up in the checks below.
    first->ChangeIsSound();
    first->ChangeLanguage(Language::German);
    auto progress = first->SaveLoad->Progress;
    Frames(1);
    world->LoadScene(0);  // scene 0 again (the game never does this)
    Frames(1);
    EXPECT_EQ(Initer::Instance.Get(), first);
    EXPECT_FALSE(first->IsSound());
    EXPECT_EQ(first->CurrentLanguage(), Language::German);
    EXPECT_EQ(first->SaveLoad->Progress, progress);
    int initers = 0;
    // Only root objects are searched, so an Initer placed on a child object would not be counted
    // here.
    for (size_t i = 0; i < world->RootCount(); ++i)
        if (world->Root(i)->GetComponent<Initer>()) ++initers;
    EXPECT_EQ(initers, 1);
}

class Listener : public engine::Component {
public:
    // Both handlers write to one list, so it also records the order of the sound and language
    // calls.
    std::vector<std::string> heard;
    // Reads the state from Initer during the call instead of being told it. Sound starts on, so
    // the first toggle must record "off"; a call made before the change would record "on".
    void Sound() { heard.push_back(Initer::Instance->IsSound() ? "on" : "off"); }
    void Lang(Language l) {
        // Writes the language passed in, a slash, then the one Initer reports at that moment; the
        // two numbers match when the state was set before the call.
        heard.push_back(std::to_string(static_cast<int>(l)) + "/" +
                        std::to_string(static_cast<int>(Initer::Instance->CurrentLanguage())));
    }
};

TEST_F(Startup, ChangesTellSubscribersAfterTheStateChanged) {
    ASSERT_TRUE(world->LoadSceneNow(0));
    Initer* initer = Initer::Instance.Get();
    auto* l = world->CreateObject("L")->AddComponent<Listener>();
    initer->ChangeSound.Subscribe(l, &Listener::Sound);
    initer->ChangeLanguageAction.Subscribe(l, &Listener::Lang);
    // Subscribed twice on purpose. The single Unsubscribe below takes away one of the two, so the
    // language change is heard once and adds one "30/30", not two or none.
    initer->ChangeLanguageAction.Subscribe(l, &Listener::Lang);
    initer->ChangeIsSound();
    initer->ChangeIsSound();
    EXPECT_TRUE(initer->IsSound());
    initer->ChangeLanguageAction.Unsubscribe(l, &Listener::Lang);
    initer->ChangeLanguage(Language::Russian);  // the current one: still announced
    EXPECT_EQ(l->heard, (std::vector<std::string>{"off", "on", "30/30"}));
    world->Destroy(&l->GetObject());
    // No frame runs between Destroy and this toggle, so the subscription must already be dead by
    // the time Destroy returns.
    initer->ChangeIsSound();
    EXPECT_EQ(l->heard.size(), 3u) << "a destroyed subscriber is not called";
}

TEST_F(Startup, MenuButtonLeadsToTheGameSceneWhoseEntryTakesTheProgress) {
    ASSERT_TRUE(world->LoadSceneNow(0));
    Frames(1);
    ASSERT_EQ(world->SceneIndex(), 1);
    auto* play = world->FindObject("/Canvas/Play/NewGame")->GetComponent<engine::Button>();
    ASSERT_NE(play, nullptr);
    play->Click();
    Frames(1);
    ASSERT_EQ(world->SceneIndex(), 2);
    EntryPoint* entry = EntryPoint::Instance.Get();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->SaveLoad, Initer::Instance->SaveLoad);
    EXPECT_EQ(entry->Progress, Initer::Instance->SaveLoad->Progress);
    EXPECT_EQ(entry->Refs.EntryButton.Get(),
              world->FindObject("/Canvas/Desk/LetIn")->GetComponent<engine::Button>());
    EXPECT_FALSE(entry->Refs.SoundButtons.empty());
    std::set<const engine::Button*> clicking;
    for (const auto& button : entry->Refs.SoundButtons) {
        EXPECT_NE(button.Get(), nullptr);
        // insert reports false in second when the button is already in the set, which is how a
        // repeated entry is caught.
        EXPECT_TRUE(clicking.insert(button.Get()).second) << "listed twice, it clicks twice";
        EXPECT_NE(button.Get(), entry->Refs.EntryButton.Get()) << "it clicks as the entry button already";
        EXPECT_NE(button.Get(), entry->Refs.EndButton.Get()) << "it clicks as the end button already";
    }
    EXPECT_EQ(Initer::Instance->ChangeLanguageAction.HandlerCount(), 1u);

    // A second entry removes only itself. Other parts of the scene follow the language too,
    // from their first frame on; the extra entry adds nothing to them.
    Frames(1);
    // The baseline is taken again after the extra frame, as the count of 1 above no longer holds
    // once other parts have subscribed.
    const size_t listeners = Initer::Instance->ChangeLanguageAction.HandlerCount();
    // Held in a Ref, which turns false when its component is gone; a raw pointer could not tell.
    engine::Ref<EntryPoint> extra(world->FindObject("/Canvas")->AddComponent<EntryPoint>());
    EXPECT_FALSE(extra) << "gone from its own creation on";
    Frames(1);
    EXPECT_EQ(EntryPoint::Instance.Get(), entry);
    EXPECT_NE(world->FindObject("/Canvas"), nullptr);
    EXPECT_EQ(Initer::Instance->ChangeLanguageAction.HandlerCount(), listeners);

    // Back to the menu and in again: a new entry, subscribed once.
    Initer::Instance->SaveLoad->ResetAllProgress();
    EXPECT_NE(entry->Progress, Initer::Instance->SaveLoad->Progress) << "the entry keeps the old root";
    // ResetAllProgress puts a new root in SaveLoad, while the entry goes on holding the one it
    // took at its start. SetProgress makes it take the current root, so it has to follow every
    // reset.
    entry->SetProgress();
    EXPECT_EQ(entry->Progress, Initer::Instance->SaveLoad->Progress);
    // The raw entry pointer dies with the scene, so a Ref is kept to ask about it after GoMenu.
    engine::Ref<EntryPoint> firstEntry(entry);
    entry->GoMenu();
    Frames(1);
    EXPECT_EQ(world->SceneIndex(), 1);
    // Zero in the menu shows that every subscriber of the game scene let go; one left behind would
    // make the count 2 after the next entry.
    EXPECT_EQ(Initer::Instance->ChangeLanguageAction.HandlerCount(), 0u);
    world->FindObject("/Canvas/Play/NewGame")->GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_NE(EntryPoint::Instance.Get(), nullptr);
    EXPECT_FALSE(firstEntry) << "the old entry went with its scene";
    EXPECT_FALSE(EntryPoint::Instance == firstEntry);
    EXPECT_EQ(Initer::Instance->ChangeLanguageAction.HandlerCount(), 1u);
}

TEST_F(Startup, EveryShippedGuestRecordLoadsWithADistinctId) {
    std::set<int> ids;
    int girls = 0, impostors = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GUESTLIST_SOURCE_DIR) + "/Content/Guests")) {
        // The directory is walked on disk, but Load takes a path relative to the content root, so
        // only the file name is kept. No file is skipped by extension: anything in that folder has
        // to load as a guest.
        std::string path = "Guests/" + entry.path().filename().string();
        auto guest = world->GetContent()->Load<GuestCFG>(path);
        ASSERT_TRUE(guest) << guest.error().message;
        EXPECT_NE((*guest)->ID, 0) << path;
        EXPECT_TRUE(ids.insert((*guest)->ID).second) << path << " shares its ID";
        EXPECT_TRUE((*guest)->View) << path;
        for (auto lang : {Language::English, Language::Russian})
            EXPECT_NE(Tool::CheckedLanguageOrDefault((*guest)->Names, lang, Language::English),
                      "Translation not available");
        // The lookup falls back to English when there is no Russian name, so equal results mean
        // the Russian one is missing or merely repeats the English.
        EXPECT_NE(Tool::CheckedLanguageOrDefault((*guest)->Names, Language::Russian, Language::English),
                  Tool::CheckedLanguageOrDefault((*guest)->Names, Language::English, Language::English))
            << path << " has its own Russian name";
        // The comparison adds 1 when true and 0 when false.
        girls += (*guest)->Type == GuestCFG::Types::Girl;
        impostors += !(*guest)->IsTrue;
    }
    // These are lower limits, not exact counts, so adding guests doesn't break the test.
    EXPECT_GE(ids.size(), 6u);
    EXPECT_GE(girls, 1);
    EXPECT_GE(impostors, 1);
}

TEST(GuestRecords, AuthoringFaultsNameTheFileAndField) {
    engine::MemoryContent content;
    RegisterGuestLoader(content);
    content.Put("Guests/a.json", R"({"ID": 3, "Names": [{"language": "Klingon", "translation": "x"}]})");
    content.Put("Guests/b.json", R"({"ID": 4, "Nmaes": []})");
    content.Put("Guests/c.json", R"({"ID": 5,)");
    auto a = content.Load<GuestCFG>("Guests/a.json");
    auto b = content.Load<GuestCFG>("Guests/b.json");
    auto c = content.Load<GuestCFG>("Guests/c.json");
    ASSERT_FALSE(a);
    ASSERT_FALSE(b);
    ASSERT_FALSE(c);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // rest of the message goes on to list the languages and is left unchecked.
    EXPECT_EQ(a.error().message.rfind("Guests/a.json: /: Names[0].language: expected one of Afrikaans", 0),
              0u)
        << a.error().message;
    EXPECT_EQ(b.error().message, "Guests/b.json: /: Nmaes: unknown field of GuestCFG");
    EXPECT_EQ(c.error().message, "Guests/c.json: /: (file): not valid JSON");
}

// The saved list of seen guests holds IDs: none may be 0 or below, and no two files share one.
TEST(GuestRecords, IdsAreCheckedAsTheRecordsLoad) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;  // empty: loads
    };
    // The order matters: first.json must load before second.json to own ID 7 and be named in the
    // clash. A missing ID reads as 0 and gives the same error as a written 0.
    const Case cases[] = {
        {"Guests/zero.json", R"({"ID": 0})", "Guests/zero.json: /: ID: must be 1 or more, got 0"},
        {"Guests/negative.json", R"({"ID": -4})", "Guests/negative.json: /: ID: must be 1 or more, got -4"},
        {"Guests/missing.json", R"({})", "Guests/missing.json: /: ID: must be 1 or more, got 0"},
        {"Guests/first.json", R"({"ID": 7})", ""},
        {"Guests/second.json", R"({"ID": 7})",
         "Guests/second.json: /: ID: 7 is already the ID of Guests/first.json"},
        {"Guests/other.json", R"({"ID": 8})", ""},
    };
    engine::MemoryContent content;
    RegisterGuestLoader(content);
    // All texts are put in before anything loads, so two files with ID 7 may both be present; the
    // clash arises only when the second one loads.
    for (const Case& c : cases)
        content.Put(c.file, c.text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto guest = content.Load<GuestCFG>(c.file);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(guest) << guest.error().message;
        } else {
            ASSERT_FALSE(guest);
            EXPECT_EQ(guest.error().message, c.error);
        }
    }
    // The ID is remembered together with its file, so the same path may claim 7 again.
    EXPECT_TRUE(content.Load<GuestCFG>("Guests/first.json")) << "loading the owner again is no clash";
}

TEST(ClipLookup, FallsBackLikeTheTextButStopsAtTheDefaultLanguage) {
    auto clip = std::make_shared<const engine::AudioClip>();
    engine::Asset<engine::AudioClip> some(clip, "Audio/x.wav");
    // The English entry exists but carries no clip, while the Russian one has a clip. German is
    // absent, so its lookup goes to English and ends there empty, without trying Russian.
    std::vector<TranslationAudio> list{{Language::English, {}}, {Language::Russian, some}};
    EXPECT_FALSE(Tool::CheckedLanguageOrDefault(list, Language::German, Language::English))
        << "an English entry without a clip ends the lookup with none";
    EXPECT_TRUE(Tool::CheckedLanguageOrDefault(list, Language::Russian, Language::English));
    std::vector<TranslationAudio> onlyRussian{{Language::Russian, some}};
    // With neither German nor English in the list, the lookup does go on to the entry that is
    // there. An empty list, below, gives no clip.
    EXPECT_TRUE(Tool::CheckedLanguageOrDefault(onlyRussian, Language::German, Language::English));
    EXPECT_FALSE(Tool::CheckedLanguageOrDefault(std::vector<TranslationAudio>{}, Language::Russian,
                                                Language::English));
}

}  // namespace
