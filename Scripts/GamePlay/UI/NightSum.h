#pragma once
// The lines of a finished night's money, shared by the end-of-night and the win panels, written so
// that they add up on screen: made + event - bullies = earned.

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Statistics.h"

struct NightSumLabels {
    engine::Text* Made = nullptr;
    // Its line is shown only when the night's event moved money.
    engine::Text* Event = nullptr;
    engine::Object* EventLine = nullptr;
    engine::Text* BulliesTook = nullptr;
    engine::Text* Earned = nullptr;
};

// The night's money apart from its event's and before the bullies.
int NightMade(const Statistics& statistics);
// A change of money as the panels write it: "+15", "-10", "0".
std::string SignedMoney(int amount);
void WriteNightSum(const NightSumLabels& labels, const Statistics& statistics);
