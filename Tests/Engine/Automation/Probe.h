/*
 * Supplies the component and card record that the fixture scenes are built from, with their state
 * open to scripts by name. `Register` makes the component known to the engine, and
 * `RegisterLoaders` teaches one Content to turn card JSON into a shared, read-only record. The
 * `Reflect` templates tie both together: each names its members once, and the visitor passed in
 * decides what is done with them.
 */
#pragma once
// The fixture scenes' component: reflects one field of every kind the console shows, writes
// its hooks to the debug log (so scripts read the lifecycle with `log`), and counts its frames
// and the time it saw. Its `Hand` and `Deck` hold authored records read as assets, as the game reads
// its guests, so paths into shared content records have something to walk.

#include <array>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/UI/Button.h"

namespace probe {

enum class Mood { Calm = 0, Busy = 1, Sleepy = 2 };
// The unnamed parameter only selects the overload for `Mood`. Names and numbers repeat the enum by
// hand, so a new mood must be added in both places.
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

// Read from Cards/*.json; every holder of one path shares the one loaded record.
struct Card {
    std::string Title;
    int Points = 0;
    bool Open = true;
    std::vector<std::string> Lines;
    // The loader fills a card through these names, so changing a string here changes the key
    // expected in the card files.
    template <class V>
    void Reflect(V& v) {
        v.Field("Title", Title);
        v.Field("Points", Points);
        v.Field("Open", Open);
        v.Field("Lines", Lines);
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
    engine::Asset<Card> Hand;
    std::vector<engine::Asset<Card>> Deck;
    engine::Ref<engine::Button> Press;
    int NextScene = -1;  // asks for this scene from its own frame, as the game's scene changes do
    int Frames = 0;
    // The two sums use scaled and unscaled frame time, so a changed time scale shows up as a gap
    // between them.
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
    // Draws from the engine's generator, so the seed decides the result and each call moves the
    // sequence on. The wide range makes equal rolls from different seeds unlikely.
    int Roll() { return engine::RandomInt(0, 1000000); }
    // Removes the whole object with all its components, not just this one.
    void Vanish() { engine::Destroy(&GetObject()); }
    void KeepAcross() { GetObject().KeepAcrossLoads(); }

    // Scripts use the quoted names, which need not match the members: `text` goes through
    // `Caption` and `SetCaption`, and `point` through its own pair. The private fields behind them
    // are reachable only that way.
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
    // Each hook logs the label and one word, so instances can be told apart in the log only if
    // their labels differ.
    void OnCreate() override { engine::Log(Label + " create"); }
    void OnActivate() override { engine::Log(Label + " activate"); }
    void OnFirstFrame() override { engine::Log(Label + " first"); }
    void OnFrame() override {
        ++Frames;
        Elapsed += engine::Time::Delta();
        UnscaledElapsed += engine::Time::UnscaledDelta();
        // A negative number means no request. The field returns to -1 after asking, so a probe
        // kept across loads does not ask for the same scene again on every frame.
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

// Tests call this before each run, so it is repeated under the same name within one process.
inline void Register() {
    engine::RegisterComponent<Probe>("Probe");
}

inline void RegisterLoaders(engine::Content& content) {
    // The loader runs after this function has returned and holds a plain pointer, so the Content
    // must outlive it.
    engine::Content* source = &content;
    content.SetLoader<Card>(
        [source](std::string_view, std::string bytes) -> engine::Result<std::shared_ptr<const Card>> {
            // With exceptions turned off, bad JSON comes back as a discarded value, which has to
            // be caught before it is read.
            engine::Json json = engine::Json::parse(bytes, nullptr, false);
            if (json.is_discarded()) return engine::MakeError("not valid JSON");
            auto card = std::make_shared<Card>();
            engine::ReadContext ctx{.content = source, .strict = true};
            // A failed read returns its error and drops the half-filled card, so holders only ever
            // get a record that was read to the end.
            if (engine::Status s = engine::TypeOf<Card>().Read(card.get(), json, ctx); !s) return s.error();
            return std::shared_ptr<const Card>(std::move(card));
        });
}

}  // namespace probe
