#pragma once
// Notifications: an ordered list of handlers. Subscribing appends; unsubscribing removes the
// last equal handler (same target, same operation); raising calls them in order.
//
// A raise calls the handlers that were there when it began, minus those removed meanwhile:
// a handler may subscribe or unsubscribe anything during a raise. A handler whose target
// component or object is gone is skipped and dropped. Code that is not a component connects
// a function and keeps the move-only Connection, which unsubscribes when it ends.
//
// An Action is a notification without arguments; raising an empty one does nothing.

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

private:
    std::weak_ptr<void> _owner;
    std::function<void()> _disconnect;
};

template <class... Args>
class Notification {
public:
    Notification() = default;
    // Handlers belong to one notification: a copy starts empty.
    Notification(const Notification&) {}
    Notification& operator=(const Notification&) { return *this; }
    Notification(Notification&&) noexcept = default;
    Notification& operator=(Notification&&) noexcept = default;

    template <class T>
    requires std::is_base_of_v<Live, T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Handler h;
        h.target = Ref<Live>(static_cast<Live*>(target));
        h.hasTarget = true;
        h.key = KeyOf(method);
        h.call = [target, method](Args... args) { (target->*method)(args...); };
        Add(std::move(h));
    }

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

    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        Handler h;
        h.call = std::move(fn);
        uint64_t id = Add(std::move(h));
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

    void Raise(Args... args) {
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

    size_t HandlerCount() const {
        if (!_impl) return 0;
        size_t n = 0;
        for (const auto& h : _impl->handlers)
            if (!h.removed && (!h.hasTarget || h.target)) ++n;
        return n;
    }
    bool Empty() const { return HandlerCount() == 0; }
    void Clear() {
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

    std::shared_ptr<Impl> _impl;
};

using Action = Notification<>;
// A one-off call-back that may be absent; an absent one is not called.
using Callback = std::function<void()>;
inline void Invoke(const Callback& callback) {
    if (callback) callback();
}

}  // namespace engine
