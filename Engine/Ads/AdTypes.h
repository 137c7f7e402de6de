#pragma once
// Identifiers the game passes to the ad SDK, with the SDK's own numbers.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Reflection.h"

namespace engine {

enum class AdKind { Interstitial = 1, Rewarded = 2, ReturnToApp = 3 };

enum class BannerSize {
    Standard = 1,
    Adaptive = 2,
    Smart = 3,
    Leaderboard = 4,
    MediumRectangle = 5,
    AdaptiveFullWidth = 6,
    Thin = 7,
};

enum class BannerPosition {
    TopCentre = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCentre = 3,
    BottomLeft = 4,
    BottomRight = 5,
    MiddleCentre = 6,
    MiddleLeft = 7,
    MiddleRight = 8,
    Undefined = 9,
};

// How the next advertisements end. Auto: completed when nobody can close them (headless), the
// player's choice in a window.
enum class AdOutcome { Auto, Complete, Close, Fail };

constexpr auto EnumEntries(AdOutcome) {
    return std::array{EnumEntry{"auto", 0}, EnumEntry{"complete", 1}, EnumEntry{"close", 2},
                      EnumEntry{"fail", 3}};
}

// "auto", "complete", "close" or "fail".
std::optional<AdOutcome> ParseAdOutcome(std::string_view name);
std::string_view AdKindName(AdKind kind);

struct AdError {
    int code = 0;
    std::string message;
    // The human-readable text of the error.
    const std::string& Message() const { return message; }
};

struct AdSettings {
    double loadDelay = 0.5;       // asking for an advertisement to its loaded or failed event
    double retryDelay = 5;        // after a failed load, before the next try
    int failEveryNthLoad = 0;     // fill failure: 0 never, 1 always, n every n-th load
    double headlessDuration = 1;  // how long an advertisement stays up with no player to close it
    double countdown = 5;         // in a window: before the close button shows
};

}  // namespace engine
