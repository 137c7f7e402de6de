/*
 * Runs value animations from creation to completion. Each animation is an entry in _slots, with
 * its rarer data at the same index in _extras, and its ever-growing serial serves both as its
 * handle's check and as its place in the start order. Advance walks _order and _lane merged by
 * serial: lane entries are written in place, while others go through StepOne, which calls Play,
 * and Play calls Begin once for the start value and then Write. Finished animations wait in _done
 * until every value of the step is written, then are freed and their call-backs run. Getters,
 * setters and call-backs may start or stop animations and so move or free this storage, which is
 * why entries are looked up again by index and compared by serial after such calls.
 */
#include "Engine/Tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "Engine/Tween/RichText.h"

namespace engine {

namespace {
// Starts at 1 because serial 0 marks both a freed slot and a null handle. A larger serial means a
// later start, and the merge in Advance and the sort in Rejoin rely on that.
uint64_t g_nextSerial = 1;

// Whether `elapsed` seconds reached `mark`: N steps of 1/N second add up to one second, and a
// duration such as 0.1f, stored as a float, is reached after the steps that make up 0.1.
bool Reached(double elapsed, float mark) {
    // The slack is a fixed 1e-9 plus a share of the mark that is about two float rounding steps.
    // For 0.1f, stored as about 0.1000000015, a sum of 0.1 passes because 0.1 + 0.000000001 +
    // 0.000000024 is larger; a plain comparison would need one more step.
    return elapsed + 1e-9 + double(mark) * 2.4e-7 >= double(mark);
}

float WrapAngle(float degrees) {
    // fmod keeps the sign, so one correction is enough to land in (-180, 180]: 350 becomes -10,
    // -190 becomes 170, and -180 becomes 180.
    float d = std::fmod(degrees, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

uint32_t Mix(uint32_t x) {
    // Shifting with xor and multiplying by an odd number can both be undone, so different inputs
    // never collide, and neighbouring inputs give unrelated bits.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// The offset of swing `j` (1..vibrato; 0 and vibrato + 1 are rest) about `axis`, in degrees.
float SwingOffset(const ShakeSettings& s, uint32_t seed, int j, int axis) {
    const int n = std::max(1, s.vibrato);
    if (j <= 0 || j > n) return 0;
    const float strength = axis == 0 ? s.strength.x : axis == 1 ? s.strength.y : s.strength.z;
    // Fading goes down in equal parts and is not yet zero at the last swing: with 4 swings the
    // factors are 1, 0.75, 0.5 and 0.25, and the rest after them brings it to zero.
    const float amplitude = s.fadeOut ? float(n + 1 - j) / float(n) : 1.f;
    const float randomness = std::clamp(s.randomness, 0.f, 180.f);
    float spread;  // -1..1
    if (s.mode == ShakeMode::Harmonic) {
        // Steps of the golden ratio's fraction spread the swings evenly without the seed, so every
        // harmonic shake with the same settings moves alike. The third of a turn per axis keeps
        // the axes from moving together. For swing 1 on axis 0 the phase is 0.618 and the spread
        // 0.236.
        const float phase = float(j) * 0.618034f + float(axis) * 0.333333f;
        spread = 2 * (phase - std::floor(phase)) - 1;
    } else {
        // Swing times 3 plus axis gives each pair its own input, so a swing's value can be
        // computed again at any step without being stored. The upper 24 bits fit a float exactly,
        // which keeps the result below 1.
        spread = float(Mix(seed ^ Mix(uint32_t(j) * 3u + uint32_t(axis))) >> 8) / float(1 << 24) * 2 - 1;
    }
    constexpr float toRadians = 3.14159265358979f / 180;
    // Odd swings point one way and even ones the other. With a randomness of 0 the cosine is
    // exactly 1 or about -1, a plain back and forth; up to 90 degrees only the size varies, and
    // beyond that a swing may also change sides.
    const float direction = (j % 2 ? 0.f : 180.f) + spread * randomness;
    return strength * amplitude * std::cos(direction * toRadians);
}

float ShakeOffset(const ShakeSettings& s, uint32_t seed, float t, int axis) {
    const int n = std::max(1, s.vibrato);
    // The swings and the rest at either end make n + 1 stretches. With 4 swings, t = 0.5 gives u =
    // 2.5, halfway from swing 2 to swing 3. At t = 1 the index is held at n, so the fraction
    // becomes 1 and the result is the final rest, zero.
    const float u = std::clamp(t, 0.f, 1.f) * float(n + 1);
    const int k = std::min(int(u), n);
    const float f = u - float(k);
    // This blend has no slope at either end, so the motion slows to a halt at each swing instead
    // of turning sharply.
    const float smooth = f * f * (3 - 2 * f);
    return Lerp(SwingOffset(s, seed, k, axis), SwingOffset(s, seed, k + 1, axis), smooth);
}

template <class T>
const TweenAccess<T>& AccessAs(const void* access) {
    // The pointer carries no type, so T must be the value type that Make was given; the slot's
    // kind tells which one that is.
    return *static_cast<const TweenAccess<T>*>(access);
}

using AnySetter = void (*)();
template <class T>
AnySetter Erase(void (*set)(Live&, T)) {
    // A function pointer may be cast to another function type and back, but may only be called
    // through its real type. SetterAs must therefore name the same T that was erased here.
    return reinterpret_cast<AnySetter>(set);
}
template <class T>
auto SetterAs(AnySetter set) {
    return reinterpret_cast<void (*)(Live&, T)>(set);
}

Vec3 ToVec3(const float* f) {
    return {f[0], f[1], f[2]};
}
Color ToColor(const float* f) {
    return {f[0], f[1], f[2], f[3]};
}
void Store(float* f, Vec3 v) {
    f[0] = v.x, f[1] = v.y, f[2] = v.z;
}
void Store(float* f, Color c) {
    f[0] = c.r, f[1] = c.g, f[2] = c.b, f[3] = c.a;
}

}  // namespace

// The system last used through Of, shared by all worlds so that repeated calls skip the search.
// The destructor clears it, or the next lookup would read a destroyed system.
TweenSystem* TweenSystem::s_cached = nullptr;

TweenSystem::TweenSystem(World& world) : _world(world) {
    static_assert(sizeof(Slot) == 64, "what a step reads should stay one cache line");
}

TweenSystem::~TweenSystem() {
    if (s_cached == this) s_cached = nullptr;
}

TweenSystem& TweenSystem::Of(World& world) {
    // Compared by the world's address, so switching worlds only costs a search. A world without a
    // system gets one here, owned by the world and stepped at its animation stage.
    if (s_cached && &s_cached->_world == &world) return *s_cached;
    TweenSystem* system = world.FindSystem<TweenSystem>();
    if (!system)
        system = static_cast<TweenSystem*>(
            &world.AdoptSystem(FrameStage::Animation, std::make_unique<TweenSystem>(world)));
    s_cached = system;
    return *system;
}

TweenSystem& TweenSystem::Current() {
    assert(World::Current() && "no world is running");
    return Of(*World::Current());
}

TweenSystem* TweenSystem::FindCurrent() {
    // Unlike Current, this neither needs a running world nor creates a system, so a call on an old
    // handle has no side effect when there is nothing to act on.
    World* world = World::Current();
    if (!world) return nullptr;
    if (s_cached && &s_cached->_world == world) return s_cached;
    return world->FindSystem<TweenSystem>();
}

// ---- storage ----

template <class T>
TweenHandle TweenSystem::Make(Live& target, Kind kind, const TweenAccess<T>& access, float duration) {
    // Only the table's address is kept, so the table must outlive the animation. The setter is
    // copied into the slot as well, so that a step can call it without reading the extras.
    TweenHandle h = Make(target, kind, &access, duration);
    _slots[h._index].setter = Erase(access.set);
    return h;
}

TweenHandle TweenSystem::Make(Live& target, Kind kind, const void* access, float duration) {
    uint32_t index;
    // Both arrays grow together so that one index serves both. Growing may move them, so no
    // reference to a slot or its extras may be held across a call that can start an animation.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        _extras.emplace_back();
    }
    Slot& s = _slots[index];
    s = Slot{};
    s.serial = g_nextSerial++;
    s.targetIndex = target.HandleIndex();
    s.targetGeneration = target.HandleGeneration();
    _extras[index].access = access;
    // A zero, negative or NaN duration becomes 0 and ends the first time it is played, because
    // Reached(0, 0) holds. The zero inverse avoids a division by zero.
    s.duration = duration > 0 ? duration : 0;
    s.inverseDuration = s.duration > 0 ? 1 / s.duration : 0;
    _extras[index].delay = 0;
    s.kind = kind;
    s.state = State::Running;
    // Started from a call-back: the step it was made in is over, so it counts from the next.
    if (_stepping) s.flags |= kArmed;
    // The newest serial goes last, which keeps the list sorted without work. Advance fixes its
    // count before it starts, so an animation begun by a setter is first stepped in the next step.
    _order.push_back(index);
    return TweenHandle(index, s.serial);
}

TweenSystem::Slot* TweenSystem::Resolve(const TweenHandle& h) {
    // An animation that is done but still waits for its call-back does not resolve: it no longer
    // counts as running and its settings can't change. Kill compares only the serial and so can
    // still stop that call-back.
    if (h._serial == 0 || h._index >= _slots.size()) return nullptr;
    Slot& s = _slots[h._index];
    return s.serial == h._serial && s.state == State::Running ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Resolve(const TweenHandle& h) const {
    return const_cast<TweenSystem*>(this)->Resolve(h);
}

bool TweenSystem::TargetAlive(const Slot& s) const {
    return TargetOf(s) != nullptr;
}

Live* TweenSystem::TargetOf(const Slot& s) const {
    // Indices of destroyed targets get reused, so the generation has to match too; otherwise an
    // animation could write to whatever took the place of its target.
    const auto& handle = detail::HandleSlots()[s.targetIndex];
    return handle.generation == s.targetGeneration && handle.live ? handle.target : nullptr;
}

void TweenSystem::Free(uint32_t index) {
    Slot& s = _slots[index];
    if (s.state == State::Free) return;
    // The lane entry is only marked here, because Advance may be walking the lane; CompactLane
    // removes it later. This has to happen before the flags are cleared.
    if (s.flags & kLane) {
        _lane[_extras[index].lane].slot = kNoSlot;
        _laneDirty = true;
    }
    s.state = State::Free;
    // From here on, every handle and every sequence item that names this animation is stale.
    s.serial = 0;
    s.flags = 0;
    Extra& x = _extras[index];
    x.onComplete.Reset();
    x.curve.clear();
    x.text.clear();
    x.items.clear();
    // Reused only after the step has dropped it from the start order, so that an index is
    // never in that list twice.
    _released.push_back(index);
    // Items of a sequence need no cleanup here, since AddItem already asked for their removal from
    // the start order.
    if (s.parent == 0) _orderDirty = true;
}

void TweenSystem::FreeTree(uint32_t index) {
    // Items go first because Free empties the list. The serial check passes over items that
    // finished earlier, whose index may by now belong to another animation.
    if (_slots[index].kind == Kind::Sequence)
        for (const Item& item : _extras[index].items)
            if (_slots[item.index].serial == item.serial) FreeTree(item.index);
    Free(index);
}

// ---- starting ----

TweenHandle TweenSystem::To(Live& target, const TweenAccess<float>& access, float end, float duration) {
    // Only the end is stored now. The start comes from From, or from the getter when the animation
    // is first played, so a delayed animation starts at the value its target has once the delay is
    // over.
    TweenHandle h = Make(target, Kind::Float, access, duration);
    _slots[h._index].v.f[1] = end;
    return h;
}

TweenHandle TweenSystem::To(Live& target, const TweenAccess<Vec2>& access, Vec2 end, float duration) {
    TweenHandle h = Make(target, Kind::Vec2, access, duration);
    _slots[h._index].v.f[2] = end.x;
    _slots[h._index].v.f[3] = end.y;
    return h;
}

TweenHandle TweenSystem::To(Live& target, const TweenAccess<Vec3>& access, Vec3 end, float duration) {
    TweenHandle h = Make(target, Kind::Vec3, access, duration);
    Store(_extras[h._index].to, end);
    return h;
}

TweenHandle TweenSystem::To(Live& target, const TweenAccess<Color>& access, Color end, float duration) {
    TweenHandle h = Make(target, Kind::Color, access, duration);
    Store(_extras[h._index].to, end);
    return h;
}

TweenHandle TweenSystem::Fade(Live& target, const TweenAccess<float>& access, float end, float duration) {
    TweenHandle h = To(target, access, std::clamp(end, 0.f, 1.f), duration);
    // The flag also limits the start value and each written value, since a curve may overshoot,
    // and it keeps the animation off the fast path, which does not clamp.
    _slots[h._index].flags |= kClamp01;
    return h;
}

TweenHandle TweenSystem::Count(Live& target, const TweenAccess<int>& access, int end, float duration) {
    TweenHandle h = Make(target, Kind::Int, access, duration);
    _slots[h._index].v.i[1] = end;
    return h;
}

TweenHandle TweenSystem::Type(Live& target, const TextAccess& access, std::string_view text, float duration) {
    TweenHandle h = Make(target, Kind::Text, access, duration);
    Extra& x = _extras[h._index];
    x.text.assign(text.data(), text.size());
    // Counted once here, so that a step only has to scale the number.
    x.letters = RichTextLetterCount(x.text);
    return h;
}

TweenHandle TweenSystem::Jump(Live& target, const TweenAccess<Vec2>& access, Vec2 end, float height, int hops,
                              float duration) {
    TweenHandle h = Make(target, Kind::Jump2, access, duration);
    _slots[h._index].v.f[2] = end.x;
    _slots[h._index].v.f[3] = end.y;
    _extras[h._index].height = height;
    _extras[h._index].hops = hops;
    return h;
}

TweenHandle TweenSystem::Jump(Live& target, const TweenAccess<Vec3>& access, Vec3 end, float height, int hops,
                              float duration) {
    TweenHandle h = Make(target, Kind::Jump3, access, duration);
    Store(_extras[h._index].to, end);
    _extras[h._index].height = height;
    _extras[h._index].hops = hops;
    return h;
}

TweenHandle TweenSystem::Rotate(Live& target, const TweenAccess<Vec3>& access, Vec3 end, float duration) {
    TweenHandle h = Make(target, Kind::Rotate, access, duration);
    Store(_extras[h._index].to, end);
    return h;
}

TweenHandle TweenSystem::Shake(Live& target, const TweenAccess<Vec3>& access, const ShakeSettings& settings) {
    TweenHandle h = Make(target, Kind::Shake, access, settings.duration);
    _extras[h._index].shake = settings;
    // Only drawn swings take a draw from the game's generator.
    if (settings.mode == ShakeMode::Random) _extras[h._index].seed = _world.Rng().Next();
    return h;
}

TweenHandle TweenSystem::Call(Live& target, float seconds, TweenAction action) {
    // There is no value to change, so the duration is just the wait and the action is the
    // completion call-back. Write does nothing for this kind.
    TweenHandle h = Make(target, Kind::Call, nullptr, seconds);
    _extras[h._index].onComplete = std::move(action);
    return h;
}

// ---- settings through handles ----

bool TweenHandle::IsRunning() const {
    TweenSystem* system = TweenSystem::FindCurrent();
    return system && system->IsRunning(*this);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this)) {
            s->ease = ease;
            // A named easing replaces an authored curve. The lane keeps its own copy of the
            // easing, so a change to the slot alone would not reach an animation that runs there.
            s->flags &= ~TweenSystem::kCurve;
            if (s->flags & TweenSystem::kLane) system->_lane[system->_extras[_index].lane].ease = ease;
        }
    return *this;
}

TweenHandle& TweenHandle::SetCurve(const Curve& curve) {
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this)) {
            // Neither the lane nor the fast path reads curves, so the animation has to leave both.
            // Evict comes first because it brings the elapsed time back into the slot.
            if (s->flags & TweenSystem::kLane) system->Evict(_index);
            auto& keys = system->_extras[_index].curve;
            keys.assign(curve.keys.begin(), curve.keys.end());
            s->flags &= ~TweenSystem::kFast;
            if (keys.empty())
                s->flags &= ~TweenSystem::kCurve;
            else
                s->flags |= TweenSystem::kCurve;
        }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The first step copies the delay into the elapsed time, so a later change is ignored. For an
    // item, AddItem has already moved the delay into its start time, and a delay set afterwards
    // has no effect.
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this); s && !(s->flags & TweenSystem::kStepped))
            system->_extras[_index].delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenAction action) {
    // This replaces an earlier action. For an animation made by Call, the action it replaces is
    // the call itself.
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (system->Resolve(*this)) system->_extras[_index].onComplete = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::From(float value) {
    // Accepted until the first play, so also while a delay is running. The flag makes Begin skip
    // the getter, and a value of another kind is ignored because it would be written into the
    // wrong fields.
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this);
            s && !(s->flags & TweenSystem::kStarted) && s->kind == TweenSystem::Kind::Float) {
            s->v.f[0] = (s->flags & TweenSystem::kClamp01) ? std::clamp(value, 0.f, 1.f) : value;
            s->flags |= TweenSystem::kHasFrom;
        }
    return *this;
}

TweenHandle& TweenHandle::From(int value) {
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this);
            s && !(s->flags & TweenSystem::kStarted) && s->kind == TweenSystem::Kind::Int) {
            s->v.i[0] = value;
            s->flags |= TweenSystem::kHasFrom;
        }
    return *this;
}

TweenHandle& TweenHandle::From(Vec2 value) {
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this);
            s && !(s->flags & TweenSystem::kStarted) &&
            (s->kind == TweenSystem::Kind::Vec2 || s->kind == TweenSystem::Kind::Jump2)) {
            s->v.f[0] = value.x;
            s->v.f[1] = value.y;
            s->flags |= TweenSystem::kHasFrom;
        }
    return *this;
}

TweenHandle& TweenHandle::From(Vec3 value) {
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this);
            s && !(s->flags & TweenSystem::kStarted) &&
            (s->kind == TweenSystem::Kind::Vec3 || s->kind == TweenSystem::Kind::Jump3 ||
             s->kind == TweenSystem::Kind::Rotate || s->kind == TweenSystem::Kind::Shake)) {
            // For a shake this is the rest value: the swings are added to it and the shake ends on
            // it.
            Store(system->_extras[_index].from, value);
            s->flags |= TweenSystem::kHasFrom;
        }
    return *this;
}

TweenHandle& TweenHandle::From(Color value) {
    if (TweenSystem* system = TweenSystem::FindCurrent())
        if (auto* s = system->Resolve(*this);
            s && !(s->flags & TweenSystem::kStarted) && s->kind == TweenSystem::Kind::Color) {
            Store(system->_extras[_index].from, value);
            s->flags |= TweenSystem::kHasFrom;
        }
    return *this;
}

void TweenHandle::Kill() {
    if (TweenSystem* system = TweenSystem::FindCurrent()) system->Kill(*this);
    *this = TweenHandle();
}

// ---- sequences ----

TweenHandle TweenSystem::Sequence(Live& target) {
    // The duration starts at 0 and grows as items, intervals and call-backs are added.
    return Make(target, Kind::Sequence, nullptr, 0);
}

void TweenSystem::AddItem(TweenHandle sequence, float time, bool append, TweenHandle item) {
    // An item leaves the start order and is played by its sequence from then on. If any check
    // fails, nothing changes and the item runs on its own.
    Slot* seq = Resolve(sequence);
    Slot* it = Resolve(item);
    // Only fresh animations join a fresh sequence; anything else keeps running as it is.
    if (!seq || !it || seq->kind != Kind::Sequence || (seq->flags & kStepped) || it->parent != 0 ||
        (it->flags & kStepped) || sequence == item)
        return;
    // A parent is stored as its index plus 1, so that 0 can mean none. Walking up from the
    // sequence finds the item among its ancestors; such a loop would make Play call itself without
    // end.
    for (uint32_t p = seq->parent; p != 0; p = _slots[p - 1].parent)
        if (p - 1 == item._index) return;  // a sequence inside itself
    float& delay = _extras[item._index].delay;
    // The delay becomes part of the start time and is then cleared so that it counts once.
    // Appending an item with a delay of 0.5 and a duration of 2 to a sequence 1 second long starts
    // it at 1.5 and makes the sequence 3.5 long.
    const float start = (append ? seq->duration : std::max(0.f, time)) + delay;
    delay = 0;
    it->parent = sequence._index + 1;
    // The maximum is needed because an inserted item may end before the others do. An inner
    // sequence is measured at this moment, so fill it before adding it.
    seq->duration = std::max(seq->duration, start + it->duration);
    auto& items = _extras[sequence._index].items;
    // The upper bound places an item after those with the same start, so items that start together
    // play in the order they were added.
    auto at = std::upper_bound(items.begin(), items.end(), start,
                               [](float t, const Item& i) { return t < i.start; });
    items.insert(at, Item{item._index, item._serial, start});
    _orderDirty = true;
}

void TweenSystem::Append(TweenHandle sequence, TweenHandle item) {
    AddItem(sequence, 0, true, item);
}

void TweenSystem::Insert(TweenHandle sequence, float time, TweenHandle item) {
    AddItem(sequence, time, false, item);
}

void TweenSystem::AppendInterval(TweenHandle sequence, float seconds) {
    // The interval has no item of its own: it only moves the end, so after 0.5 here the next
    // Append starts half a second later.
    if (Slot* seq = Resolve(sequence); seq && seq->kind == Kind::Sequence && !(seq->flags & kStepped))
        seq->duration += std::max(0.f, seconds);
}

void TweenSystem::AppendCallback(TweenHandle sequence, TweenAction action) {
    const Slot* seq = Resolve(sequence);
    if (!seq || seq->kind != Kind::Sequence) return;
    InsertCallback(sequence, seq->duration, std::move(action));
}

void TweenSystem::InsertCallback(TweenHandle sequence, float time, TweenAction action) {
    // The checks come before Call because an animation that AddItem then refused would run on its
    // own and fire outside the sequence. Call may move the storage, so seq must not be used after
    // it.
    Slot* seq = Resolve(sequence);
    if (!seq || seq->kind != Kind::Sequence || (seq->flags & kStepped)) return;
    Live* target = TargetOf(*seq);
    if (!target) return;
    TweenHandle call = Call(*target, 0, std::move(action));
    AddItem(sequence, time, false, call);
}

float TweenSystem::Duration(TweenHandle handle) const {
    // A delay is not included, and a handle that no longer resolves gives 0.
    const Slot* s = Resolve(handle);
    return s ? s->duration : 0;
}

// ---- stopping ----

void TweenSystem::Kill(TweenHandle& handle) {
    // A freed slot has serial 0, just like a null handle, so the test for 0 keeps a null handle
    // from matching one. Done animations match as well, which cancels a call-back that has not run
    // yet.
    if (handle._index < _slots.size() && _slots[handle._index].serial == handle._serial &&
        handle._serial != 0)
        FreeTree(handle._index);
    handle = TweenHandle();
}

size_t TweenSystem::KillTarget(const Live& target) {
    // This also stops items aimed at the target inside another target's sequence; that sequence
    // goes on and skips them. Items freed along with their sequence are not counted separately.
    const uint32_t index = target.HandleIndex(), generation = target.HandleGeneration();
    size_t killed = 0;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.state == State::Free || s.targetIndex != index || s.targetGeneration != generation) continue;
        FreeTree(i);
        ++killed;
    }
    return killed;
}

const Object* TweenSystem::ObjectOf(const Slot& s) const {
    const auto& handle = detail::HandleSlots()[s.targetIndex];
    // A freed target's slot has moved on to a new generation, so a match means live memory.
    if (handle.generation != s.targetGeneration || !handle.target) return nullptr;
    // Unlike TargetOf, this does not ask whether the target is still marked live, so KillTree can
    // also find animations of an object on its way out. A target that is neither an object nor a
    // component has no place in a tree and gives null.
    if (const auto* object = dynamic_cast<const Object*>(handle.target)) return object;
    if (const auto* component = dynamic_cast<const Component*>(handle.target)) return &component->GetObject();
    return nullptr;
}

template <class Match>
size_t TweenSystem::KillWhere(Match match) {
    size_t killed = 0;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.state == State::Free || !match(s)) continue;
        FreeTree(i);
        ++killed;
    }
    return killed;
}

size_t TweenSystem::KillTree(const Object& root) {
    return KillWhere([&](const Slot& s) {
        // The walk goes up from the target to its ancestors, so the root's own animations match as
        // well.
        for (const Object* o = ObjectOf(s); o; o = o->Parent())
            if (o == &root) return true;
        return false;
    });
}

size_t TweenSystem::KillScene() {
    return KillWhere([&](const Slot& s) {
        const Object* o = ObjectOf(s);
        // An animation without an object to ask, such as one whose target is already destroyed,
        // counts as part of the scene and is stopped.
        return !o || !o->IsKeptAcrossLoads();
    });
}

size_t TweenSystem::KillAll() {
    size_t killed = 0;
    for (uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].state != State::Free) {
            // Free is enough here because the loop reaches each slot, so items are freed in their
            // own turn and each one is counted.
            Free(i);
            ++killed;
        }
    return killed;
}

bool TweenSystem::IsRunning(const TweenHandle& handle) const {
    return Resolve(handle) != nullptr;
}

size_t TweenSystem::RunningCount() const {
    // A sequence and its items are counted separately, while done animations waiting for their
    // call-back are left out.
    size_t n = 0;
    for (const Slot& s : _slots)
        n += s.state == State::Running;
    return n;
}

size_t TweenSystem::RunningCount(const Live& target) const {
    const uint32_t index = target.HandleIndex(), generation = target.HandleGeneration();
    size_t n = 0;
    for (const Slot& s : _slots)
        n += s.state == State::Running && s.targetIndex == index && s.targetGeneration == generation;
    return n;
}

// ---- the step ----

void TweenSystem::Step(World& world) {
    Advance(world.Time().delta);
}

void TweenSystem::Advance(double delta) {
    // Animations taken out of the lane between steps go back in their place first.
    if (!_rejoin.empty()) Tidy();
    // While this is set, Make marks new animations as armed. It stays set through the call-backs.
    _stepping = true;
    const auto& handles = detail::HandleSlots();

    // Both lists are in start order and are stepped as one, so every value is written in start
    // order. The lane's common case stays free of calls; what fails it (near its end, or its
    // target gone) leaves the lane and takes the general path at once.
    const size_t laneCount = _lane.size(), count = _order.size();
    size_t i = 0;
    for (size_t k = 0;; ++k) {
        // Once the start order is used up, the largest possible serial lets the inner loop finish
        // the rest of the lane.
        const uint64_t next = k < count ? _slots[_order[k]].serial : UINT64_MAX;
        for (; i < laneCount && _lane[i].serial < next; ++i) {
            Lane& e = _lane[i];
            if (e.slot == kNoSlot) continue;
            const double elapsed = e.elapsed + delta;
            const float t = float(elapsed) * e.inverseDuration;
            const auto& target = handles[e.targetIndex];
            // Stopping just short of 1 leaves the end to Play, which writes the exact end value
            // and reports completion.
            if (t < 0.99999f && target.generation == e.targetGeneration && target.live) {
                e.elapsed = elapsed;
                *e.place = e.from + (e.to - e.from) * EaseValueInline(e.ease, t);
                continue;
            }
            // Copied first, because Leave clears the entry's slot. The lane's elapsed time has not
            // been advanced yet, so StepOne can add the delta itself and the time counts once.
            const uint32_t index = e.slot;
            Leave(index);
            // Queued before it is known whether the animation ends now; Rejoin drops it if it did.
            _rejoin.push_back({index, _slots[index].serial});
            StepOne(index, delta);
        }
        if (k >= count) break;
        StepOne(_order[k], delta);
    }

    // Call-backs run after every value of the step is written, in the order they completed.
    for (size_t k = 0; k < _done.size(); ++k) {
        const Entry e = _done[k];
        // An earlier call-back may have stopped this animation, and then its own must not run.
        if (_slots[e.index].serial != e.serial || _slots[e.index].state != State::Done) continue;
        // The action is moved out and the animation freed before the call, so the call-back sees
        // it as no longer running and can start animations without moving the storage it runs
        // from. A sequence's items are entered in _done before the sequence, so their call-backs
        // run before freeing the sequence takes them along.
        TweenAction action = std::move(_extras[e.index].onComplete);
        FreeTree(e.index);
        action();
    }
    _done.clear();
    _stepping = false;
    Tidy();
    _free.insert(_free.end(), _released.begin(), _released.end());
    _released.clear();
}

void TweenSystem::Tidy() {
    // The order matters: freed entries have serial 0 and must leave the start order before Rejoin
    // merges into it by serial.
    if (_orderDirty) {
        std::erase_if(_order, [&](uint32_t index) {
            const Slot& s = _slots[index];
            return s.state == State::Free || s.parent != 0 || (s.flags & kLane);
        });
        _orderDirty = false;
    }
    Rejoin();
    CompactLane();
}

void TweenSystem::StepOne(uint32_t index, double delta) {
    Slot& s = _slots[index];
    // The common case, kept free of calls but the setter: a running number with a named
    // easing, clearly short of its end.
    if (s.flags & kFast) {
        // Freeing, finishing and setting a curve each clear kFast, and items never get it, so the
        // flag stands in for the state and parent checks further down.
        const double elapsed = s.elapsed + delta;
        const float t = float(elapsed) * s.inverseDuration;
        const auto& target = detail::HandleSlots()[s.targetIndex];
        if (t < 0.99999f && target.generation == s.targetGeneration && target.live) {
            s.elapsed = elapsed;
            const float e = EaseValueInline(s.ease, t);
            // The setter may start animations and move the storage, so the slot is not read after
            // this call.
            SetterAs<float>(s.setter)(*target.target, s.v.f[0] + (s.v.f[1] - s.v.f[0]) * e);
            return;
        }
    }
    if (s.state != State::Running || s.parent != 0) return;
    double advance = delta;
    // An animation started outside a step gets no time in its first one, so its start value is
    // shown before it moves; otherwise a long frame would skip the beginning.
    if (!(s.flags & kArmed)) {
        s.flags |= kArmed;
        advance = 0;
    }
    if (!(s.flags & kStepped)) {
        s.flags |= kStepped;
        s.elapsed = -double(_extras[index].delay);  // a delay is time before zero
    }
    s.elapsed += advance;
    if (s.elapsed < 0) {
        const float delay = _extras[index].delay;
        // Time past the delay goes to the animation: with a delay of 0.25 and steps of 0.1, the
        // elapsed time runs -0.25, -0.15, -0.05, 0.05 and play begins at 0.05. The tolerance keeps
        // rounding from costing an extra step, and the clamp at Play hides what is left below
        // zero.
        if (!Reached(s.elapsed + delay, delay)) {
            if (!TargetAlive(s)) Free(index);
            return;
        }
    }
    const uint64_t serial = s.serial;
    const bool fresh = !(s.flags & kStarted);
    if (Play(index, std::max(0.0, s.elapsed))) {
        // Looked up again because Play may have moved the storage. The slot stays taken until its
        // call-back has run, and without kFast a later step can't advance it.
        _slots[index].state = State::Done;
        _slots[index].flags &= ~kFast;
        _done.push_back({index, serial});
        return;
    }
    // A number of a plain data member that has just taken its start value runs on in the lane.
    Slot& now = _slots[index];
    // The setter that just ran may have stopped the animation or given it a curve, so the state is
    // tested again. Accessors made of a getter and a setter have no field and stay in the start
    // order.
    if (!fresh || now.serial != serial || now.state != State::Running || !(now.flags & kFast)) return;
    if (!AccessAs<float>(_extras[index].access).field) return;
    if (Live* target = TargetOf(now)) Join(index, *target);
}

void TweenSystem::Join(uint32_t index, Live& target) {
    Slot& s = _slots[index];
    float* place = AccessAs<float>(_extras[index].access).field(target);
    _extras[index].lane = static_cast<uint32_t>(_lane.size());
    // From now on the elapsed time lives in the lane and the slot's copy is out of date until
    // Leave. The address is looked up once and stays good because targets do not move while alive.
    _lane.push_back({s.elapsed, s.serial, s.v.f[0], s.v.f[1], s.inverseDuration, s.targetIndex,
                     s.targetGeneration, index, place, s.ease});
    s.flags |= kLane;
    _orderDirty = true;
    // An animation with a delay can join after ones that were started later. The lane is then out
    // of start order until CompactLane sorts it.
    if (s.serial < _laneLast) _laneUnsorted = true;
    _laneLast = std::max(_laneLast, s.serial);
}

void TweenSystem::Leave(uint32_t index) {
    Slot& s = _slots[index];
    Lane& e = _lane[_extras[index].lane];
    // The time goes back to the slot before the entry is given up. The entry is only marked, since
    // Advance may be in the middle of the lane.
    s.elapsed = e.elapsed;
    s.flags &= ~kLane;
    e.slot = kNoSlot;
    _laneDirty = true;
}

void TweenSystem::Evict(uint32_t index) {
    Leave(index);
    // Back among the others before the next step (or at the end of this one).
    _rejoin.push_back({index, _slots[index].serial});
}

void TweenSystem::Rejoin() {
    if (_rejoin.empty()) return;
    // Drops what was stopped or finished since it was queued; the serial shows when an index has
    // passed to another animation.
    std::erase_if(_rejoin, [&](const Entry& e) {
        const Slot& s = _slots[e.index];
        return s.serial != e.serial || s.state != State::Running || s.parent != 0 || (s.flags & kLane);
    });
    if (_rejoin.empty()) return;
    std::sort(_rejoin.begin(), _rejoin.end(),
              [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    // Freed entries are gone from the start order by now, so it is sorted by start.
    _merged.clear();
    // Both lists are sorted, so one pass merges them: with serials 2, 5 and 9 in the order, a
    // returning 4 ends up between 2 and 5. Swapping afterwards keeps both buffers for reuse.
    size_t r = 0;
    for (uint32_t index : _order) {
        const uint64_t serial = _slots[index].serial;
        for (; r < _rejoin.size() && _rejoin[r].serial < serial; ++r)
            _merged.push_back(_rejoin[r].index);
        _merged.push_back(index);
    }
    for (; r < _rejoin.size(); ++r)
        _merged.push_back(_rejoin[r].index);
    _order.swap(_merged);
    _rejoin.clear();
}

void TweenSystem::CompactLane() {
    if (!_laneDirty && !_laneUnsorted) return;
    std::erase_if(_lane, [](const Lane& e) { return e.slot == kNoSlot; });
    if (_laneUnsorted)
        std::sort(_lane.begin(), _lane.end(),
                  [](const Lane& a, const Lane& b) { return a.serial < b.serial; });
    // Removing and sorting moves entries, and Free, Leave and SetEase find them through this
    // index.
    for (uint32_t i = 0; i < _lane.size(); ++i)
        _extras[_lane[i].slot].lane = i;
    _laneDirty = _laneUnsorted = false;
}

float TweenSystem::Eased(uint32_t index, float t) const {
    const Slot& s = _slots[index];
    // The flag is set only for a curve that has keys, so the key list is not empty here.
    if (s.flags & kCurve) {
        const auto& keys = _extras[index].curve;
        return EvaluateKeys(keys.data(), keys.size(), t);
    }
    return EaseValue(s.ease, t);
}

bool TweenSystem::Play(uint32_t index, double elapsed) {
    Slot& s = _slots[index];
    // Returns true only when the end was reached and the animation still exists; marking it done
    // is left to the caller. A false result can also mean that it was stopped, so callers must not
    // use the slot without checking its serial.
    Live* target = TargetOf(s);
    if (!target) {
        FreeTree(index);
        return false;
    }
    const uint64_t serial = s.serial;
    if (!(s.flags & kStarted)) {
        s.flags |= kStarted;
        Begin(index, *target);
        if (_slots[index].serial != serial) return false;  // the getter stopped it
    }
    if (_slots[index].kind == Kind::Sequence) return PlaySequence(index, elapsed);

    Slot& now = _slots[index];
    // A duration of 0 always counts as reached, so the division below never sees it. At the end
    // the easing is skipped, and the exact end value is written even when a curve does not finish
    // at 1.
    const bool end = Reached(elapsed, now.duration);
    now.elapsed = end ? now.duration : elapsed;
    const float t = end ? 1.f : float(now.elapsed / now.duration);
    Write(index, *target, end ? 1.f : Eased(index, t), end);
    // The setter may have stopped this very animation.
    return end && _slots[index].serial == serial;
}

void TweenSystem::Begin(uint32_t index, Live& target) {
    // Getters run first and the storage is looked up again after: a getter may start animations.
    const Slot s = _slots[index];
    // Only a plain number with a named easing, no clamping and no parent can take the shortcut in
    // StepOne; an item gets its time from its sequence instead.
    if (s.kind == Kind::Float && !(s.flags & (kCurve | kClamp01)) && s.parent == 0)
        _slots[index].flags |= kFast;
    if (s.flags & kHasFrom) {
        if (s.kind == Kind::Text) _extras[index].shown = SIZE_MAX;
        return;
    }
    switch (s.kind) {
        case Kind::Float: {
            // Held in a local so that the slot is looked up only after the getter has returned.
            float v = AccessAs<float>(_extras[index].access).get(target);
            _slots[index].v.f[0] = (s.flags & kClamp01) ? std::clamp(v, 0.f, 1.f) : v;
            break;
        }
        case Kind::Vec2:
        case Kind::Jump2: {
            Vec2 v = AccessAs<Vec2>(_extras[index].access).get(target);
            _slots[index].v.f[0] = v.x;
            _slots[index].v.f[1] = v.y;
            break;
        }
        case Kind::Vec3:
        case Kind::Jump3:
        case Kind::Rotate:
        case Kind::Shake: {
            Vec3 v = AccessAs<Vec3>(_extras[index].access).get(target);
            Store(_extras[index].from, v);
            break;
        }
        case Kind::Color: {
            Color c = AccessAs<Color>(_extras[index].access).get(target);
            Store(_extras[index].from, c);
            break;
        }
        case Kind::Int: {
            int v = AccessAs<int>(_extras[index].access).get(target);
            _slots[index].v.i[0] = v;
            break;
        }
        case Kind::Text:
            // No letter count equals this, so the first Write always sets the text, even when it
            // shows no letters.
            _extras[index].shown = SIZE_MAX;
            break;
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
}

void TweenSystem::Write(uint32_t index, Live& target, float e, bool end) {
    // Copies first: a setter may start animations and move the storage.
    const Slot s = _slots[index];
    // This is a reference, not a copy, so it must not be read after a setter call, which may move
    // the extras.
    Extra& x = _extras[index];
    switch (s.kind) {
        case Kind::Float: {
            float v = end ? s.v.f[1] : s.v.f[0] + (s.v.f[1] - s.v.f[0]) * e;
            if (s.flags & kClamp01) v = std::clamp(v, 0.f, 1.f);
            SetterAs<float>(s.setter)(target, v);
            break;
        }
        case Kind::Vec2: {
            Vec2 v = end ? Vec2{s.v.f[2], s.v.f[3]}
                         : Vec2{Lerp(s.v.f[0], s.v.f[2], e), Lerp(s.v.f[1], s.v.f[3], e)};
            SetterAs<Vec2>(s.setter)(target, v);
            break;
        }
        case Kind::Jump2: {
            Vec2 v{s.v.f[2], s.v.f[3]};
            if (!end) {
                // Each hop is one parabola, 4f(1 - f), which is 0 at both ends and 1 in the
                // middle. With 2 hops and e = 0.25 the phase is 0.5, the top of the first hop.
                // With 0 hops or fewer the phase stays 0 and the move is straight.
                const float phase = std::clamp(e, 0.f, 1.f) * float(std::max(0, x.hops));
                const float f = phase - std::floor(phase);
                v = {Lerp(s.v.f[0], s.v.f[2], e), Lerp(s.v.f[1], s.v.f[3], e) + x.height * 4 * f * (1 - f)};
            }
            SetterAs<Vec2>(s.setter)(target, v);
            break;
        }
        case Kind::Vec3:
        case Kind::Jump3: {
            Vec3 v = ToVec3(x.to);
            if (!end) {
                v = {Lerp(x.from[0], x.to[0], e), Lerp(x.from[1], x.to[1], e), Lerp(x.from[2], x.to[2], e)};
                if (s.kind == Kind::Jump3) {
                    // The same arc as in two dimensions, added to y alone: 3 hops at e = 0.5 give
                    // a phase of 1.5, the top of the second hop.
                    const float phase = std::clamp(e, 0.f, 1.f) * float(std::max(0, x.hops));
                    const float f = phase - std::floor(phase);
                    v.y += x.height * 4 * f * (1 - f);
                }
            }
            SetterAs<Vec3>(s.setter)(target, v);
            break;
        }
        case Kind::Color: {
            Color c = ToColor(x.to);
            if (!end)
                c = {Lerp(x.from[0], x.to[0], e), Lerp(x.from[1], x.to[1], e), Lerp(x.from[2], x.to[2], e),
                     Lerp(x.from[3], x.to[3], e)};
            SetterAs<Color>(s.setter)(target, c);
            break;
        }
        case Kind::Rotate: {
            // The turn takes the shorter way: from 350 to 10 the difference of -340 wraps to 20,
            // so halfway is 360. The last write sets 10 as it was given, not 370.
            Vec3 v = ToVec3(x.to);
            if (!end)
                v = {x.from[0] + WrapAngle(x.to[0] - x.from[0]) * e,
                     x.from[1] + WrapAngle(x.to[1] - x.from[1]) * e,
                     x.from[2] + WrapAngle(x.to[2] - x.from[2]) * e};
            SetterAs<Vec3>(s.setter)(target, v);
            break;
        }
        case Kind::Shake: {
            // The end value is the start value itself, so a shake leaves no drift behind. The
            // swings follow the eased progress, so the easing changes their pace.
            Vec3 v = ToVec3(x.from);
            if (!end) {
                v.x += ShakeOffset(x.shake, x.seed, e, 0);
                v.y += ShakeOffset(x.shake, x.seed, e, 1);
                v.z += ShakeOffset(x.shake, x.seed, e, 2);
            }
            SetterAs<Vec3>(s.setter)(target, v);
            break;
        }
        case Kind::Int: {
            // Doubles hold every int exactly, and their difference can't overflow as an int
            // difference could. Rounding goes to the nearest whole number: from 0 to 10 at e =
            // 0.25 gives 2.5 and shows 3.
            const double from = s.v.i[0], to = s.v.i[1];
            const int v = end ? s.v.i[1] : int(std::lround(from + (to - from) * double(e)));
            SetterAs<int>(s.setter)(target, v);
            break;
        }
        case Kind::Text: {
            // The small addition makes up for float rounding: 10 letters at 0.7f come to
            // 6.9999999, which would otherwise show 6 letters instead of 7.
            const double typed = std::floor(double(x.letters) * double(std::clamp(e, 0.f, 1.f)) + 1e-6);
            const size_t shown = end ? x.letters : std::min(x.letters, size_t(typed));
            // The setter runs only when the number of letters changes, which spares the target
            // from setting the same text at each step.
            if (shown == x.shown) break;
            x.shown = shown;
            // Through a buffer of the system's own: a setter that starts animations may move
            // the storage, and with it a short text.
            _typed.assign(RichTextPrefix(x.text, shown));
            SetterAs<std::string_view>(s.setter)(target, _typed);
            break;
        }
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
}

bool TweenSystem::PlaySequence(uint32_t index, double elapsed) {
    const uint64_t serial = _slots[index].serial;
    const double end = _slots[index].duration;
    // Uses the same tolerance as a single animation, so a sequence and its last item do not end a
    // step apart through rounding.
    const bool finished = Reached(elapsed, float(end));
    _slots[index].elapsed = finished ? end : elapsed;
    // Items are in start order; the list may not change while the sequence plays (no item can
    // be added after the first step), but items may be freed by setters, so go by index.
    for (size_t k = 0; k < _extras[index].items.size(); ++k) {
        if (_slots[index].serial != serial) return false;  // stopped by a setter
        const Item item = _extras[index].items[k];
        // The list is sorted by start, so no later item can be due either.
        if (!finished && !Reached(elapsed, item.start)) break;
        const Slot& s = _slots[item.index];
        // Items that finished or were stopped earlier stay in the list and are passed over here.
        if (s.serial != item.serial || s.state != State::Running) continue;
        // In the last step each item gets at least its full duration, so none is left unfinished
        // by rounding. Items play in start order, so when one long step ends the first and begins
        // the second, the second reads the value the first has just left.
        const double local =
            finished ? std::max<double>(s.duration, elapsed - item.start) : elapsed - item.start;
        if (Play(item.index, local)) {
            _slots[item.index].state = State::Done;
            // Entered before the sequence itself, which StepOne or the outer sequence adds after
            // this method returns.
            _done.push_back({item.index, item.serial});
        }
    }
    return finished && _slots[index].serial == serial;
}

}  // namespace engine
