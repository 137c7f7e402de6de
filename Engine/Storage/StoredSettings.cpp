/*
 * Hands out the chosen store, or a memory store that is created on first use and keeps its
 * contents across switches.
 */
#include "Engine/Storage/StoredSettings.h"

#include "Engine/Storage/MemorySettings.h"

namespace engine {

namespace {
Settings* g_settings = nullptr;
MemorySettings& BuiltIn() {
    static MemorySettings memory;
    return memory;
}
}  // namespace

Settings& StoredSettings::Get() {
    return g_settings ? *g_settings : BuiltIn();
}

void StoredSettings::Use(Settings* settings) {
    g_settings = settings;
}

}  // namespace engine
