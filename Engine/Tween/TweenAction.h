#pragma once
// A completion call-back held inside the animation storage: a move-only callable kept in a
// fixed buffer, so starting an animation with a call-back never allocates. A lambda that
// captures more than the buffer holds does not compile; capture a pointer or a Ref instead.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class TweenAction {
public:
    static constexpr size_t kCapacity = 48;

    TweenAction() = default;
    TweenAction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TweenAction> && std::is_invocable_v<std::decay_t<F>&>)
        TweenAction(F&& f) {
        using D = std::decay_t<F>;
        static_assert(sizeof(D) <= kCapacity, "the call-back captures too much: capture a pointer or a Ref");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        static_assert(std::is_nothrow_move_constructible_v<D>);
        // An empty std::function or a null function pointer is no call-back at all.
        if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::function<void()>>)
            if (!f) return;
        new (_buffer) D(std::forward<F>(f));
        _ops = &kOps<D>;
    }
    TweenAction(TweenAction&& other) noexcept { MoveFrom(other); }
    TweenAction& operator=(TweenAction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    TweenAction(const TweenAction&) = delete;
    TweenAction& operator=(const TweenAction&) = delete;
    ~TweenAction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() {
        if (_ops) _ops->call(_buffer);
    }
    void Reset() {
        if (_ops) _ops->destroy(_buffer);
        _ops = nullptr;
    }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr Ops kOps = {
        [](void* p) { (*static_cast<D*>(p))(); },
        [](void* dst, void* src) { new (dst) D(std::move(*static_cast<D*>(src))); },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };

    void MoveFrom(TweenAction& other) {
        if (!other._ops) return;
        other._ops->move(_buffer, other._buffer);
        _ops = other._ops;
        other.Reset();
    }

    alignas(std::max_align_t) unsigned char _buffer[kCapacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
