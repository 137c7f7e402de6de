#pragma once
// A handle to one animation (or sequence) of the current world's animation system. It is
// generation-checked: once the animation has completed or was stopped, or when it belongs to
// another world, every call is harmless and IsRunning() is false. The settings return the
// handle so that they chain right after the animation is started:
//
//     engine::Tweens().To(label, alpha, 1.f, 0.3f).SetEase(engine::Ease::InOutSine).OnComplete(...);

#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenAction.h"

namespace engine {

struct Curve;

class TweenHandle {
public:
    TweenHandle() = default;
    bool IsNull() const { return _serial == 0; }
    // Waiting for its delay or running; false once it completed or was stopped.
    bool IsRunning() const;

    TweenHandle& SetEase(Ease ease);
    // Eases by an authored curve (copied); a curve without keys leaves the named easing.
    TweenHandle& SetCurve(const Curve& curve);
    // Seconds of scaled time before it starts; inside a sequence, set it before adding.
    TweenHandle& SetDelay(float seconds);
    // Runs once, in the animation system's step, after the end value was written.
    TweenHandle& OnComplete(TweenAction action);
    // Starts from this value instead of the target's value at the start. Only before the first
    // step, and only for the kind's own value type.
    TweenHandle& From(float value);
    TweenHandle& From(int value);
    TweenHandle& From(Vec2 value);
    TweenHandle& From(Vec3 value);
    TweenHandle& From(Color value);
    // Stops it without completing (no call-back runs) and empties the handle.
    void Kill();

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenSystem;
    TweenHandle(uint32_t index, uint64_t serial) : _index(index), _serial(serial) {}
    uint32_t _index = 0;
    uint64_t _serial = 0;  // unique in the process: handles of other worlds never match
};

}  // namespace engine
