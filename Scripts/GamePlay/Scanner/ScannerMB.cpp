#include "Scripts/GamePlay/Scanner/ScannerMB.h"

// FIXME: scaffolding; the scanner is being written.
void ScannerMB::OnCreate() {}
void ScannerMB::SetValue(int value) {
    _value = value;
}
void ScannerMB::Refresh() {}
void ScannerMB::TryScan() {}
