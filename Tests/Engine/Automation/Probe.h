#pragma once
// The fixture scenes' component: reflects one field of every kind the console shows, writes
// its hooks to the debug log (so scripts read the lifecycle with `log`), and counts its frames
// and the time it saw.

#include <array>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"

namespace probe {

enum class Mood { Calm = 0, Busy = 1, Sleepy = 2 };
constexpr auto EnumEntries(Mood) {
    return std::array{engine::EnumEntry{"Calm", 0}, engine::EnumEntry{"Busy", 1},
                      engine::EnumEntry{"Sleepy", 2}};
}

struct Stats {
    int Level = 1;
    float Weight = 0.5f;
    std::vector<std::string> Tags;
    engine::Ref<engine::Object> Link;
    template <class V>
    void Reflect(V& v) {
        v.Field("Level", Level);
        v.Field("Weight", Weight);
        v.Field("Tags", Tags);
        v.Field("Link", Link);
    }
};

class Probe : public engine::Component {
public:
    std::string Label;
    float Speed = 1.5f;
    int Count = 0;
    Mood State = Mood::Calm;
    std::vector<int> Items;
    Stats Nested;
    engine::Ref<Probe> Other;
    engine::Ref<engine::Object> Target;
    engine::Asset<engine::TextAsset> Note;
    int NextScene = -1;  // asks for this scene from its own frame, as the game's scene changes do
    int Frames = 0;
    float Elapsed = 0;
    float UnscaledElapsed = 0;

    const std::string& Caption() const { return _caption; }
    void SetCaption(const std::string& text) { _caption = text; }
    engine::Vec2 Point() const { return _point; }
    void SetPoint(engine::Vec2 p) { _point = p; }

    void Ping() { engine::Log(Label + " ping"); }
    void Add(int n) { Count += n; }
    int GetCount() const { return Count; }
    bool IsBusy() const { return State == Mood::Busy; }
    void SetMood(Mood m) { State = m; }
    int Roll() { return engine::RandomInt(0, 1000000); }
    void Vanish() { engine::Destroy(&GetObject()); }
    void KeepAcross() { GetObject().KeepAcrossLoads(); }

    template <class V>
    void Reflect(V& v) {
        v.Field("Label", Label);
        v.Field("Speed", Speed);
        v.Field("Count", Count);
        v.Field("State", State);
        v.Field("Items", Items);
        v.Field("Nested", Nested);
        v.Field("Other", Other);
        v.Field("Target", Target);
        v.Field("Note", Note);
        v.Field("NextScene", NextScene);
        v.Field("Frames", Frames);
        v.Field("Elapsed", Elapsed);
        v.Field("UnscaledElapsed", UnscaledElapsed);
        v.Property("text", &Probe::Caption, &Probe::SetCaption);
        v.Property("point", &Probe::Point, &Probe::SetPoint);
        v.Method("Ping", &Probe::Ping);
        v.Method("Add", &Probe::Add);
        v.Method("GetCount", &Probe::GetCount);
        v.Method("IsBusy", &Probe::IsBusy);
        v.Method("SetMood", &Probe::SetMood);
        v.Method("Roll", &Probe::Roll);
        v.Method("Vanish", &Probe::Vanish);
        v.Method("KeepAcross", &Probe::KeepAcross);
    }

protected:
    void OnCreate() override { engine::Log(Label + " create"); }
    void OnActivate() override { engine::Log(Label + " activate"); }
    void OnFirstFrame() override { engine::Log(Label + " first"); }
    void OnFrame() override {
        ++Frames;
        Elapsed += engine::Time::Delta();
        UnscaledElapsed += engine::Time::UnscaledDelta();
        if (NextScene >= 0) {
            engine::LoadScene(NextScene);
            NextScene = -1;
        }
    }
    void OnDeactivate() override { engine::Log(Label + " deactivate"); }
    void OnDestroy() override { engine::Log(Label + " destroy"); }

private:
    std::string _caption;
    engine::Vec2 _point;
};

inline void Register() {
    engine::RegisterComponent<Probe>("Probe");
}

}  // namespace probe
