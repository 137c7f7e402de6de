/*
 * Keeps delayed actions in reusable slots, each with a generation that its handle must match.
 * Start fills a slot, Step counts it down and runs its action, and Free retires it by raising the
 * generation, so old handles stop matching.
 */
#include "Engine/Core/Delay.h"

#include "Engine/Core/World.h"

namespace engine {

DelayHandle DelayQueue::Start(Component& starter, double seconds, std::function<void()> action) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& e = _entries[index];
    e.action = std::move(action);
    e.object = Ref<Object>(&starter.GetObject());
    e.starter = Ref<Component>(&starter);
    // StillValid compares this count later, so a deactivation ends the delay even if the object is
    // active again by then.
    e.objectDeactivations = starter.GetObject()._deactivations;
    e.remaining = seconds;
    e.used = true;
    e.armed = false;
    return DelayHandle(index, e.generation);
}

bool DelayQueue::IsPending(const DelayHandle& h) const {
    return !h.IsNull() && h._index < _entries.size() && _entries[h._index].used &&
           _entries[h._index].generation == h._generation;
}

void DelayQueue::Cancel(DelayHandle& h) {
    if (IsPending(h)) Free(h._index);
    h = DelayHandle();
}

void DelayQueue::Free(uint32_t index) {
    Entry& e = _entries[index];
    e.used = false;
    e.action = nullptr;
    // Zero is skipped when the counter wraps.
    if (++e.generation == 0) e.generation = 1;
    _free.push_back(index);
}

bool DelayQueue::StillValid(const Entry& e) const {
    Object* o = e.object.Get();
    return o && e.starter && o->ActiveInTree() && o->_deactivations == e.objectDeactivations;
}

void DelayQueue::Step(double delta) {
    // Delays started during this step are armed and counted from the next one.
    const size_t count = _entries.size();
    for (uint32_t i = 0; i < count; ++i) {
        Entry& e = _entries[i];
        if (!e.used) continue;
        if (!StillValid(e)) {
            Free(i);
            continue;
        }
        if (!e.armed) {
            // The first step to meet a delay only arms it: 1 second at steps of 0.25 runs on the
            // fifth step, and a zero delay on the first.
            e.armed = true;
        } else {
            e.remaining -= delta;
        }
        // A tiny tolerance so that N frames of 1/N second add up to one second.
        if (e.remaining <= 1e-9) {
            // Moved out and the slot freed before the call, because the action may start delays
            // that reuse this slot or grow _entries, which would leave e dangling.
            std::function<void()> action = std::move(_entries[i].action);
            Free(i);
            if (action) action();
        }
    }
}

size_t DelayQueue::PendingCount() const {
    size_t n = 0;
    for (const auto& e : _entries)
        n += e.used;
    return n;
}

void DelayQueue::Clear() {
    // Drops the actions without running them.
    for (uint32_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].used) Free(i);
}

DelayHandle Delay(Component& starter, double seconds, std::function<void()> action) {
    return World::Current()->Delays().Start(starter, seconds, std::move(action));
}

void CancelDelay(DelayHandle& handle) {
    if (World* w = World::Current()) w->Delays().Cancel(handle);
}

}  // namespace engine
