#pragma once
// The shop fixture (Tests/Fixtures/Shop): the night fixture's scene with the shop's objects of
// docs/shop-scene.json under /Canvas/Shop, and the ad controller over the headless stand-in
// (not constructed until ReadyAds). Files the fixture lacks (the decoration variants and
// their pictures, the fonts) come from the game's own Content folder, so the authored variants
// are the ones under test. The tutorial counts as passed unless the stored progress says
// otherwise, so loading opens the shop.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Ads/Ads.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Core.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/UI.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Initer.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

// Reads a file from the fixture folder when it is there, else from the game's content.
class ShopContent final : public engine::Content {
public:
    ShopContent()
        : _fixture(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Shop"),
          _night(GUESTLIST_SOURCE_DIR "/Tests/Fixtures/Night"),
          _game(GUESTLIST_SOURCE_DIR "/Content") {}
    engine::Result<std::string> ReadFile(std::string_view path) override { return Pick(path).ReadFile(path); }
    bool Exists(std::string_view path) override { return Pick(path).Exists(path); }
    std::string Describe(std::string_view path) const override {
        return const_cast<ShopContent*>(this)->Pick(path).Describe(path);
    }

private:
    engine::FolderContent& Pick(std::string_view path) {
        if (_fixture.Exists(path)) return _fixture;
        if (_night.Exists(path)) return _night;
        return _game;
    }
    engine::FolderContent _fixture, _night, _game;
};

class ShopScene : public testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override {
        game_world::RegisterEverything();
        engine::StoredSettings::Use(&settings);
        engine::AdStandIn::Reset();
        NewWorld();
        stored.Tutor.IsPassed = true;
    }
    // A world of its own, as after a restart of the application; the stored settings stay.
    void NewWorld() {
        world.reset();
        auto content = game_world::WithLoaders(std::make_unique<ShopContent>());
        world = std::make_unique<engine::World>(std::move(content));
        world->Rng().Seed(7);
        world->AddSystem(engine::FrameStage::Input, &ads);
    }
    void TearDown() override {
        world.reset();
        engine::AdStandIn::Reset();
        engine::StoredSettings::Use(nullptr);
    }

    // Stores `stored` (unless told to keep what is stored) and builds the scene with its first
    // frame, which opens the shop.
    void Load(bool store = true) {
        if (store) settings.Set("Progress", DataExtentions::ToJson(stored));
        auto loaded = world->LoadSceneNow(2);
        ASSERT_TRUE(loaded) << loaded.error().message;
        ASSERT_TRUE(world->Frame(kStep));
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep)
            ASSERT_TRUE(world->Frame(kStep));
    }
    // The ad controller constructed, with its advertisements loaded.
    void ReadyAds() {
        AdController* controller = Initer::Instance->AdController();
        ASSERT_NE(controller, nullptr);
        engine::AdStandIn::Reset();  // a failing outcome left by an earlier case would fail the loads too
        controller->Construct();
        Run(0.6);
        ASSERT_TRUE(controller->manager->IsLoaded(engine::AdKind::Rewarded));
    }
    std::string StoredText() const { return settings.GetOr("Progress"); }
    // The stored text of `progress`, to compare with StoredText().
    static std::string TextOf(const Progress& progress) { return DataExtentions::ToJson(progress); }
    static Shop::Item& Record(Progress& progress, const std::string& id) {
        for (auto& item : progress.Shop.Items)
            if (item.ID == id) return item;
        ADD_FAILURE() << "no shop record " << id;
        return progress.Shop.Items.front();
    }

    EntryPoint& Entry() { return *EntryPoint::Instance.Get(); }
    ItemsManager& Manager() { return *Entry().Refs.ItemsManager.Get(); }
    WalletMB& Wallet() { return *Entry().Refs.Wallet.Get(); }
    CustomItem& Slot(const std::string& id) {
        ItemsManager& shop = Manager();
        for (CustomItem* slot : {shop.BannerItem1.Get(), shop.BannerItem2.Get(), shop.BackgroundItem.Get(),
                                 shop.WindowItem.Get(), shop.SpeakerItem.Get(), shop.SwingingItem.Get(),
                                 static_cast<CustomItem*>(shop.HeadshakerItem.Get())})
            if (slot && slot->ID == id) return *slot;
        ADD_FAILURE() << "no slot " << id;
        return *shop.BannerItem1.Get();
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->GetObject().ActiveInTree();
    }
    // The picture on a slot's view, by content path ("" for none).
    static std::string ViewPath(CustomItem& slot) {
        return slot.View ? slot.View->Picture.Path() : "<no view>";
    }
    static std::string SpritePath(CustomItem& slot, int index) {
        const auto& variant = slot.Sprites.at(static_cast<size_t>(index));
        return variant ? variant->Sprite.Path() : "";
    }
    // The first variant after 0 of a slot whose price is paid in money (or, with `ad`, by an
    // advertisement); -1 when the slot's content has none.
    static int FirstVariant(CustomItem& slot, bool ad) {
        for (size_t i = 1; i < slot.Sprites.size(); ++i)
            if (slot.Sprites[i] && (slot.Sprites[i]->Price == 0) == ad) return static_cast<int>(i);
        return -1;
    }
    void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->IsLive()) << "button " << button->GetObject().Name() << " does not take presses";
        button->Click();
    }

    engine::Json Get(const std::string& path) { return PathValue(*world, path); }
    bool NightRunning() { return Get("/Controller:GamePlayController._isPlay") == engine::Json(true); }

    Progress stored;
    engine::MemorySettings settings;
    engine::LogCapture log;
    engine::AdFrameSystem ads;
    std::unique_ptr<engine::World> world;
};
