#pragma once
// Settings kept in memory, for tests and for a run whose data folder cannot be used. A flush
// takes a snapshot, so a test can tell what was flushed from what was only set.

#include <cstddef>

#include "Engine/Storage/Settings.h"

namespace engine {

class MemorySettings final : public Settings {
public:
    Status Flush() override;

    const std::map<std::string, std::string, std::less<>>& Flushed() const { return _flushed; }
    size_t FlushCount() const { return _flushCount; }

private:
    std::map<std::string, std::string, std::less<>> _flushed;
    size_t _flushCount = 0;
};

}  // namespace engine
