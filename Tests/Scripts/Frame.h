#pragma once
// What every game test shares: the fixed frame the headless game runs on, and the shipped content.

#include <filesystem>

inline constexpr double kStep = 1.0 / 60.0;
inline const std::filesystem::path kContent = std::filesystem::path(GUESTLIST_SOURCE_DIR) / "Content";
