#pragma once
// Holds on game time: the one owner of a pause. Whatever stops time (a panel over the night,
// an advertisement over the game) takes a hold and releases it; time stands still while any
// hold is taken, so closing one of two pausing panels does not restart time under the other.
//
// Rules:
// - Pause holds own the time scale: taking one sets it to 0, releasing the last one sets it back
//   to 1, and releasing any other leaves it alone. Time::SetScale (and the console's
//   `set Time.scale`) writes the scale directly and takes no hold: a developer's override that
//   lasts until a pause hold is next taken or the last one released. Reading the scale reads
//   that one number, so with a single panel up the console sees what it always saw.
// - Cover holds stop both clocks, scaled and unscaled, for the rest of every frame that ends its
//   input stage with one taken: what covers the game comes and goes during input (the ad
//   stand-in steps there on the real time), so the frame in which the last one is released
//   runs on as usual. They leave the scale alone.
// - A hold belongs to the world it was taken in and is released when it is destroyed; a hold
//   that outlives its world does nothing. Taking a taken hold, or releasing a free one, does
//   nothing. Move-only. Everything runs on the main thread.

#include <cstdint>
#include <memory>

namespace engine {

class World;

enum class TimeHoldKind : uint8_t {
    Pause,  // game time: animations, delays, timers (sounds play on, on unscaled time)
    Cover,  // both clocks: the game is hidden behind something
};

namespace detail {
// Owned by the world; holds reach it through a weak pointer.
struct TimeHolds {
    World* world = nullptr;
    int pause = 0;
    int cover = 0;
};
}  // namespace detail

class TimeHold {
public:
    explicit TimeHold(TimeHoldKind kind = TimeHoldKind::Pause) : _kind(kind) {}
    ~TimeHold() { Release(); }
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;
    TimeHold(TimeHold&& other) noexcept : _kind(other._kind), _holds(std::move(other._holds)) {
        other._holds.reset();
    }
    TimeHold& operator=(TimeHold&& other) noexcept;

    // In the current world. A hold taken in another world is released there first.
    void Take();
    void Take(World& world);
    void Release();
    bool IsTaken() const { return !_holds.expired(); }
    TimeHoldKind Kind() const { return _kind; }

private:
    TimeHoldKind _kind;
    std::weak_ptr<detail::TimeHolds> _holds;
};

}  // namespace engine
