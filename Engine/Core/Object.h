#pragma once
// A scene object: a name, its own on/off switch, a parent and ordered children (the order is
// the draw order) and components. The scene tree owns objects and their components: a parent
// owns its children, the world owns the roots. Everyone else holds Ref<Object>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {

class World;
struct ComponentType;

class Object final : public Live {
public:
    ~Object() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInTree() const { return _activeInTree; }
    void SetActive(bool active);

    Object* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Object* Child(size_t index) const { return _children[index].get(); }
    Object* FindChild(std::string_view name) const;
    // Moves this object under `parent` (nullptr: a root of the scene) at `index` (-1: last).
    // Its world transform is not kept; UI elements keep their authored anchoring.
    void SetParent(Object* parent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // "/Root/Child/Grandchild"
    std::string Path() const;
    World& GetWorld() const { return *_world; }

    // Keeps this object's whole tree alive across scene loads (it is moved to the roots first).
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const;

    Component* AddComponent(const ComponentType& type);
    template <class T>
    T* AddComponent();
    // The first live component that is a T (derived types count).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t index) const { return _components[index].get(); }

private:
    friend class World;
    friend class Component;
    friend class SceneBuilder;
    friend class DelayQueue;
    Object(World& world, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* _world;
    std::string _name;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInTree = false;
    bool _kept = false;
    bool _pendingDestroy = false;
    bool _attached = false;       // part of the world's tree (not a template being built)
    uint32_t _deactivations = 0;  // bumps each time it leaves the active tree (ends delays)
};

}  // namespace engine

#include "Engine/Core/Registry.h"

namespace engine {

template <class T>
T* Object::AddComponent() {
    return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : _components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!IsAlive() || (!includeInactive && !_activeInTree && _attached)) return;
    for (const auto& c : _components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) return;
            }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

}  // namespace engine
