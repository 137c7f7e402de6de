#pragma once
// Builds the stand-in's mediation manager. With no options it follows AdStandIn::Settings().

#include <memory>
#include <optional>

#include "Engine/Ads/AdManager.h"

namespace engine {

class AdManagerBuilder {
public:
    // Own settings for this manager instead of the process-wide ones.
    AdManagerBuilder& WithSettings(const AdSettings& settings);
    // Both full-screen and rewarded advertisements start loading at once.
    std::unique_ptr<AdManager> Build() const;

private:
    std::optional<AdSettings> _settings;
};

}  // namespace engine
