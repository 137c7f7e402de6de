#pragma once
// --test-ad: puts one test advertisement (or a banner) up as soon as the stand-in has it, so
// that its look and its close button can be tried in the window before the game asks for any.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Ads/AdManager.h"
#include "Engine/Core/Notification.h"

namespace app {

class AdPreview {
public:
    // `kind` as --test-ad takes it: "interstitial", "rewarded", "return-to-app" or "banner".
    explicit AdPreview(std::string_view kind);

    engine::AdManager& Manager() { return *_ads; }

private:
    std::unique_ptr<engine::AdManager> _ads;
    std::vector<engine::Connection> _connections;
    bool _shown = false;
};

}  // namespace app
