/*
 * Changes an object's switch, its place in the tree and its components, and passes the
 * consequences to the world. A root has no _parent, so sibling order falls back on the world's
 * _roots list. Objects not yet attached skip the world's refresh and component sync; a new sibling
 * order, or a component added to an attached object, marks the update list dirty.
 */
#include "Engine/Core/Object.h"

#include <algorithm>
#include <cassert>

#include "Engine/Core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

Object::~Object() {
    // Components first: their destructors may still look at the object's children.
    _components.clear();
    _children.clear();
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_attached && IsAlive()) _world->Refresh(this);
}

Object* Object::FindChild(std::string_view name) const {
    for (const auto& c : _children)
        if (c->IsAlive() && c->_name == name) return c.get();
    return nullptr;
}

void Object::SetParent(Object* parent, int index) {
    if (!IsAlive() || (parent && !parent->IsAlive())) return;
    // Starts at `parent` itself, so making an object its own parent is caught too. With asserts
    // compiled out, the return leaves the tree as it was.
    for (Object* p = parent; p; p = p->_parent) {
        assert(p != this && "an object cannot become its own descendant");
        if (p == this) return;
    }
    if (parent == _parent) {
        if (index >= 0) SetSiblingIndex(index);
        return;
    }
    if (!_attached) {
        // A detached template being assembled: plain moves, no hooks.
        assert(!parent || !parent->_attached);
        return;
    }
    std::unique_ptr<Object> self = _world->Detach(this);
    _world->Attach(std::move(self), parent, index);
}

int Object::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _world->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _world->_roots;
    int from = SiblingIndex();
    if (from < 0) return;
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    // `to` counts places after this removal: in A B C D, moving A to 2 gives B C A D, and the
    // highest index lands at the end.
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    _world->_updateListDirty = true;
}

std::string Object::Path() const {
    std::string path;
    for (const Object* o = this; o; o = o->_parent)
        path.insert(0, "/" + o->_name);
    return path;
}

// IsKeptAcrossLoads reads the flag of the topmost object alone, so a child has to become a root
// before its own flag counts.
void Object::KeepAcrossLoads() {
    if (_parent) SetParent(nullptr);
    _kept = true;
}

bool Object::IsKeptAcrossLoads() const {
    const Object* root = this;
    while (root->_parent)
        root = root->_parent;
    return root->_kept;
}

Component* Object::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    c->_object = this;
    c->_type = &type;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    if (_attached) {
        _world->_updateListDirty = true;
        // A component added to an object that is no longer alive is marked gone before the sync
        // sees it.
        if (!IsAlive()) raw->MarkGone();
        _world->SyncComponent(raw);
    }
    return raw;
}

}  // namespace engine
