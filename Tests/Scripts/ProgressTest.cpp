#include <gtest/gtest.h>

#include "Engine/Core/Reflection.h"
#include "Scripts/Saves/Progress.h"

namespace {

std::string Compact(const Progress& p) {
    engine::Json j;
    engine::TypeOf<Progress>().Write(&p, j, {});
    return j.dump();
}

TEST(ProgressRecords, FreshProgressHasTheStoredForm) {
    EXPECT_EQ(
        Compact(Progress{}),
        R"({"Session":{"Gold":10,"CurrentNight":0,"ScannerValue":3,"Treats":[{"Type":"Candy","Value":3},)"
        R"({"Type":"Cake","Value":3}],"DropoutsGuest":[]},"Shop":{"Items":[)"
        R"({"ID":"BannerItem1","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"BannerItem2","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"BackgroundItem","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"WindowItem","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"SpeakerItem","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"SwingingItem","PurchasedIndices":[],"SaveIndex":0},)"
        R"({"ID":"HeadshakerItem","PurchasedIndices":[],"SaveIndex":0}]},"Tutor":{"IsPassed":false}})");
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
    back.Session.Treats.clear();
    engine::ReadContext ctx;
    ASSERT_TRUE(engine::TypeOf<Progress>().Read(&back, engine::Json::parse(text), ctx));
    EXPECT_EQ(Compact(back), text);
    EXPECT_EQ(back.Session.Treats[0].Type, "Candy");
    EXPECT_EQ(back.Shop.Items[4].ID, "SpeakerItem");
}

}  // namespace
