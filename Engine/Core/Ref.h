#pragma once
// Weak, generation-checked handles. Scene objects and components are owned by the scene tree;
// everything else refers to them through Ref<T>. A Ref to something destroyed (or waiting for
// its end-of-frame destruction) reads as empty, never as a dangling pointer.
//
// Handles are process-wide: slots are reused, generations never repeat, and everything runs
// on the main thread.

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Live;

namespace detail {
struct HandleSlot {
    Live* target = nullptr;
    uint32_t generation = 1;
    bool live = false;
};
std::vector<HandleSlot>& HandleSlots();
}  // namespace detail

// Base of everything a Ref can point at: scene objects and components.
class Live {
public:
    Live();
    virtual ~Live();
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;

    // False from the moment destruction was asked for.
    bool IsAlive() const { return detail::HandleSlots()[_index].live; }
    uint32_t HandleIndex() const { return _index; }
    uint32_t HandleGeneration() const { return detail::HandleSlots()[_index].generation; }

protected:
    // Makes every handle read as empty; the memory stays valid until the owner frees it.
    void MarkGone() { detail::HandleSlots()[_index].live = false; }

private:
    uint32_t _index;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _index = static_cast<const Live*>(target)->HandleIndex();
            _generation = static_cast<const Live*>(target)->HandleGeneration();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (_generation == 0) return nullptr;
        const auto& slot = detail::HandleSlots()[_index];
        if (slot.generation != _generation || !slot.live) return nullptr;
        return static_cast<T*>(slot.target);
    }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was never set (as opposed to pointing at something now gone).
    bool IsNull() const { return _generation == 0; }
    void Reset() { _index = 0, _generation = 0; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a._index == b._index && a._generation == b._generation;
    }

private:
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// A checked downcast of a handle: empty when the target is gone or not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
