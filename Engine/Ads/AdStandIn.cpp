/*
 * Keeps one process-wide hub of outcome, settings, presenter and live managers, and drives those
 * managers once a frame. Step first advances the managers, then gathers what they show and hands
 * it to the presenter. The hub holds plain pointers, so a manager must be unregistered before it
 * dies.
 */
#include "Engine/Ads/AdStandIn.h"

#include <algorithm>

#include "Engine/Ads/AdManager.h"

namespace engine {

namespace {
struct Hub {
    AdOutcome outcome = AdOutcome::Auto;
    AdSettings settings;
    AdPresenter* presenter = nullptr;
    std::vector<AdManager*> managers;
};
Hub& TheHub() {
    static Hub hub;
    return hub;
}
}  // namespace

void AdStandIn::SetOutcome(AdOutcome outcome) {
    TheHub().outcome = outcome;
}
AdOutcome AdStandIn::Outcome() {
    return TheHub().outcome;
}
void AdStandIn::SetSettings(const AdSettings& settings) {
    TheHub().settings = settings;
}
const AdSettings& AdStandIn::Settings() {
    return TheHub().settings;
}
void AdStandIn::SetPresenter(AdPresenter* presenter) {
    TheHub().presenter = presenter;
}
AdPresenter* AdStandIn::Presenter() {
    return TheHub().presenter;
}

// The manager list is left alone, so live managers go on being stepped after a reset.
void AdStandIn::Reset() {
    Hub& h = TheHub();
    h.outcome = AdOutcome::Auto;
    h.settings = AdSettings{};
    h.presenter = nullptr;
}

void AdStandIn::Register(AdManager* manager) {
    TheHub().managers.push_back(manager);
}

void AdStandIn::Unregister(AdManager* manager) {
    std::erase(TheHub().managers, manager);
}

void AdStandIn::Step(double unscaledDelta) {
    Hub& h = TheHub();
    bool interactive = h.presenter != nullptr;
    // A handler may build or destroy a manager: walk a copy and skip the ones gone meanwhile.
    std::vector<AdManager*> managers = h.managers;
    // The copied pointer is looked up before it is used, because it may dangle. A manager
    // registered during this walk gets its first step next frame.
    for (AdManager* m : managers)
        if (std::find(h.managers.begin(), h.managers.end(), m) != h.managers.end())
            m->Step(unscaledDelta, interactive);
    // Read again here, since a handler may have changed the presenter during the steps;
    // `interactive` keeps the value from before them.
    if (!h.presenter) return;
    const AdScreen* ad = nullptr;
    std::vector<BannerScreen> banners;
    for (AdManager* m : h.managers) {
        // The first manager with an advertisement up supplies the screen, while banners are
        // gathered from every manager.
        if (!ad) ad = m->Screen();
        m->CollectBanners(banners);
    }
    h.presenter->Present(ad, banners);
}

void AdStandIn::CloseShown() {
    for (AdManager* m : TheHub().managers)
        if (m->Shown()) m->CloseShown();
}

bool AdStandIn::Covering() {
    for (AdManager* m : TheHub().managers)
        if (m->Shown()) return true;
    return false;
}

void AdStandIn::AppReturned() {
    for (AdManager* m : TheHub().managers)
        m->AppReturned();
}

}  // namespace engine
