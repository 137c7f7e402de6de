/*
 * Checks how the text size, pace and other options turn into JSON text and back, and how their
 * store loads, saves and announces them. The text tests need no storage; the store tests run over
 * in-memory settings that the fixture installs for StoredSettings. There a text goes in under the
 * store's key, a fresh AccessStore loads it, and the options, the log lines and the stored text
 * are compared with what is expected.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/Saves/AccessOptions.h"

namespace {

// Use takes the address of a member, so TearDown has to reset it before the fixture is destroyed,
// or StoredSettings would be left pointing at settings that are gone.
class AccessStoreTest : public testing::Test {
protected:
    void SetUp() override { engine::StoredSettings::Use(&settings); }
    void TearDown() override { engine::StoredSettings::Use(nullptr); }
    engine::MemorySettings settings;
    engine::LogCapture log;
};

AccessOptions AllChanged() {
    AccessOptions o;
    o.textSize = TextSize::Largest;
    o.pace = Pace::Relaxed;
    o.lines = LinesAdvance::Tap;
    o.typing = TypingSpeed::Instant;
    o.calm = true;
    return o;
}

TEST(AccessOptionsText, WritesEveryFieldByName) {
    EXPECT_EQ(AccessOptions{}.ToText(),
              R"({"textSize":"normal","pace":"normal","lines":"auto","typing":"normal","calm":false})");
    EXPECT_EQ(AllChanged().ToText(),
              R"({"textSize":"largest","pace":"relaxed","lines":"tap","typing":"instant","calm":true})");
}

TEST(AccessOptionsText, ReadsWhatItWrites) {
    AccessOptions o = AllChanged();
    // Large and Fast replace two of the values from AllChanged, so names that the fixed texts
    // above do not contain are read back as well.
    o.textSize = TextSize::Large;
    o.typing = TypingSpeed::Fast;
    auto back = AccessOptions::FromText(o.ToText());
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, o);
}

TEST_F(AccessStoreTest, StoredTextsAndWhatTheyStartOn) {
    struct Row {
        const char* what;
        const char* stored;  // null: nothing stored
        AccessOptions expected;
        bool logs;
    };
    AccessOptions relaxedOnly;
    relaxedOnly.pace = Pace::Relaxed;
    // A text is taken whole or not at all: one bad value, such as the typing "slow", also drops
    // the valid relaxed pace beside it and leaves the defaults. Missing and unknown fields are no
    // error and log nothing.
    const Row rows[] = {
        {"nothing stored", nullptr, {}, false},
        {"every field",
         R"({"textSize":"largest","pace":"relaxed","lines":"tap","typing":"instant","calm":true})",
         AllChanged(), false},
        {"missing fields keep their defaults", R"({"pace":"relaxed"})", relaxedOnly, false},
        {"unknown fields are ignored", R"({"pace":"relaxed","contrast":"high"})", relaxedOnly, false},
        {"a name that is no option", R"({"pace":"relaxed","typing":"slow"})", {}, true},
        {"calm that is not a switch", R"({"pace":"relaxed","calm":"yes"})", {}, true},
        {"not an object", R"(["relaxed"])", {}, true},
        {"not JSON", R"({"pace":)", {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        settings.DeleteAll();
        if (row.stored) settings.Set(AccessStore::Key, row.stored);
        // Empties the capture, so the lines counted below come from this row's load alone.
        log.Take();
        AccessStore store;
        store.Load();
        EXPECT_EQ(store.Options(), row.expected);
        auto lines = log.Take();
        if (row.logs) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("\"access\""), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << lines[0];
        }
        EXPECT_EQ(settings.GetOr(AccessStore::Key), row.stored ? row.stored : "") << "loading writes nothing";
    }
}

TEST_F(AccessStoreTest, AChangeIsFlushedBeforeItIsAnnouncedAndSurvivesANewStore) {
    AccessStore store;
    store.Load();
    std::string seenText;
    size_t seenFlushes = 0;
    int raised = 0;
    auto connection = store.OnChanged.Connect([&] {
        ++raised;
        // The text and the flush count are copied inside the handler, because reading them after
        // SetPace returns could not show that the flush came before the announcement.
        seenText = settings.GetOr(AccessStore::Key);
        seenFlushes = settings.FlushCount();
        EXPECT_EQ(store.Options().pace, Pace::Relaxed);
    });
    store.SetPace(Pace::Relaxed);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seenFlushes, 1u);
    EXPECT_EQ(seenText,
              R"({"textSize":"normal","pace":"relaxed","lines":"auto","typing":"normal","calm":false})");

    store.SetPace(Pace::Relaxed);
    EXPECT_EQ(raised, 1) << "the same value again is no change";
    EXPECT_EQ(settings.FlushCount(), 1u);

    store.SetTextSize(TextSize::Large);
    store.SetLines(LinesAdvance::Tap);
    store.SetTyping(TypingSpeed::Fast);
    store.SetCalm(true);
    // One from the pace change plus four from the setters above, each of which changes its value.
    EXPECT_EQ(raised, 5);

    AccessStore relaunched;
    relaunched.Load();
    EXPECT_EQ(relaunched.Options(), store.Options());
    EXPECT_EQ(relaunched.Options().textSize, TextSize::Large);
    EXPECT_EQ(relaunched.Options().lines, LinesAdvance::Tap);
    EXPECT_EQ(relaunched.Options().typing, TypingSpeed::Fast);
    EXPECT_TRUE(relaunched.Options().calm);
}

TEST_F(AccessStoreTest, OptionsLeaveTheProgressKeyAlone) {
    settings.Set("Progress", "{}");
    AccessStore store;
    store.Load();
    store.Set(AllChanged());
    EXPECT_EQ(settings.GetOr("Progress"), "{}");
    // The progress entry plus the one entry the options are stored under.
    EXPECT_EQ(settings.Values().size(), 2u);
}

}  // namespace
