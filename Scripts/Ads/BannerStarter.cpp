#include "Scripts/Ads/BannerStarter.h"

#include "Scripts/Ads/AdController.h"
#include "Scripts/Initer.h"

void BannerStarter::OnFirstFrame() {
    // A scene started on its own (a test, an editor preview) has no bootstrap: nothing to show.
    if (!Initer::Instance) return;
    if (::AdController* ads = Initer::Instance->AdController()) ads->ShowBanner();
}
