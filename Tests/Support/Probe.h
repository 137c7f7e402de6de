#pragma once
// The engine tests' one component: it reflects a field of every kind the scene files and the
// console know, counts its frames and the time it saw, and reports the hooks it receives. The
// lifecycle tests read the reports as a list of "label.hook" events; the console's fixture scenes
// have them written to the debug log as "label hook", so scripts read the lifecycle with `log`.
// Its `Hand` and `Deck` hold authored records read as assets, as the game reads its guests, so
// paths into shared content records have something to walk.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/UI/Button.h"

namespace probe {

// Busy is 2, not 1: a number written for an enum is its value, never its position.
enum class Mood { Calm = 0, Busy = 2, Sleepy = 3 };
constexpr auto EnumEntries(Mood) {
    return std::array{engine::EnumEntry{"Calm", 0}, engine::EnumEntry{"Busy", 2},
                      engine::EnumEntry{"Sleepy", 3}};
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

// Read from Cards/*.json; every holder of one path shares the one loaded record.
struct Card {
    std::string Title;
    int Points = 0;
    bool Open = true;
    std::vector<std::string> Lines;
    template <class V>
    void Reflect(V& v) {
        v.Field("Title", Title);
        v.Field("Points", Points);
        v.Field("Open", Open);
        v.Field("Lines", Lines);
    }
};

// Where the hooks are reported; one choice for the whole test program.
enum class Report { Events, Log };
inline Report& Reporting() {
    static Report report = Report::Events;
    return report;
}

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
inline std::string Joined() {
    std::string out;
    for (const auto& e : Events())
        out += (out.empty() ? "" : " ") + e;
    return out;
}

// The label the next Probe is constructed with: hooks may run inside AddComponent.
inline std::string& NextLabel() {
    static std::string label = "?";
    return label;
}

class Probe : public engine::Component {
public:
    Probe() : Label(NextLabel()) {}
    std::string Label;
    float Speed = 1.5f;
    int Count = 0;
    Mood State = Mood::Calm;
    std::vector<int> Items;
    Stats Nested;
    engine::Ref<Probe> Other;
    engine::Ref<engine::Object> Target;
    engine::Asset<engine::TextAsset> Note;
    engine::Asset<Card> Hand;
    std::vector<engine::Asset<Card>> Deck;
    engine::Ref<engine::Button> Press;
    engine::ActionList OnPing;
    int NextScene = -1;  // asks for this scene from its own frame, as the game's scene changes do
    int Frames = 0;
    float Elapsed = 0;
    float UnscaledElapsed = 0;

    // Test hooks, not reflected.
    std::function<void(Probe&)> onCreate, onActivate, onFrame, onDeactivate, onDestroy;

    const std::string& Caption() const { return _caption; }
    void SetCaption(const std::string& text) { _caption = text; }
    engine::Vec2 Point() const { return _point; }
    void SetPoint(engine::Vec2 p) { _point = p; }

    void Ping() {
        Record("ping");
        OnPing.Invoke();
    }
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
        v.Field("Hand", Hand);
        v.Field("Deck", Deck);
        v.Field("Press", Press);
        v.Field("OnPing", OnPing);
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
    // The log leaves frames out: one line a frame would bury the lifecycle that scripts look for.
    void Record(const char* hook) {
        if (Reporting() == Report::Events)
            Events().push_back(Label + "." + hook);
        else if (std::string_view(hook) != "frame")
            engine::Log(Label + " " + hook);
    }
    void OnCreate() override {
        Record("create");
        if (onCreate) onCreate(*this);
    }
    void OnActivate() override {
        Record("activate");
        if (onActivate) onActivate(*this);
    }
    void OnFirstFrame() override { Record("first"); }
    void OnFrame() override {
        ++Frames;
        Elapsed += engine::Time::Delta();
        UnscaledElapsed += engine::Time::UnscaledDelta();
        Record("frame");
        if (onFrame) onFrame(*this);
        if (NextScene >= 0) {
            engine::LoadScene(NextScene);
            NextScene = -1;
        }
    }
    void OnDeactivate() override {
        Record("deactivate");
        if (onDeactivate) onDeactivate(*this);
    }
    void OnDestroy() override {
        Record("destroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    std::string _caption;
    engine::Vec2 _point;
};

// Created and activated ahead of the rest of its scene.
class EarlyProbe : public Probe {
public:
    static constexpr int ExecutionOrder = -100;
};

inline void Register(Report report = Report::Events) {
    Reporting() = report;
    engine::RegisterComponent<Probe>("Probe");
    engine::RegisterComponent<EarlyProbe>("EarlyProbe");
}

inline void RegisterLoaders(engine::Content& content) {
    engine::Content* source = &content;
    content.SetLoader<Card>(
        [source](std::string_view, std::string bytes) -> engine::Result<std::shared_ptr<const Card>> {
            engine::Json json = engine::Json::parse(bytes, nullptr, false);
            if (json.is_discarded()) return engine::MakeError("not valid JSON");
            auto card = std::make_shared<Card>();
            engine::ReadContext ctx{.content = source, .strict = true};
            if (engine::Status s = engine::TypeOf<Card>().Read(card.get(), json, ctx); !s) return s.error();
            return std::shared_ptr<const Card>(std::move(card));
        });
}

}  // namespace probe
