// A whole run of the shipped game, five nights from the shop to the win panel, played by a
// player who reads each passport for a while and then decides right. Every guest who reaches
// the window is written down: a face seen twice in one run is what this catches.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/Input.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/UI/CompleteDayPanel.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/DataExtentions.h"
#include "Scripts/Saves/Progress.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

namespace {

class FiveNightRun : public game_world::ShippedGame {
protected:
    void SetUp() override {
        Start();
        Progress returning;
        returning.Tutor.IsPassed = true;
        settings.Set("Progress", DataExtentions::ToJson(returning));
        ASSERT_TRUE(world->LoadSceneNow(0));
        Frames(2);
        auto loaded = world->LoadSceneNow(2);
        ASSERT_TRUE(loaded) << loaded.error().message;
        input = std::make_unique<engine::Input>(*world);
        Frames(1);
        // Treat requests and the bullies' take would only end the run early; neither touches
        // which guest comes next.
        SetPathValue(*world, "/Controller:GamePlayController._settings.ChanceTreat", 0);
        Entry().Refs.Wallet->SetTextToValue(1000);
    }
    void TearDown() override {
        input.reset();
        ShippedGame::TearDown();
    }

    EntryPoint& Entry() { return *EntryPoint::Instance.Get(); }
    GamePlayController& Controller() { return *Entry().Refs.GamePlayController.Get(); }
    bool Flag(const std::string& name) {
        return PathValue(*world, "/Controller:GamePlayController." + name).get<bool>();
    }
    bool Shown(const std::string& path) {
        const engine::Object* o = world->FindObject(path);
        return o && o->ActiveInTree();
    }
    bool TapButton(const std::string& path) {
        engine::Object* o = world->FindObject(path);
        if (!o || !o->ActiveInTree()) return false;
        auto* button = o->GetComponent<engine::Button>();
        return button && input->Tap(o->GetComponent<engine::Rect>()->WorldCenter()) == button;
    }

    // Plays until the win panel shows; returns the guests in the order they were judged.
    std::vector<std::string> PlayFiveNights(double readSeconds) {
        std::vector<std::string> judged;
        double atWindow = 0, sinceLine = 0;
        int nights = 0;
        for (int frame = 0; frame < 60 * 60 * 30 && !Shown("/Canvas/Panels/Win"); ++frame) {
            if (Shown("/Canvas/Panels/CompleteDay")) {
                Entry().Refs.CompleteDayPanel->ClickAction();
            } else if (Shown("/Canvas/Shop/NextDay") && TapButton("/Canvas/Shop/NextDay")) {
                ++nights;
            } else if (Flag("_isBoy")) {
                // A character's lines, read at a second each.
                if ((sinceLine += kFrame) > 1) {
                    Controller().NextMonologue();
                    sinceLine = 0;
                }
            } else if (Controller().IsPlay() && Flag("_isGuestInterferes") && !Flag("_isMove")) {
                if ((atWindow += kFrame) >= readSeconds) {
                    const auto guest = Controller().CurrentGuest();
                    if (guest->IsTrue)
                        Controller().GoToParty();
                    else
                        Controller().GoToExite();
                    if (Flag("_isMove")) judged.push_back(guest.Path());
                    atWindow = 0;
                }
            }
            if (!world->Frame(kFrame)) break;
        }
        EXPECT_TRUE(Shown("/Canvas/Panels/Win")) << "the run did not reach the win panel";
        EXPECT_EQ(nights, 5);
        return judged;
    }

    std::unique_ptr<engine::Input> input;
};

// A player who looks at each passport for a few seconds meets every face once at most.
TEST_F(FiveNightRun, AReadingPlayerNeverMeetsTheSameGuestTwice) {
    const size_t pool = PathValue(*world, "/Controller:GamePlayController._СFGs").size();
    const std::vector<std::string> judged = PlayFiveNights(3.5);
    std::map<std::string, int> seen;
    for (size_t i = 0; i < judged.size(); ++i) {
        auto [at, fresh] = seen.emplace(judged[i], static_cast<int>(i));
        EXPECT_TRUE(fresh) << judged[i] << " came as guest " << at->second + 1 << " and again as guest "
                           << i + 1;
    }
    // Most of the pool was met, so the check above had something to catch.
    EXPECT_GE(judged.size(), pool * 2 / 3) << "only " << judged.size() << " guests in five nights";
    std::cout << judged.size() << " guests in five nights, pool of " << pool << "\n";
}

// The game's own rule: a guest comes back only after the pool has run empty. A player who
// decides the moment each guest arrives sees more guests than the pool holds, so here a face
// may return, but none before the whole pool has passed.
TEST_F(FiveNightRun, AHastyPlayerMeetsAGuestAgainOnlyAfterTheWholePool) {
    const size_t pool = PathValue(*world, "/Controller:GamePlayController._СFGs").size();
    const std::vector<std::string> judged = PlayFiveNights(0);
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < judged.size(); ++i) {
        auto [at, fresh] = first.emplace(judged[i], i);
        if (!fresh) {
            EXPECT_GE(i, pool) << judged[i] << " came back as guest " << i + 1 << " of a pool of " << pool;
            break;
        }
    }
    std::cout << judged.size() << " guests in five nights, pool of " << pool << "\n";
}

}  // namespace
