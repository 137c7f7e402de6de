/*
 * Treat records store the kind's name as text, so construction converts the enum here.
 */
#include "Scripts/Saves/Progress.h"

#include "Scripts/GamePlay/Treat/TreatType.h"

Treat::Treat(TreatType type, int value) : Type(TreatTypeName(type)), Value(value) {}

std::vector<Treat> Treat::Starting() {
    return {Treat(TreatType::Candy, 3), Treat(TreatType::Cake, 3)};
}
