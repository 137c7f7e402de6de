#pragma once
// Process-wide controls of the ad stand-in: how the next advertisements end (the console's
// `ads` command), the settings, and the window's presenter. Steps every live manager.

#include <vector>

#include "Engine/Ads/AdPresenter.h"
#include "Engine/Ads/AdTypes.h"

namespace engine {

class AdManager;

class AdStandIn {
public:
    static void SetOutcome(AdOutcome outcome);
    static AdOutcome Outcome();
    static void SetSettings(const AdSettings& settings);
    static const AdSettings& Settings();
    // The window's drawing; null (the default) is headless.
    static void SetPresenter(AdPresenter* presenter);
    static AdPresenter* Presenter();
    // Outcome auto, default settings, no presenter.
    static void Reset();

    // One frame for every live manager, then the presenter is told what to draw.
    static void Step(double unscaledDelta);
    // The window's close button and focus regained, for whichever manager has something to do.
    static void CloseShown();
    static void AppReturned();
    // True while a full-screen or rewarded advertisement is up: it covers the game, which
    // stands still as a phone's game does in the background.
    static bool Covering();

private:
    friend class AdManager;
    static void Register(AdManager* manager);
    static void Unregister(AdManager* manager);
};

}  // namespace engine
