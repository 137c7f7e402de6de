#pragma once
// The animation system of one world: it owns every running value animation and sequence and
// steps them at FrameStage::Animation on scaled time (time scale 0 freezes them all).
//
// Sections: getting the system; starting animations of each kind; building sequences;
// stopping; the storage.
//
// Rules:
// - Each animation has a target (the component or scene object it animates, or the one it was
//   started for). Before every write the target is checked: once it is destroyed (or waiting
//   for its end-of-frame destruction) the animation stops without completing.
// - Kill, KillTarget, KillTree, KillScene and KillAll stop without completing: values stay where they are and
// no
//   call-back runs, including call-backs of animations that completed earlier in the same step
//   and have not run yet.
// - An animation started during a frame takes its start value at its first step and counts time
//   from the step after; started from a call-back, it counts from the next step. Duration 0
//   completes on its first step with the end value; a step longer than what is left lands
//   exactly on the end value and completes once.
// - In one step every animation writes its value in the order the animations were started;
//   then the completion call-backs run in that order (inside a sequence: in timeline order, its
//   own call-back last). A call-back may start and stop animations, its own target's too.
// - Storage is reused: after a warm-up, starting, running and finishing animations does not
//   allocate (a text longer than any before, or a curve with more keys, grows its buffer once).

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Curve.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenAccess.h"
#include "Engine/Tween/TweenAction.h"
#include "Engine/Tween/TweenHandle.h"

namespace engine {

// How a rotation shake spreads its random turns: drawn (Random) or evenly spread (Harmonic).
enum class ShakeMode : uint8_t { Random, Harmonic };
constexpr auto EnumEntries(ShakeMode) {
    return std::array{EnumEntry{"Random", 0}, EnumEntry{"Harmonic", 1}};
}

struct ShakeSettings {
    float duration = 1;
    Vec3 strength{0, 0, 90};  // largest turn about each axis, degrees
    int vibrato = 10;         // how many times it swings over the whole duration
    float randomness = 90;    // 0..180 degrees of scatter of each swing's direction
    bool fadeOut = true;      // swings shrink towards the end
    ShakeMode mode = ShakeMode::Random;
};

class TweenSystem final : public FrameSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    // ---- getting the system ----
    // The system of `world`, made (and adopted by the world) on first use.
    static TweenSystem& Of(World& world);
    // The system of the current world; there must be one world.
    static TweenSystem& Current();
    // The current world's system if it has one (never makes one).
    static TweenSystem* FindCurrent();

    void Step(World& world) override;
    // One step of `delta` scaled seconds, what Step(world) does with the frame's delta.
    void Advance(double delta);

    // ---- starting animations (each from the target's current value unless From() is set) ----
    TweenHandle To(Live& target, const TweenAccess<float>& access, float end, float duration);
    TweenHandle To(Live& target, const TweenAccess<Vec2>& access, Vec2 end, float duration);
    TweenHandle To(Live& target, const TweenAccess<Vec3>& access, Vec3 end, float duration);
    TweenHandle To(Live& target, const TweenAccess<Color>& access, Color end, float duration);
    // An opacity: the end and every value written are kept within 0..1.
    TweenHandle Fade(Live& target, const TweenAccess<float>& access, float end, float duration);
    // Whole numbers, rounded to the nearest; the last one written is `end` exactly.
    TweenHandle Count(Live& target, const TweenAccess<int>& access, int end, float duration);
    // Types `text` from empty, letter by letter; rich-text tags appear whole (RichText.h). The
    // text is written only when one more letter shows.
    TweenHandle Type(Live& target, const TextAccess& access, std::string_view text, float duration);
    // Moves to `end` in `hops` hops of `height` added along +y; the last value is `end` exactly.
    TweenHandle Jump(Live& target, const TweenAccess<Vec2>& access, Vec2 end, float height, int hops,
                     float duration);
    TweenHandle Jump(Live& target, const TweenAccess<Vec3>& access, Vec3 end, float height, int hops,
                     float duration);
    // Euler angles in degrees, each turning the shortest way; the last value is `end` exactly.
    TweenHandle Rotate(Live& target, const TweenAccess<Vec3>& access, Vec3 end, float duration);
    // Swings the angles about their start and ends back on the start angles exactly.
    TweenHandle Shake(Live& target, const TweenAccess<Vec3>& access, const ShakeSettings& settings);
    // Only a call-back, `seconds` from now.
    TweenHandle Call(Live& target, float seconds, TweenAction action);

    // ---- sequences ----
    // An empty sequence: add animations before its first step (later additions are ignored).
    // Its duration is the end of its last item; its call-back runs after its items'.
    TweenHandle Sequence(Live& target);
    // After the end of what is there (plus the item's delay).
    void Append(TweenHandle sequence, TweenHandle item);
    // At `time` seconds into the sequence; items at equal times run in the order added.
    void Insert(TweenHandle sequence, float time, TweenHandle item);
    void AppendInterval(TweenHandle sequence, float seconds);
    void AppendCallback(TweenHandle sequence, TweenAction action);
    void InsertCallback(TweenHandle sequence, float time, TweenAction action);
    // Seconds from start to end (a sequence: the end of its last item); 0 for a stale handle.
    float Duration(TweenHandle handle) const;

    // ---- stopping, all without completing ----
    void Kill(TweenHandle& handle);
    // Every animation whose target is `target`, sequences set on it, and its items inside other
    // sequences (those sequences go on). Returns how many stopped.
    size_t KillTarget(const Live& target);
    // KillTarget for `root`, its components and everything below them: the animations of a tree
    // that goes away or is done with, and nobody else's. Works on a tree already destroyed but
    // not yet freed (from its destruction hooks).
    size_t KillTree(const Object& root);
    // KillTree for every root of the loaded scene: all but what is kept across loads (and what
    // animates something already freed, which would stop by itself at the next step).
    size_t KillScene();
    // Every animation in the world, kept objects' included.
    size_t KillAll();

    bool IsRunning(const TweenHandle& handle) const;
    // Animations and sequences waiting or running (items inside sequences included).
    size_t RunningCount() const;
    size_t RunningCount(const Live& target) const;

private:
    friend class TweenHandle;
    enum class Kind : uint8_t {
        Float,
        Vec2,
        Vec3,
        Color,
        Int,
        Text,
        Jump2,
        Jump3,
        Rotate,
        Shake,
        Call,
        Sequence
    };
    enum class State : uint8_t { Free, Running, Done };
    enum Flag : uint8_t {
        kArmed = 1,     // counts time from the next step
        kStepped = 2,   // had its first step (settings that shape its timing are fixed)
        kStarted = 4,   // took its start value
        kHasFrom = 8,   // the start value was given
        kCurve = 16,    // eased by its copied curve
        kClamp01 = 32,  // an opacity
        kFast = 64,     // a started, running number with a named easing: the step's short path
        kLane = 128,    // a fast number of a plain data member, stepped from the packed lane
    };

    // What every step reads: one cache line per animation.
    struct Slot {
        uint64_t serial = 0;
        uint32_t targetIndex = 0, targetGeneration = 0;
        void (*setter)() = nullptr;  // the accessor's setter, its type erased
        double elapsed = 0;
        float duration = 0;
        float inverseDuration = 0;
        Kind kind = Kind::Float;
        Ease ease = Ease::OutQuad;
        State state = State::Free;
        uint8_t flags = 0;
        uint32_t parent = 0;  // the sequence's slot + 1 while inside one
        union {
            float f[4];  // Float: from, to; Vec2 and Jump2: from.xy, to.xy
            int32_t i[4];
        } v{};
    };
    struct Item {
        uint32_t index;
        uint64_t serial;
        float start;
    };
    // What only some kinds read.
    struct Extra {
        TweenAction onComplete;
        const void* access = nullptr;  // the TweenAccess<T> of the kind
        float delay = 0;
        std::vector<Keyframe> curve;
        std::string text;
        size_t letters = 0, shown = 0;
        float from[4] = {}, to[4] = {};  // Vec3, Color, Jump3, Rotate, Shake
        float height = 0;
        int hops = 0;
        ShakeSettings shake;
        uint32_t seed = 0;
        std::vector<Item> items;  // Sequence, in start order
        uint32_t lane = 0;        // kLane: its place in the lane
    };
    struct Entry {
        uint32_t index;
        uint64_t serial;
    };
    // A fast number of a plain data member, packed: the lane is stepped without looking at the
    // slots, and an animation leaves it for the general path near its end or once its target is
    // gone. Kept in start order, and stepped merged with the start order of the rest.
    struct Lane {
        double elapsed;
        uint64_t serial;
        float from, to, inverseDuration;
        uint32_t targetIndex, targetGeneration;
        uint32_t slot;  // kNoSlot once it left
        float* place;
        Ease ease;
    };
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    template <class T>
    TweenHandle Make(Live& target, Kind kind, const TweenAccess<T>& access, float duration);
    TweenHandle Make(Live& target, Kind kind, const void* access, float duration);
    Slot* Resolve(const TweenHandle& handle);
    const Slot* Resolve(const TweenHandle& handle) const;
    bool TargetAlive(const Slot& s) const;
    Live* TargetOf(const Slot& s) const;
    // The target's scene object while its memory lasts, even once destroyed; null after.
    const Object* ObjectOf(const Slot& s) const;
    template <class Match>
    size_t KillWhere(Match match);
    void Free(uint32_t index);
    void FreeTree(uint32_t index);
    // Plays slot `index` at `elapsed` seconds since its start; true when it reached its end.
    bool Play(uint32_t index, double elapsed);
    void Begin(uint32_t index, Live& target);
    void Write(uint32_t index, Live& target, float eased, bool end);
    bool PlaySequence(uint32_t index, double elapsed);
    void StepOne(uint32_t index, double delta);
    void Join(uint32_t index, Live& target);
    // Out of the lane, its time copied back to its slot.
    void Leave(uint32_t index);
    void Rejoin();
    // Drops freed entries from the start order, puts back what left the lane, packs the lane.
    void Tidy();
    // Out of the lane for good (its easing became a curve).
    void Evict(uint32_t index);
    void CompactLane();
    void AddItem(TweenHandle sequence, float time, bool append, TweenHandle item);
    float Eased(uint32_t index, float t) const;

    World& _world;
    std::vector<Slot> _slots;
    std::vector<Extra> _extras;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _order;     // top-level animations in start order
    std::vector<Entry> _done;         // completed this step, call-backs pending
    std::vector<uint32_t> _released;  // freed, back to _free once out of _order
    std::vector<Lane> _lane;
    std::vector<Entry> _rejoin;  // out of the lane: back into _order after the step
    std::vector<uint32_t> _merged;
    uint64_t _laneLast = 0;  // the latest start joined
    bool _laneDirty = false, _laneUnsorted = false;
    std::string _typed;  // the text being written
    bool _orderDirty = false;
    bool _stepping = false;

    static TweenSystem* s_cached;
};

// The current world's animation system.
inline TweenSystem& Tweens() {
    return TweenSystem::Current();
}

}  // namespace engine
