#include "Scripts/Ads/BannerStarter.h"

#include "Scripts/Ads/AdController.h"
#include "Scripts/Scene.h"

void BannerStarter::OnFirstFrame() {
    // A scene started on its own (a test, an editor preview) has no bootstrap: nothing to show.
    if (::AdController* ads = scene::Ads()) ads->ShowBanner();
}
