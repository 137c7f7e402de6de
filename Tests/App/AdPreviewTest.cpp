#include "App/AdPreview.h"

#include <gtest/gtest.h>

#include <optional>

#include "Engine/Ads/AdStandIn.h"
#include "Engine/Core/Log.h"

namespace {

TEST(AdPreview, PutsUpWhatItWasAskedForOnce) {
    struct Case {
        const char* kind;
        std::optional<engine::AdKind> shown;
        bool banner;
    };
    const Case cases[] = {
        {"interstitial", engine::AdKind::Interstitial, false},
        {"rewarded", engine::AdKind::Rewarded, false},
        {"return-to-app", engine::AdKind::ReturnToApp, false},
        {"banner", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::LogCapture log;
        engine::AdStandIn::Reset();
        app::AdPreview preview(c.kind);
        // Loaded after half a second (return-to-app is up at once); headless each stays a second.
        for (int frame = 0; frame < 40; ++frame)
            engine::AdStandIn::Step(1.0 / 60);
        EXPECT_EQ(preview.Manager().Shown(), c.shown);
        EXPECT_EQ(preview.Manager().GetBannerView(engine::BannerSize::Standard).IsActive(), c.banner);
        // Once it ends and the next one loads, nothing more goes up.
        for (int frame = 0; frame < 240; ++frame)
            engine::AdStandIn::Step(1.0 / 60);
        EXPECT_EQ(preview.Manager().Shown(), std::nullopt);
        if (c.shown) {
            EXPECT_TRUE(log.Contains("advertisement ended"));
        }
    }
    engine::AdStandIn::Reset();
}

}  // namespace
