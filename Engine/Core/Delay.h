#pragma once
// Delayed actions: one call, once, after a number of seconds of scaled game time. A delay
// ends without running when the scene object of the component that started it is switched
// off or destroyed (switching only the component off does not end it), when that component
// itself is destroyed, or when it is cancelled through its handle.

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/Ref.h"

namespace engine {

class Component;
class Object;

class DelayHandle {
public:
    DelayHandle() = default;
    bool IsNull() const { return _generation == 0; }

private:
    friend class DelayQueue;
    DelayHandle(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

class DelayQueue {
public:
    DelayHandle Start(Component& starter, double seconds, std::function<void()> action);
    // Harmless on a handle that already ran, ended or was cancelled.
    void Cancel(DelayHandle& handle);
    bool IsPending(const DelayHandle& handle) const;
    // Runs the delays that are due after `delta` more seconds.
    void Step(double delta);
    size_t PendingCount() const;
    void Clear();

private:
    struct Entry {
        std::function<void()> action;
        Ref<Object> object;
        Ref<Component> starter;
        uint32_t objectDeactivations = 0;
        double remaining = 0;
        uint32_t generation = 1;
        bool used = false;
        bool armed = false;  // false until the first step after it was started
    };
    bool StillValid(const Entry& e) const;
    void Free(uint32_t index);

    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
};

// Starts a delay on the current world.
DelayHandle Delay(Component& starter, double seconds, std::function<void()> action);
void CancelDelay(DelayHandle& handle);

}  // namespace engine
