/*
 * Hands the builder's optional settings to a new manager, leaving them empty when WithSettings was
 * not called.
 */
#include "Engine/Ads/AdManagerBuilder.h"

namespace engine {

AdManagerBuilder& AdManagerBuilder::WithSettings(const AdSettings& settings) {
    _settings = settings;
    return *this;
}

std::unique_ptr<AdManager> AdManagerBuilder::Build() const {
    return std::unique_ptr<AdManager>(new AdManager(_settings));
}

}  // namespace engine
