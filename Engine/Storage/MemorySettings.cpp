/*
 * Flushing only copies the values within memory, counts the call and always succeeds.
 */
#include "Engine/Storage/MemorySettings.h"

namespace engine {

Status MemorySettings::Flush() {
    _flushed = Values();
    ++_flushCount;
    MarkClean();
    return {};
}

}  // namespace engine
