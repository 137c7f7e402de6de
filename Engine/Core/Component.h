#pragma once
// A component is a behaviour attached to a scene object. The engine calls its hooks:
//
//   OnCreate      once, the first time its object is active in the tree (scene load, copy or
//                 first activation), even while the component itself is switched off
//   OnActivate    when it becomes enabled with its object active in the tree
//   OnFirstFrame  once, right before its first OnFrame, only while enabled
//   OnFrame       every frame while enabled and active in the tree
//   OnDeactivate  when it stops being enabled and active, and before its destruction
//   OnDestroy     at its destruction, only if OnCreate ran
//
// A component listens to notifications with Listen(sink, &T::Method): the subscription ends
// with the component, so nothing needs undoing in OnDestroy (Notification.h).
//
// The object owns its components; others hold Ref<T>. A component type may declare
// `static constexpr int ExecutionOrder = -100;` to be created and activated ahead of the rest
// of its scene when the scene loads.

#include <cassert>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Notification.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Object;
class World;
struct ComponentType;

class Component : public Live {
public:
    Component() = default;
    ~Component() override = default;

    Object& GetObject() const { return *_object; }
    World& GetWorld() const;
    const ComponentType& Type() const { return *_type; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the tree, and not being destroyed.
    bool IsActiveAndEnabled() const { return _active; }

    template <class T>
    T* GetComponent() const;

protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}

    // Calls `method` on this component at every raise of `sink` until the component is destroyed
    // (from Destroy on it is skipped) or the notification goes first. Listening twice calls it
    // twice, as subscribing does.
    template <class T, class... Args>
    requires std::is_base_of_v<Component, T>
    void Listen(Sink<Args...>& sink, void (T::*method)(Args...)) {
        T* self = dynamic_cast<T*>(this);
        assert(self && "a component listens with its own methods");
        _listening.push_back(sink.Connect(self, method));
    }

private:
    friend class World;
    friend class Object;
    friend class SceneBuilder;

    Object* _object = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _created = false;  // OnCreate ran
    bool _active = false;   // OnActivate ran and OnDeactivate has not
    bool _started = false;  // OnFirstFrame ran
    bool _pendingDestroy = false;
    std::vector<Connection> _listening;  // ended with the component's memory
};

}  // namespace engine

#include "Engine/Core/RefValue.h"

namespace engine::detail {
template <class T>
void AddComponentProperties(Reflector<T>& r) {
    r.Property("enabled", &Component::Enabled, &Component::SetEnabled);
}
}  // namespace engine::detail
