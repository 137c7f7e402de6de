#pragma once
// The two treats. The stored progress names a treat by these names, never by number.

#include <array>
#include <string>

#include "Engine/Core/Reflection.h"

enum class TreatType { Candy = 0, Cake = 1 };

constexpr auto EnumEntries(TreatType) {
    return std::array{engine::EnumEntry{"Candy", 0}, engine::EnumEntry{"Cake", 1}};
}

constexpr int TreatTypeCount = static_cast<int>(EnumEntries(TreatType{}).size());

inline std::string TreatTypeName(TreatType type) {
    for (const auto& e : EnumEntries(type))
        if (e.value == static_cast<int>(type)) return e.name;
    return std::to_string(static_cast<int>(type));
}
