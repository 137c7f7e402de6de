/*
 * Turns outcome words into enum values by searching the EnumEntries table, and ad kinds into
 * readable names.
 */
#include "Engine/Ads/AdTypes.h"

namespace engine {

std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
    // The match is exact, so "Auto" with a capital gives nullopt.
    for (const auto& e : EnumEntries(AdOutcome{}))
        if (name == e.name) return static_cast<AdOutcome>(e.value);
    return std::nullopt;
}

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "full-screen";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::ReturnToApp:
            return "return-to-app";
    }
    return "unknown";
}

}  // namespace engine
