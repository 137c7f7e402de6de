#pragma once
// Notifications: an ordered list of handlers. Subscribing appends; unsubscribing removes the
// last equal handler (same target, same operation); raising calls them in order.
//
// A raise calls the handlers that were there when it began, minus those removed meanwhile:
// a handler may subscribe or unsubscribe anything during a raise. A handler whose target
// component or object is gone is skipped and dropped.
//
// Two sides, as a signal and its sink:
// - Sink<Args...> is what a listener sees: it connects and disconnects, and cannot raise.
// - Notification<Args...> is a sink that anyone may raise (the platform's events, which the
//   window, the console and tests all raise). OwnedNotification<Owner, Args...> is a sink that
//   only its Owner raises or clears: use it for what one class announces about itself.
//
// Listening:
// - A component listens with Component::Listen(sink, &T::Method): the subscription ends with
//   the component. That is the usual way; nothing needs to be undone in OnDestroy.
// - Connect(target, &T::Method) and Connect(function) return a Connection: move-only, it
//   unsubscribes when it is destroyed, assigned over or disconnected. Keep one as a member
//   when a subscription must end earlier than its component (a step of a tutorial, while
//   switched on). A target-bound handler is also skipped once its target is gone.
// - Subscribe/Unsubscribe are the raw pair underneath; a Connection outlives neither side:
//   once the notification is gone, disconnecting does nothing.
//
// An Action is a notification without arguments; raising an empty one does nothing.
// Everything runs on the main thread.

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "Engine/Core/Ref.h"

namespace engine {

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> owner, std::function<void()> disconnect)
        : _owner(std::move(owner)), _disconnect(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept = default;
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _owner = std::move(o._owner);
            _disconnect = std::move(o._disconnect);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (_disconnect && !_owner.expired()) _disconnect();
        _disconnect = nullptr;
        _owner.reset();
    }
    // True while it holds a subscription to a notification that still exists.
    explicit operator bool() const { return _disconnect && !_owner.expired(); }

private:
    std::weak_ptr<void> _owner;
    std::function<void()> _disconnect;
};

template <class... Args>
class Sink {
public:
    Sink() = default;
    // Handlers belong to one notification: a copy starts empty.
    Sink(const Sink&) {}
    Sink& operator=(const Sink&) { return *this; }
    Sink(Sink&&) noexcept = default;
    Sink& operator=(Sink&&) noexcept = default;

    template <class T>
    requires std::is_base_of_v<Live, T>
    void Subscribe(T* target, void (T::*method)(Args...)) { Add(Bound(target, method)); }

    template <class T>
    requires std::is_base_of_v<Live, T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        if (!_impl) return;
        auto key = KeyOf(method);
        Ref<Live> ref(static_cast<Live*>(target));
        auto& hs = _impl->handlers;
        for (size_t i = hs.size(); i-- > 0;) {
            if (!hs[i].removed && hs[i].hasTarget && hs[i].target == ref && hs[i].key == key) {
                Remove(i);
                return;
            }
        }
    }

    // As Subscribe, ended by the returned connection (or by Unsubscribe of the same pair).
    template <class T>
    requires std::is_base_of_v<Live, T>
    [[nodiscard]] Connection Connect(T* target, void (T::*method)(Args...)) {
        return Scoped(Add(Bound(target, method)));
    }

    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        Handler h;
        h.call = std::move(fn);
        return Scoped(Add(std::move(h)));
    }

    size_t HandlerCount() const {
        if (!_impl) return 0;
        size_t n = 0;
        for (const auto& h : _impl->handlers)
            if (!h.removed && (!h.hasTarget || h.target)) ++n;
        return n;
    }
    bool Empty() const { return HandlerCount() == 0; }

protected:
    void RaiseAll(Args... args) {
        if (!_impl) return;
        std::shared_ptr<Impl> impl = _impl;  // survives the notification's owner going away mid-raise
        ++impl->depth;
        const size_t count = impl->handlers.size();
        for (size_t i = 0; i < count; ++i) {
            Handler& h = impl->handlers[i];
            if (h.removed) continue;
            if (h.hasTarget && !h.target) {
                h.removed = true;
                continue;
            }
            h.call(args...);
        }
        --impl->depth;
        impl->Compact();
    }

    void ClearAll() {
        if (!_impl) return;
        for (auto& h : _impl->handlers)
            h.removed = true;
        _impl->Compact();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    struct Handler {
        uint64_t id = 0;
        Ref<Live> target;
        bool hasTarget = false;
        bool removed = false;
        Key key{};
        std::function<void(Args...)> call;
    };
    struct Impl {
        // A deque: handlers appended during a raise never move the one being called.
        std::deque<Handler> handlers;
        uint64_t nextId = 1;
        int depth = 0;
        void Compact() {
            if (depth == 0) std::erase_if(handlers, [](const Handler& h) { return h.removed; });
        }
    };

    template <class T>
    static Handler Bound(T* target, void (T::*method)(Args...)) {
        Handler h;
        h.target = Ref<Live>(static_cast<Live*>(target));
        h.hasTarget = true;
        h.key = KeyOf(method);
        h.call = [target, method](Args... args) { (target->*method)(args...); };
        return h;
    }

    uint64_t Add(Handler h) {
        if (!_impl) _impl = std::make_shared<Impl>();
        h.id = _impl->nextId++;
        uint64_t id = h.id;
        _impl->handlers.push_back(std::move(h));
        return id;
    }
    void Remove(size_t i) {
        _impl->handlers[i].removed = true;
        _impl->Compact();
    }
    Connection Scoped(uint64_t id) {
        std::weak_ptr<Impl> weak = _impl;
        return Connection(_impl, [weak, id] {
            if (auto impl = weak.lock())
                for (size_t i = 0; i < impl->handlers.size(); ++i)
                    if (impl->handlers[i].id == id && !impl->handlers[i].removed) {
                        impl->handlers[i].removed = true;
                        impl->Compact();
                        return;
                    }
        });
    }

    std::shared_ptr<Impl> _impl;
};

// A sink that anyone may raise.
template <class... Args>
class Notification : public Sink<Args...> {
public:
    void Raise(Args... args) { this->RaiseAll(args...); }
    void Clear() { this->ClearAll(); }
};

// A sink that only Owner raises or clears; to everyone else it is only a sink.
template <class Owner, class... Args>
class OwnedNotification : public Sink<Args...> {
    friend Owner;
    void Raise(Args... args) { this->RaiseAll(args...); }
    void Clear() { this->ClearAll(); }
};

using Action = Notification<>;
// A one-off call-back that may be absent; an absent one is not called.
using Callback = std::function<void()>;
inline void Invoke(const Callback& callback) {
    if (callback) callback();
}

}  // namespace engine
