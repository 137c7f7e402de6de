#pragma once
// The one settings store of the run, for the game's save store and the console. Until the
// application picks one (the file store of the data folder), it is a built-in memory store.

#include "Engine/Storage/Settings.h"

namespace engine {

class StoredSettings {
public:
    static Settings& Get();
    // null: back to the built-in memory store. The caller keeps ownership.
    static void Use(Settings* settings);
};

}  // namespace engine
