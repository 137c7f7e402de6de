#pragma once
// The mediation manager of the stand-in: banner views by size, full-screen, rewarded and
// return-to-app advertisements, and the six events. Built by AdManagerBuilder.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Ads/AdPresenter.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Ads/BannerView.h"
#include "Engine/Core/Notification.h"
#include "Engine/Core/TimeHold.h"

namespace engine {

class AdManager {
public:
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The one banner view of `size` (made on first use, hidden, at the bottom centre).
    BannerView& GetBannerView(BannerSize size);

    // Puts up a loaded full-screen or rewarded advertisement. False (and a log line) when none
    // of that kind is loaded, when one is already up, or when the outcome is to fail, in which
    // case the failed-to-load event follows in the next frame.
    bool Show(AdKind kind);
    bool IsLoaded(AdKind kind) const;
    std::optional<AdKind> Shown() const;

    void SetReturnToAppEnabled(bool enabled) { _returnToApp = enabled; }
    bool ReturnToAppEnabled() const { return _returnToApp; }
    // The player came back to the application: with return-to-app on, an advertisement goes up.
    void AppReturned();
    // The player closed the advertisement that is up (the window's close button).
    void CloseShown();

    Notification<> InterstitialLoaded;
    Notification<const AdError&> InterstitialFailedToLoad;
    Notification<> RewardedLoaded;
    Notification<const AdError&> RewardedFailedToLoad;
    Notification<> RewardedCompleted;
    Notification<> RewardedClosed;

    // One frame of `unscaledDelta` seconds: loads, the advertisement that is up, then the
    // events that became due since the last step. AdStandIn calls it.
    void Step(double unscaledDelta, bool interactive);
    const AdScreen* Screen() const { return _shown ? &_screen : nullptr; }
    void CollectBanners(std::vector<BannerScreen>& out) const;

private:
    friend class AdManagerBuilder;
    explicit AdManager(std::optional<AdSettings> settings);

    enum class SlotState { Loading, Loaded, Retrying, Up };
    struct Slot {
        SlotState state = SlotState::Loading;
        double timer = 0;
        int loads = 0;
    };
    struct ShownAd {
        AdKind kind;
        AdOutcome outcome;
        double elapsed = 0;
        bool completed = false;
    };

    const AdSettings& Settings() const;
    Slot* SlotOf(AdKind kind);
    void StartLoading(Slot& slot);
    void FailLoad(AdKind kind, Slot& slot);
    void Finish(bool closedByPlayer);
    void Queue(std::function<void()> event) { _queued.push_back(std::move(event)); }

    std::optional<AdSettings> _settings;  // empty: AdStandIn's settings
    Slot _interstitial;
    Slot _rewarded;
    std::optional<ShownAd> _shown;
    // Taken the moment an advertisement goes up, not at the next frame: a key pressed in the
    // same breath as the tap that showed it must already find the game covered.
    TimeHold _cover{TimeHoldKind::Cover};
    AdScreen _screen;
    bool _returnToApp = false;
    std::map<BannerSize, std::unique_ptr<BannerView>> _banners;
    std::vector<std::function<void()>> _queued;
};

}  // namespace engine
