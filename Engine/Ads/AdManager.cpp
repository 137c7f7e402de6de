/*
 * Simulates loading, showing and ending test advertisements. Interstitial and rewarded each have a
 * slot that goes from loading to loaded to up and back to loading, with a retry wait after a
 * failed load; the return-to-app kind has no slot and needs no load. At most one advertisement is
 * up at a time, held in _shown, with what the player sees in _screen. Step moves all timers and
 * then raises the queued events, so handlers run from Step and not from inside Show or CloseShown.
 */
#include "Engine/Ads/AdManager.h"

#include <algorithm>

#include "Engine/Ads/AdStandIn.h"
#include "Engine/Core/Log.h"

namespace engine {

namespace {
const AdError kNoFill{3, "No fill: the test network has no advertisement to show"};
}

// Both slots begin loading at once, so neither kind can be shown until a Step has run its load
// delay out.
AdManager::AdManager(std::optional<AdSettings> settings) : _settings(std::move(settings)) {
    StartLoading(_interstitial);
    StartLoading(_rewarded);
    AdStandIn::Register(this);
}

AdManager::~AdManager() {
    AdStandIn::Unregister(this);
}

const AdSettings& AdManager::Settings() const {
    return _settings ? *_settings : AdStandIn::Settings();
}

// Null for a kind without a slot. Step asks only for the two kinds that have one and so
// dereferences the result unchecked.
AdManager::Slot* AdManager::SlotOf(AdKind kind) {
    if (kind == AdKind::Interstitial) return &_interstitial;
    if (kind == AdKind::Rewarded) return &_rewarded;
    return nullptr;
}

// One view per size, made on first request. It lives behind a pointer, so the returned reference
// stays valid when other sizes are added.
BannerView& AdManager::GetBannerView(BannerSize size) {
    auto& view = _banners[size];
    if (!view) view = std::make_unique<BannerView>(size);
    return *view;
}

void AdManager::CollectBanners(std::vector<BannerScreen>& out) const {
    for (const auto& [size, view] : _banners)
        if (view->IsActive()) out.push_back(view->Screen());
}

bool AdManager::IsLoaded(AdKind kind) const {
    if (kind == AdKind::Interstitial) return _interstitial.state == SlotState::Loaded;
    if (kind == AdKind::Rewarded) return _rewarded.state == SlotState::Loaded;
    return false;
}

std::optional<AdKind> AdManager::Shown() const {
    if (!_shown) return std::nullopt;
    return _shown->kind;
}

void AdManager::StartLoading(Slot& slot) {
    slot.state = SlotState::Loading;
    slot.timer = Settings().loadDelay;
}

// After the retry delay a full load delay follows, so the next result comes after the sum of both.
void AdManager::FailLoad(AdKind kind, Slot& slot) {
    slot.state = SlotState::Retrying;
    slot.timer = Settings().retryDelay;
    if (kind == AdKind::Interstitial)
        Queue([this] { InterstitialFailedToLoad.Raise(kNoFill); });
    else
        Queue([this] { RewardedFailedToLoad.Raise(kNoFill); });
}

// Returns true only when the advertisement is up; each refusal is logged and returns false.
bool AdManager::Show(AdKind kind) {
    Slot* slot = SlotOf(kind);
    std::string name(AdKindName(kind));
    if (!slot) {
        Log("ads: " + name + " advertisements are not shown on request");
        return false;
    }
    if (_shown) {
        Log("ads: a " + std::string(AdKindName(_shown->kind)) + " advertisement is up; no " + name +
            " shown");
        return false;
    }
    AdOutcome outcome = AdStandIn::Outcome();
    // A forced failure uses up a loaded advertisement and sends its slot to the retry wait. A slot
    // still loading falls through to the next check, and its timer runs on undisturbed.
    if (outcome == AdOutcome::Fail && slot->state == SlotState::Loaded) {
        Log("ads: the " + name + " advertisement failed to load; nothing shown");
        FailLoad(kind, *slot);
        return false;
    }
    if (slot->state != SlotState::Loaded) {
        Log("ads: no " + name + " advertisement is loaded; nothing shown");
        return false;
    }
    slot->state = SlotState::Up;
    _shown = ShownAd{kind, outcome};
    _cover.Take();
    _screen =
        AdScreen{kind, kind == AdKind::Rewarded ? "TEST ADVERTISEMENT (rewarded)" : "TEST ADVERTISEMENT",
                 Settings().countdown, false, false};
    Log("ads: test " + name + " advertisement shown");
    return true;
}

void AdManager::AppReturned() {
    if (!_returnToApp || _shown) return;
    _shown = ShownAd{AdKind::ReturnToApp, AdStandIn::Outcome()};
    _screen = AdScreen{AdKind::ReturnToApp, "TEST ADVERTISEMENT (welcome back)", Settings().countdown, false,
                       false};
    Log("ads: test return-to-app advertisement shown");
}

void AdManager::CloseShown() {
    if (_shown) Finish(true);
}

// Needs an advertisement up, since _shown is read unchecked; both callers test it first.
void AdManager::Finish(bool closedByPlayer) {
    // Copied because the reset on the next line destroys the original.
    ShownAd ad = *_shown;
    _shown.reset();
    _cover.Release();
    if (ad.kind == AdKind::Rewarded) {
        // Closing by hand never grants the reward here: a player who waited got it when the
        // countdown ended, and completed stops a second one. Completed is queued ahead of closed,
        // so handlers learn of the reward first.
        bool complete =
            !closedByPlayer && (ad.outcome == AdOutcome::Complete || ad.outcome == AdOutcome::Auto);
        if (complete && !ad.completed) Queue([this] { RewardedCompleted.Raise(); });
        Queue([this] { RewardedClosed.Raise(); });
    }
    // _screen still holds its last state, so a missing close button means the player left before
    // the countdown ended.
    bool early = closedByPlayer ? !_screen.closeButton : ad.outcome == AdOutcome::Close;
    Log("ads: test " + std::string(AdKindName(ad.kind)) + " advertisement ended" + (early ? " early" : ""));
    // The return-to-app kind has no slot, so nothing reloads after it.
    if (Slot* slot = SlotOf(ad.kind)) StartLoading(*slot);
}

void AdManager::Step(double dt, bool interactive) {
    const AdSettings& settings = Settings();
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        Slot& slot = *SlotOf(kind);
        if (slot.state != SlotState::Loading && slot.state != SlotState::Retrying) continue;
        slot.timer -= dt;
        // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1e-16, which
        // would otherwise cost one more step.
        if (slot.timer > 1e-9) continue;
        if (slot.state == SlotState::Retrying) {
            StartLoading(slot);
            continue;
        }
        // Counted per slot, failures included. With failEveryNthLoad at 3, loads 3, 6 and 9 fail;
        // 0 turns this off.
        ++slot.loads;
        bool noFill = AdStandIn::Outcome() == AdOutcome::Fail ||
                      (settings.failEveryNthLoad > 0 && slot.loads % settings.failEveryNthLoad == 0);
        if (noFill) {
            FailLoad(kind, slot);
        } else {
            slot.state = SlotState::Loaded;
            Queue([this, kind] {
                (kind == AdKind::Interstitial ? InterstitialLoaded : RewardedLoaded).Raise();
            });
        }
    }

    if (_shown) {
        _shown->elapsed += dt;
        // Forced outcomes, and every advertisement that no player can close, end on their own.
        bool byItself = !interactive || _shown->outcome != AdOutcome::Auto;
        if (byItself) {
            if (_shown->elapsed + 1e-9 >= settings.headlessDuration) Finish(false);
        } else {
            _screen.countdownLeft = std::max(0.0, settings.countdown - _shown->elapsed);
            // The close button doubles as a once-only guard: without it the reward would be queued
            // again at every later step.
            if (_screen.countdownLeft <= 1e-9 && !_screen.closeButton) {
                _screen.closeButton = true;
                if (_shown->kind == AdKind::Rewarded) {
                    _shown->completed = true;
                    _screen.rewardEarned = true;
                    Queue([this] { RewardedCompleted.Raise(); });
                }
            }
        }
    }

    // Events queued by handlers run in the next step, so none runs inside the call that caused it.
    std::vector<std::function<void()>> due;
    // Events queued earlier in this step are raised now. The swap leaves _queued empty, so a
    // handler can queue more without disturbing the loop.
    due.swap(_queued);
    for (auto& event : due)
        event();
}

}  // namespace engine
