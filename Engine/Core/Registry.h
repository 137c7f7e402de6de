#pragma once
// Component types by name, for scene files and the console. Registration is explicit: each
// module has a Register...Components() function that the game calls at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Reflection.h"

namespace engine {

class Component;

struct ComponentType {
    std::string name;
    int order = 0;  // earlier (negative) orders are created first when a scene loads
    std::function<std::unique_ptr<Component>()> create;
    const TypeInfo* (*info)() = nullptr;
    // The component as the address its TypeInfo's offsets and methods expect.
    void* (*self)(Component*) = nullptr;
    const TypeInfo& Info() const { return *info(); }
};

namespace detail {
template <class T>
concept HasExecutionOrder = requires {
    T::ExecutionOrder;
};
void AddToRegistry(ComponentType& type, std::string_view name);
}  // namespace detail

template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type = [] {
        ComponentType t;
        t.name = DemangledName(typeid(T));
        if constexpr (detail::HasExecutionOrder<T>) t.order = T::ExecutionOrder;
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        t.info = [] { return &TypeOf<T>(); };
        t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        return t;
    }();
    return type;
}

// Makes T known to scene files and the console under `name` (registering twice is harmless).
template <class T>
void RegisterComponent(std::string_view name) {
    detail::AddToRegistry(ComponentTypeOf<T>(), name);
}

const ComponentType* FindComponentType(std::string_view name);

}  // namespace engine
