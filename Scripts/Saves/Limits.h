#pragma once
// How large the numbers of a run may grow. A stored text or a console line may hold any int;
// the game reads each into its range and its arithmetic stays there, so money never wraps
// negative and a stock never asks for millions of pictures. docs/decisions.md lists the same.

#include <algorithm>

#include "Engine/Core/Math.h"

namespace limits {

// The wallet, either way: a run earns a few hundred a night.
inline constexpr int kMaxMoney = 1'000'000'000;
// Treats of one kind, and scanner charges: a night uses a handful.
inline constexpr int kMaxStock = 999;
inline constexpr int kMaxScannerValue = 999;
// Treat pictures on the plate at once; a larger stock is counted, not drawn.
inline constexpr int kMaxTreatPictures = 24;

constexpr int Money(int value) {
    return std::clamp(value, -kMaxMoney, kMaxMoney);
}
constexpr int Stock(int value) {
    return std::clamp(value, 0, kMaxStock);
}
constexpr int ScannerValue(int value) {
    return std::clamp(value, 0, kMaxScannerValue);
}

}  // namespace limits
