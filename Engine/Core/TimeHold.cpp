/*
 * Moves, takes and releases a hold through a weak pointer to the counts its world owns, so a hold
 * whose world has died finds nothing to release.
 */
#include "Engine/Core/TimeHold.h"

#include "Engine/Core/World.h"

namespace engine {

TimeHold& TimeHold::operator=(TimeHold&& other) noexcept {
    if (this != &other) {
        // The old hold goes back while _kind still names its count.
        Release();
        _kind = other._kind;
        _holds = std::move(other._holds);
        other._holds.reset();
    }
    return *this;
}

void TimeHold::Take() {
    if (World* world = World::Current()) Take(*world);
}

void TimeHold::Take(World& world) {
    if (auto held = _holds.lock()) {
        if (held->world == &world) return;
        Release();
    }
    _holds = world.TakeHold(_kind);
}

void TimeHold::Release() {
    if (auto held = _holds.lock()) held->world->ReleaseHold(_kind);
    _holds.reset();
}

}  // namespace engine
