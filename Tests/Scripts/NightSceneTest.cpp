#include "Tests/Scripts/NightScene.h"

// The fixture itself must load whole: every reference resolves and every field is known.
TEST_F(NightScene, FixtureLoadsWithEveryReference) {
    Load();
    for (const auto& line : log.Lines())
        ADD_FAILURE() << "unexpected log line: " << line;
    EXPECT_NE(EntryPoint::Instance.Get(), nullptr);
    EXPECT_NE(Entry().Refs.Subtitles.Get(), nullptr);
    EXPECT_NE(Entry().Refs.TreatsPlate->ButtonOf(TreatType::Cake), nullptr);
}
