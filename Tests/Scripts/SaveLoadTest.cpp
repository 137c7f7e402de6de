/*
 * Checks how SaveLoad moves progress between memory and the settings store that
 * StoredSettings::Use installs for the whole process. The storage tests install a store, load,
 * change or save, then read back the raw text under "Progress", the flushes and the log. A save
 * that lands sets the text, notifies, flushes and logs; a refused one leaves the stored text and
 * the flush count alone. Unreadable text yields defaults and is copied aside before anything
 * overwrites it. The stores are locals or fixture members, so Use(nullptr) has to come before they
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Tests/Scripts/FreshProgress.h"
#include "Tests/Scripts/RefusingStore.h"

namespace {

const std::string& kFresh = kFreshProgress;

class Store : public testing::Test {
protected:
    void SetUp() override { engine::StoredSettings::Use(&settings); }
    void TearDown() override { engine::StoredSettings::Use(nullptr); }
    engine::MemorySettings settings;
    engine::LogCapture log;
};

TEST_F(Store, FirstLaunchGivesDefaultsAndWritesNothing) {
    SaveLoad store;
    auto p = store.LoadProgress();
    ASSERT_TRUE(p);
    EXPECT_EQ(DataExtentions::ToJson(*p), kFresh);
    EXPECT_FALSE(settings.Has("Progress"));
    EXPECT_EQ(settings.FlushCount(), 0u);
}

TEST_F(Store, SaveSetsTextThenNotifiesThenFlushesThenLogs) {
    SaveLoad store;
    store.Progress = store.LoadProgress();
    // The probe reads the store from inside the OnGameSaved callback, which is how the test sees
    // the state between setting the text and flushing it.
    struct Probe : engine::Component {
        engine::MemorySettings* settings;
        std::string seen;
        // No flush count can be -1, so the later check for 0 also fails if the callback never
        // runs.
        int flushesSeen = -1;
        void Saved() {
            seen = settings->GetOr("Progress");
            flushesSeen = static_cast<int>(settings->FlushCount());
        }
    };
    engine::World world;
    auto* probe = world.CreateObject("Probe")->AddComponent<Probe>();
    probe->settings = &settings;
    store.OnGameSaved.Subscribe(probe, &Probe::Saved);
    store.SaveProgress();
    EXPECT_EQ(probe->seen, kFresh) << "the new text is set before the notification";
    EXPECT_EQ(probe->flushesSeen, 0) << "the flush follows the notification";
    EXPECT_EQ(settings.FlushCount(), 1u);
    EXPECT_EQ(settings.GetOr("Progress"), kFresh);
    EXPECT_TRUE(log.Contains(kFresh)) << "the saved text goes to the debug log";
}

// Each load builds a new object from the stored text. Gold 77 is saved, then set to 1 in copy a;
// copy b and the live Progress must both still hold 77.
TEST_F(Store, LoadGivesDistinctCopiesOfTheStoredState) {
    SaveLoad store;
    store.Progress = store.LoadProgress();
    store.Progress->Session.Gold = 77;
    store.SaveProgress();
    auto a = store.LoadProgress();
    auto b = store.LoadProgress();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), store.Progress.get());
    a->Session.Gold = 1;
    EXPECT_EQ(b->Session.Gold, 77);
    EXPECT_EQ(store.Progress->Session.Gold, 77);
}

// A session reset puts Gold from 500 back to 10 and empties DropoutsGuest but carries Shop and
// Tutor over; a full reset returns everything to the defaults. Both save at once, which makes the
// two flushes counted at the end, since the loads in between write nothing.
TEST_F(Store, ResetsKeepWhatEachShould) {
    SaveLoad store;
    store.Progress = store.LoadProgress();
    store.Progress->Session.Gold = 500;
    store.Progress->Session.DropoutsGuest = {1, 2};
    store.Progress->Shop.Items[2].PurchasedIndices = {1};
    store.Progress->Tutor.IsPassed = true;
    // This second owner keeps the first root alive after ResetAllProgress, so its address cannot
    // be reused by the new root and its old contents can still be read.
    std::shared_ptr<Progress> root = store.Progress;

    store.ResetSessionProgress();
    EXPECT_EQ(store.Progress.get(), root.get()) << "the same root: every holder sees the new run";
    auto stored = store.LoadProgress();
    EXPECT_EQ(stored->Session.Gold, 10);
    EXPECT_TRUE(stored->Session.DropoutsGuest.empty());
    EXPECT_EQ(stored->Shop.Items[2].PurchasedIndices, std::vector<int>{1});
    EXPECT_TRUE(stored->Tutor.IsPassed);

    store.ResetAllProgress();
    EXPECT_NE(store.Progress.get(), root.get()) << "a new root; the old holder keeps the old one";
    EXPECT_TRUE(root->Tutor.IsPassed);
    EXPECT_EQ(settings.GetOr("Progress"), kFresh);
    EXPECT_EQ(settings.FlushCount(), 2u);
}

struct UnreadableCase {
    const char* name;
    std::string text;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class Unreadable : public Store, public testing::WithParamInterface<UnreadableCase> {};

// The text is set straight into the store, past SaveLoad, to stand for what an earlier run left.
// Loading it gives defaults, logs one line and keeps a copy, but leaves the unreadable text under
// its own key.
TEST_P(Unreadable, StartsFromDefaultsAndKeepsTheTextOnce) {
    settings.Set("Progress", GetParam().text);
    SaveLoad store;
    auto p = store.LoadProgress();
    ASSERT_TRUE(p);
    EXPECT_EQ(DataExtentions::ToJson(*p), kFresh);
    ASSERT_EQ(settings.Kept().size(), 1u);
    EXPECT_EQ(settings.Kept().begin()->second, GetParam().text);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("progress: the stored text cannot be read"));
    (void)store.LoadProgress();
    EXPECT_EQ(settings.Kept().size(), 1u) << "read again, the same text is not kept twice";
    EXPECT_EQ(settings.GetOr("Progress"), GetParam().text) << "loading never writes";
}

// Two texts are not complete JSON, one nests 200 lists deep, and the rest are well-formed with a
// value of the wrong type, such as the string "lots" for the number Gold. One wrong value anywhere
// makes the whole text unreadable, with no partial load.
const UnreadableCase kUnreadable[] = {
    {"NotJson", "not json at all"},
    {"Truncated", kFresh.substr(0, kFresh.size() / 2)},
    {"WrongTypeDeepInside", R"({"Session":{"Gold":"lots"}})"},
    {"WrongTypeInList", R"({"Session":{"DropoutsGuest":[1,"2"]}})"},
    {"NotAnObject", "[1,2,3]"},
    {"BoolWhereNumber", R"({"Tutor":{"IsPassed":1}})"},
    {"NestedTooDeep",
     R"({"Session":{"DropoutsGuest":)" + std::string(200, '[') + std::string(200, ']') + "}}"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Unreadable, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& i) {
                             return std::string(i.param.name);
                         });

// A store whose disk is full: the copy of an unreadable text cannot be written until there is
// room again.
class FullDisk final : public engine::Settings {
public:
    bool full = true;
    int flushes = 0;
    engine::Status Flush() override {
        ++flushes;
        return {};
    }
    engine::Result<std::string> KeepUnreadable(std::string_view key, std::string_view text) override {
        // While full, the base class is never reached, so Kept() stays empty and the caller gets
        // the reason to log.
        if (full) return engine::MakeError("no space left on device");
        return Settings::KeepUnreadable(key, text);
    }
};

// Every way of saving first has to get the unreadable text copied aside. While that copy fails, a
// plain save and both resets leave the broken text in place; once there is room, one save writes
// the copy and the new text and flushes once.
TEST(StoreOnAFullDisk, AnUnreadableTextWithoutACopyIsNeverSavedOver) {
    FullDisk disk;
    engine::StoredSettings::Use(&disk);
    engine::LogCapture log;
    const std::string broken = R"({"Session":{"Gold":"lots"}})";
    disk.Set("Progress", broken);
    SaveLoad store;
    store.Progress = store.LoadProgress();
    EXPECT_TRUE(log.Contains("could not keep a copy: no space left on device"));
    EXPECT_TRUE(disk.Kept().empty());
    struct Row {
        const char* what;
        std::function<void()> save;
    };
    const Row saves[] = {
        {"a save", [&] { store.SaveProgress(); }},
        {"a new run", [&] { store.ResetAllProgress(); }},
        {"a new session", [&] { store.ResetSessionProgress(); }},
    };
    for (const Row& r : saves) {
        r.save();
        EXPECT_EQ(disk.GetOr("Progress"), broken) << r.what;
        EXPECT_EQ(disk.flushes, 0) << r.what;
        EXPECT_TRUE(log.Contains("progress: not saved")) << r.what;
    }
    (void)store.LoadProgress();
    EXPECT_TRUE(disk.Kept().empty()) << "a copy is counted only when written";

    disk.full = false;
    store.SaveProgress();
    ASSERT_EQ(disk.Kept().size(), 1u) << "the copy is written before the first save that lands";
    EXPECT_EQ(disk.Kept().begin()->second, broken);
    EXPECT_EQ(disk.GetOr("Progress"), kFresh);
    EXPECT_EQ(disk.flushes, 1);
    engine::StoredSettings::Use(nullptr);
}

// A save the platform refuses is no save: one line says it was not saved and why, the text is
// never logged as if it were, the screen is told, and the next save tries again.
TEST(StoreThatRefuses, AFailedSaveIsSaidOnceNeverLoggedAsDoneAndTriedAgain) {
    struct Row {
        const char* what;
        bool full;
        // SIZE_MAX sets no limit on length; 100 is shorter than the text being saved, so that row
        // is refused for its size while the disk has room.
        size_t longest;
        std::function<void(SaveLoad&)> save;
        const char* why;
    };
    const Row rows[] = {
        {"a save on a full disk", true, SIZE_MAX, [](SaveLoad& s) { s.SaveProgress(); }, "No space left"},
        {"a new run on a full disk", true, SIZE_MAX, [](SaveLoad& s) { s.ResetAllProgress(); },
         "No space left"},
        {"a new session on a full disk", true, SIZE_MAX, [](SaveLoad& s) { s.ResetSessionProgress(); },
         "No space left"},
        {"a text the store could not read back", false, 100, [](SaveLoad& s) { s.SaveProgress(); },
         "too large to read back"},
    };
    for (const Row& r : rows) {
        RefusingStore disk;
        disk.full = r.full;
        disk.longest = r.longest;
        engine::StoredSettings::Use(&disk);
        SaveLoad store;
        store.Progress = store.LoadProgress();
        struct Screen : engine::Component {
            int told = 0;
            void Failed() { ++told; }
        };
        engine::World world;
        auto* screen = world.CreateObject("Screen")->AddComponent<Screen>();
        store.OnSaveFailed.Subscribe(screen, &Screen::Failed);
        EXPECT_FALSE(store.SavesFailing()) << r.what;
        {
            engine::LogCapture log;
            r.save(store);
            ASSERT_EQ(log.Lines().size(), 1u) << r.what;
            EXPECT_EQ(log.Lines()[0].rfind("progress: not saved: ", 0), 0u) << log.Lines()[0];
            EXPECT_TRUE(log.Contains(r.why)) << log.Lines()[0];
            EXPECT_TRUE(log.Contains("the next save tries again")) << log.Lines()[0];
        }
        EXPECT_EQ(screen->told, 1) << r.what;
        EXPECT_TRUE(store.SavesFailing()) << r.what;
        EXPECT_EQ(disk.flushes, 0) << r.what;

        // Lifting both limits on the same store lets the retry through; success clears
        // SavesFailing, logs the text and leaves the told count at 1.
        disk.full = false;
        disk.longest = SIZE_MAX;
        engine::LogCapture log;
        store.SaveProgress();
        EXPECT_EQ(disk.flushes, 1) << r.what << ": the next save lands";
        EXPECT_TRUE(log.Contains(DataExtentions::ToJson(*store.Progress))) << r.what;
        EXPECT_FALSE(store.SavesFailing()) << r.what;
        EXPECT_EQ(screen->told, 1) << r.what;
        engine::StoredSettings::Use(nullptr);
    }
}

// A settings file this run may not read is never saved over: the player is told from the start.
TEST(StoreThatRefuses, AStoreThatRefusesEverySaveIsFailingBeforeTheFirst) {
    // The flag is set before LoadProgress, and SavesFailing is already true after the load, with
    // no save tried yet. A save made anyway is refused with the file's own reason.
    RefusingStore disk;
    disk.unreadableFile = true;
    engine::StoredSettings::Use(&disk);
    SaveLoad store;
    store.Progress = store.LoadProgress();
    EXPECT_TRUE(store.SavesFailing());
    engine::LogCapture log;
    store.SaveProgress();
    EXPECT_TRUE(log.Contains("progress: not saved: settings.json: could not be read"));
    EXPECT_FALSE(log.Contains(kFresh)) << "the text was not saved";
    engine::StoredSettings::Use(nullptr);
}

// Odd but correctly typed content is not unreadable: no copy is kept, and unknown keys such as
// Future and Extra are passed over.
TEST_F(Store, ToleratesMissingUnknownAndOddValues) {
    std::string longList = "[";
    for (int i = 0; i < 5000; ++i)
        longList += (i ? "," : "") + std::to_string(i);
    longList += "]";
    settings.Set("Progress", R"({"Session":{"Gold":-40,"ScannerValue":-1,"DropoutsGuest":)" + longList +
                                 R"(,"Future":true},"Extra":{"x":1}})");
    SaveLoad store;
    auto p = store.LoadProgress();
    EXPECT_EQ(p->Session.Gold, -40) << "negative counts load as they are";
    EXPECT_EQ(p->Session.ScannerValue, -1);
    EXPECT_EQ(p->Session.DropoutsGuest.size(), 5000u);
    EXPECT_EQ(p->Session.CurrentNight, 0) << "a missing key keeps its default";
    EXPECT_EQ(p->Session.Treats.size(), 2u);
    EXPECT_EQ(p->Shop.Items.size(), 7u);
    EXPECT_TRUE(settings.Kept().empty());
}

// The sign is dropped, and hours wrap at a day: 90061 s is 86400 + 3600 + 60 + 1, shown as
// 01:01:01. The short text leaves the hours out, so 3725 s, which is 1 h 2 min 5 s, reads 02:05.
// The fraction of 59.4 is cut off, but 59.9996 is close enough to become a full minute.
TEST(DataExtentions, TimeTexts) {
    struct Row {
        float seconds;
        const char* full;
        const char* shortText;
    } rows[] = {{75.4f, "00:01:15", "01:15"},    {3725, "01:02:05", "02:05"},  {0, "00:00:00", "00:00"},
                {59.9996f, "00:01:00", "01:00"}, {59.4f, "00:00:59", "00:59"}, {-75.4f, "00:01:15", "01:15"},
                {90061, "01:01:01", "01:01"}};
    for (const auto& r : rows) {
        EXPECT_EQ(DataExtentions::ToTime(r.seconds), r.full) << r.seconds;
        EXPECT_EQ(DataExtentions::ToTimeShort(r.seconds), r.shortText) << r.seconds;
    }
    Vector3Data v = DataExtentions::ToVectorData({1, -2, 3.5f});
    EXPECT_EQ(DataExtentions::ToVector3(v), (engine::Vec3{1, -2, 3.5f}));
}

}  // namespace
