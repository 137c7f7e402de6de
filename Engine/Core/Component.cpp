/*
 * Switches a component on or off, involving the world only when the value changes and the object
 * is attached.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/World.h"

namespace engine {

World& Component::GetWorld() const {
    return _object->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_object && _object->_attached) _object->_world->SyncComponent(this);
}

}  // namespace engine
