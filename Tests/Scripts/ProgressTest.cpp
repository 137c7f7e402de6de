/*
 * Checks that Progress keeps its JSON form: a fresh one matches the fixed text, and a changed one
 * survives writing, parsing and reading with its list order intact.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Reflection.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/FreshProgress.h"

namespace {

std::string Compact(const Progress& p) {
    engine::Json j;
    engine::TypeOf<Progress>().Write(&p, j, {});
    return j.dump();
}

TEST(ProgressRecords, FreshProgressHasTheStoredForm) {
    EXPECT_EQ(Compact(Progress{}), kFreshProgress);
}

TEST(ProgressRecords, RoundTripKeepsOrderAndValues) {
    Progress p;
    p.Session.Gold = -5;
    p.Session.DropoutsGuest = {3, 1, 2};
    p.Session.Treats[1].Value = 0;
    p.Shop.Items[4].PurchasedIndices = {0, 2};
    p.Shop.Items[4].SaveIndex = 2;
    p.Tutor.IsPassed = true;
    std::string text = Compact(p);
    Progress back;
    // Emptied so that Read has to fill the list; otherwise the defaults could pass for values
    // read.
    back.Session.Treats.clear();
    engine::ReadContext ctx;
    ASSERT_TRUE(engine::TypeOf<Progress>().Read(&back, engine::Json::parse(text), ctx));
    EXPECT_EQ(Compact(back), text);
    EXPECT_EQ(back.Session.Treats[0].Type, "Candy");
    EXPECT_EQ(back.Shop.Items[4].ID, "SpeakerItem");
}

}  // namespace
