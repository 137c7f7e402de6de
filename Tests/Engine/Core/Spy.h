/*
 * Turns component lifecycle calls into text that a test can compare. Each hook appends its tag and
 * hook name to one shared event list, and all but the first-frame hook then run an optional
 * callback, so a test can act from inside the hook. Joined() flattens the list for a single
 * comparison. Nothing here empties the list, so a test has to clear it before counting on its
 * contents. Reflect exposes fields of many kinds, nested ones included, along with three methods.
 */
#pragma once
// A component that records the hooks it receives, for lifecycle tests.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"

namespace spy {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
// Entries are parted by one space: "a.create" and "a.activate" give "a.create a.activate", and an
// empty list gives an empty string.
inline std::string Joined() {
    std::string out;
    for (const auto& e : Events())
        out += (out.empty() ? "" : " ") + e;
    return out;
}

// The values leave a gap at 1, so Busy has the number 2 but the position 1 in its entry list.
enum class Mode { Calm = 0, Busy = 2 };
// The argument's value is unused; its type alone picks this overload.
constexpr auto EnumEntries(Mode) {
    return std::array{engine::EnumEntry{"Calm", 0}, engine::EnumEntry{"Busy", 2}};
}

struct Inner {
    int Level = 1;
    std::vector<std::string> Names;
    engine::Ref<engine::Object> Link;
    template <class V>
    void Reflect(V& v) {
        v.Field("Level", Level);
        v.Field("Names", Names);
        v.Field("Link", Link);
    }
};

// The tag the next Spy is constructed with: hooks may run inside AddComponent.
inline std::string& NextTag() {
    static std::string tag = "?";
    return tag;
}

class Spy : public engine::Component {
public:
    Spy() : Tag(NextTag()) {}
    std::string Tag;
    float Speed = 1.5f;
    int Count = 0;
    Mode State = Mode::Calm;
    std::vector<int> Items;
    Inner Nested;
    engine::Ref<Spy> Other;
    engine::Ref<engine::Object> Target;
    engine::Asset<engine::TextAsset> Note;
    engine::ActionList OnPing;

    // Test hooks, not reflected.
    std::function<void(Spy&)> onCreate, onActivate, onFrame, onDeactivate, onDestroy;
    int frames = 0;

    void Ping() {
        Record("ping");
        OnPing.Invoke();
    }
    void Add(int n) { Count += n; }
    int GetCount() const { return Count; }

    template <class V>
    void Reflect(V& v) {
        v.Field("Tag", Tag);
        v.Field("Speed", Speed);
        v.Field("Count", Count);
        v.Field("State", State);
        v.Field("Items", Items);
        v.Field("Nested", Nested);
        v.Field("Other", Other);
        v.Field("Target", Target);
        v.Field("Note", Note);
        v.Field("OnPing", OnPing);
        v.Method("Ping", &Spy::Ping);
        v.Method("Add", &Spy::Add);
        v.Method("GetCount", &Spy::GetCount);
    }

protected:
    void Record(const char* hook) { Events().push_back(Tag + "." + hook); }
    // The event is recorded before the callback runs, so whatever the callback triggers is listed
    // after it. The other hooks with callbacks keep the same order.
    void OnCreate() override {
        Record("create");
        if (onCreate) onCreate(*this);
    }
    void OnActivate() override {
        Record("activate");
        if (onActivate) onActivate(*this);
    }
    void OnFirstFrame() override { Record("first"); }
    // The counter rises before the callback, which therefore sees 1 on its first call.
    void OnFrame() override {
        ++frames;
        Record("frame");
        if (onFrame) onFrame(*this);
    }
    void OnDeactivate() override {
        Record("deactivate");
        if (onDeactivate) onDeactivate(*this);
    }
    void OnDestroy() override {
        Record("destroy");
        if (onDestroy) onDestroy(*this);
    }
};

// Created and activated ahead of the rest of its scene.
class EarlySpy : public Spy {
public:
    static constexpr int ExecutionOrder = -100;
};

inline void Register() {
    engine::RegisterComponent<Spy>("Spy");
    engine::RegisterComponent<EarlySpy>("EarlySpy");
}

}  // namespace spy
