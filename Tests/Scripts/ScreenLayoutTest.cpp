// The shipped screens as a thumb meets them: no control or panel under the test banner's strip, the
// shop's controls clear of the decorations they change and of each other, and the open passport
// beside the guest it describes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/AdView/AdLayout.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/CustomItems/CustomItem.h"
#include "Scripts/GamePlay/CustomItems/Headshaker.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/ItemsManager.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

namespace {

namespace fs = std::filesystem;

struct Box {
    std::string what;
    float left, bottom, right, top;
};

Box BoxOf(const engine::Rect& rect) {
    const auto corners = rect.WorldCorners();
    Box b{rect.GetObject().Path(), corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vec2& c : corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

bool Overlap(const Box& a, const Box& b) {
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
}

class ShippedLayout : public game_world::ShippedGame {
protected:
    void SetUp() override { Start("en"); }
    void Load(int scene) { LoadScene(scene); }
    Box At(const std::string& path) {
        engine::Object* o = world->FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        const engine::Rect* r = o ? o->GetComponent<engine::Rect>() : nullptr;
        EXPECT_NE(r, nullptr) << path;
        return r ? BoxOf(*r) : Box{path, 0, 0, 0, 0};
    }
};

// Every button of the menu and the game scene, shown or not, sits above the strip a standard
// banner takes at the bottom; only full-screen catchers (a shade, the scream) may cover it.
TEST_F(ShippedLayout, NoControlLiesUnderTheBannerStrip) {
    const engine::AdArea strip = engine::AdLayout::Banner(engine::BannerScreen{});
    ASSERT_GT(strip.height, 0);
    for (int scene : {1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Load(scene);
        if (HasFatalFailure()) return;
        int buttons = 0;
        for (size_t i = 0; i < world->RootCount(); ++i)
            for (engine::Button* button : world->Root(i)->GetComponentsInChildren<engine::Button>(true)) {
                const engine::Rect* rect = button->GetObject().GetComponent<engine::Rect>();
                if (!rect) continue;
                const Box box = BoxOf(*rect);
                if (box.top - box.bottom >= engine::Rect::kCanvasSize.y) continue;
                ++buttons;
                EXPECT_GE(box.bottom, strip.bottom + strip.height) << box.what;
            }
        EXPECT_GT(buttons, 3) << "the scene's buttons were found";
    }
}

// A panel that stands over the screen keeps its whole backing above the banner's strip: one
// running under it reads as cut off, and a button on its lower edge sits against the
// advertisement.
TEST_F(ShippedLayout, PanelsStandClearOfTheBannerStrip) {
    const engine::AdArea strip = engine::AdLayout::Banner(engine::BannerScreen{});
    struct Panel {
        int scene;
        const char* backing;
    };
    const Panel panels[] = {
        {1, "/Canvas/Access/Panel"},
        {2, "/Canvas/Access/Panel"},
        {2, "/Canvas/PauseMenu/Panel"},
    };
    Load(0);
    for (const Panel& panel : panels) {
        SCOPED_TRACE("scene " + std::to_string(panel.scene));
        Load(panel.scene);
        if (HasFatalFailure()) return;
        const Box backing = At(panel.backing);
        EXPECT_GE(backing.bottom, strip.bottom + strip.height) << backing.what << " runs under the strip";
        EXPECT_LE(backing.top, engine::Rect::kCanvasSize.y) << backing.what;
    }
}

// With the shop open, its arrows and price tags lie neither over a decoration nor over each other
// nor over the how-to tab, and the desk's let-in and turn-away are gone.
TEST_F(ShippedLayout, TheShopsControlsClearTheDecorationsAndEachOther) {
    Load(0);
    Load(2);
    if (HasFatalFailure()) return;
    ASSERT_NE(EntryPoint::Instance, nullptr);
    ItemsManager* shop = EntryPoint::Instance->Refs.ItemsManager.Get();
    ASSERT_NE(shop, nullptr);
    shop->ShowBuy();
    Frames(1);

    std::vector<Box> controls{At("/Canvas/Shop/NextDay"), At("/Canvas/HowToPlay/Tab")};
    std::vector<Box> decorations;
    const engine::Ref<CustomItem>* slots[] = {&shop->BannerItem1, &shop->BannerItem2, &shop->BackgroundItem,
                                              &shop->WindowItem,  &shop->SpeakerItem, &shop->SwingingItem};
    std::vector<CustomItem*> items;
    for (const auto* slot : slots)
        items.push_back(slot->Get());
    items.push_back(shop->HeadshakerItem.Get());
    for (CustomItem* item : items) {
        ASSERT_NE(item, nullptr);
        for (engine::Button* b :
             {item->PreviousButton.Get(), item->NextButton.Get(), item->BuyButton.Get()}) {
            ASSERT_NE(b, nullptr) << item->GetObject().Path();
            controls.push_back(BoxOf(*b->GetObject().GetComponent<engine::Rect>()));
        }
        // The wallpaper's view is the whole room; every other view is a decoration in it.
        if (item != shop->BackgroundItem.Get() && item->View)
            decorations.push_back(BoxOf(*item->View->GetObject().GetComponent<engine::Rect>()));
    }
    if (Headshaker* bobble = shop->HeadshakerItem.Get(); bobble && bobble->BodyImage)
        decorations.push_back(BoxOf(*bobble->BodyImage->GetObject().GetComponent<engine::Rect>()));
    ASSERT_EQ(decorations.size(), 7u);

    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(controls[i], controls[j]))
                << controls[i].what << " and " << controls[j].what;
        for (const Box& d : decorations)
            EXPECT_FALSE(Overlap(controls[i], d)) << controls[i].what << " over " << d.what;
    }
    for (const char* desk : {"/Canvas/Desk/LetIn", "/Canvas/Desk/TurnAway"}) {
        engine::Object* o = world->FindObject(desk);
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->ActiveInTree()) << desk << " shows in the shop";
    }
    shop->HideBuy();
    EXPECT_TRUE(world->FindObject("/Canvas/Desk/LetIn")->ActiveInTree())
        << "the desk comes back for the night";
}

// Browsing a decoration puts its price tag in the slot's row: the tag stays clear of the name it
// prices, so both can be read at once.
TEST_F(ShippedLayout, ABrowsedSlotsPriceTagLeavesItsNameUncovered) {
    Load(0);
    Load(2);
    if (HasFatalFailure()) return;
    ASSERT_NE(EntryPoint::Instance, nullptr);
    ItemsManager* shop = EntryPoint::Instance->Refs.ItemsManager.Get();
    ASSERT_NE(shop, nullptr);
    shop->ShowBuy();
    Frames(1);
    struct Slot {
        CustomItem* item;
        const char* name;
    };
    const Slot slots[] = {
        {shop->BannerItem1.Get(), "NameBanner1"},       {shop->BannerItem2.Get(), "NameBanner2"},
        {shop->SwingingItem.Get(), "NameSwinging"},     {shop->WindowItem.Get(), "NameWindow"},
        {shop->SpeakerItem.Get(), "NameSpeaker"},       {shop->HeadshakerItem.Get(), "NameHeadshaker"},
        {shop->BackgroundItem.Get(), "NameBackground"},
    };
    for (const Slot& slot : slots) {
        ASSERT_NE(slot.item, nullptr) << slot.name;
        slot.item->NextView();
        Frames(1);
        engine::Button* buy = slot.item->BuyButton.Get();
        ASSERT_NE(buy, nullptr) << slot.name;
        ASSERT_TRUE(buy->GetObject().ActiveInTree()) << slot.name << ": no price tag on a browsed variant";
        const Box tag = BoxOf(*buy->GetObject().GetComponent<engine::Rect>());
        const Box name = At(std::string("/Canvas/Shop/List/") + slot.name);
        EXPECT_FALSE(Overlap(tag, name)) << tag.what << " (" << tag.bottom << ".." << tag.top << ") over "
                                         << name.what << " (" << name.bottom << ".." << name.top << ")";
        if (slot.item->OwnedMark) {
            const Box mark = BoxOf(*slot.item->OwnedMark->GetComponent<engine::Rect>());
            EXPECT_FALSE(Overlap(mark, name)) << mark.what << " over " << name.what;
        }
    }
    shop->HideBuy();
}

// Comparing the photo with the figure means seeing both at once: the passport, once it has
// flown open, leaves the figure standing at the window uncovered, and stays on the stage clear
// of the banner's strip, where its closing tap would land on the advertisement.
TEST_F(ShippedLayout, TheOpenPassportLeavesTheGuestAtTheWindowInSight) {
    Load(0);
    Load(2);
    if (HasFatalFailure()) return;
    ASSERT_NE(EntryPoint::Instance, nullptr);
    PassportMB* passport = EntryPoint::Instance->Refs.PasportView.Get();
    ASSERT_NE(passport, nullptr);
    // The passport opens for a guest standing at the window in a night under way.
    for (const char* field : {"_isPlay", "_isGuestInterferes"})
        SetPathValue(*world, std::string("/Controller:GamePlayController.") + field, true);
    for (const char* field : {"_isBoy", "_isMove"})
        SetPathValue(*world, std::string("/Controller:GamePlayController.") + field, false);
    ASSERT_TRUE(EntryPoint::Instance->Refs.GamePlayController->IsGuestAtWindow());
    passport->Open();
    Frames(static_cast<int>(passport->Duration / kFrame) + 10);
    if (HasFatalFailure()) return;
    const Box open = At("/Canvas/Passport");
    const Box opensTo = At("/Canvas/PassportOpen");
    EXPECT_NEAR(open.left, opensTo.left, 1);
    EXPECT_NEAR(open.top, opensTo.top, 1);
    EXPECT_NEAR(open.right, opensTo.right, 1) << "the passport has not finished opening";

    engine::Object* guest = world->FindObject("/Canvas/GuestPref");
    engine::Object* window = world->FindObject("/Canvas/Window/Center");
    ASSERT_NE(guest, nullptr);
    ASSERT_NE(window, nullptr);
    const engine::Vec2 size = guest->GetComponent<engine::Rect>()->WorldSize();
    const engine::Vec3 at = window->GetComponent<engine::Rect>()->WorldPosition();
    const Box figure{"the guest at the window", at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2,
                     at.y + size.y / 2};
    EXPECT_FALSE(Overlap(open, figure))
        << "the open passport spans " << open.left << ".." << open.right << " x " << open.bottom << ".."
        << open.top << ", the figure " << figure.left << ".." << figure.right << " x " << figure.bottom
        << ".." << figure.top;

    const engine::AdArea strip = engine::AdLayout::Banner(engine::BannerScreen{});
    EXPECT_GE(open.left, 0);
    EXPECT_LE(open.right, engine::Rect::kCanvasSize.x);
    EXPECT_GE(open.bottom, strip.bottom + strip.height);
    EXPECT_LE(open.top, engine::Rect::kCanvasSize.y);
}

}  // namespace
