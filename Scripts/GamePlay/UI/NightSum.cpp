/*
 * Works out a finished night's money and writes it into whichever labels the caller supplied, with
 * saturating arithmetic so that extreme sums stop at the limit instead of wrapping.
 */
#include "Scripts/GamePlay/UI/NightSum.h"

#include "Engine/Core/Math.h"

namespace {

void WriteSumLine(engine::Text* label, const std::string& value) {
    if (label) label->Value = value;
}

}  // namespace

// Start 100, end 130, event 15 and bullies 10 give 30 + 10 - 15 = 25 made; on screen 25 + 15 - 10
// = 30 earned.
int NightMade(const Statistics& statistics) {
    const int earned = engine::SaturatingSub(statistics.EndMoney, statistics.StartMoney);
    return engine::SaturatingSub(engine::SaturatingAdd(earned, statistics.BulliesTook),
                                 statistics.EventMoney);
}

std::string SignedMoney(int amount) {
    return amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount);
}

void WriteNightSum(const NightSumLabels& labels, const Statistics& statistics) {
    WriteSumLine(labels.Made, std::to_string(NightMade(statistics)));
    WriteSumLine(labels.Event, SignedMoney(statistics.EventMoney));
    if (labels.EventLine) labels.EventLine->SetActive(statistics.EventMoney != 0);
    // Written as a cost.
    const int took = statistics.BulliesTook;
    WriteSumLine(labels.BulliesTook, took > 0 ? "-" + std::to_string(took) : "0");
    WriteSumLine(labels.Earned,
                 std::to_string(engine::SaturatingSub(statistics.EndMoney, statistics.StartMoney)));
}
