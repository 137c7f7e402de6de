#pragma once
// A component whose animated values record every write, for the animation-system tests.

#include <string>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/Tween/Tween.h"

namespace probe {

// Writes outlive the probe, so a test can check that nothing touched a destroyed one.
struct Writes {
    std::vector<float> levels;
    std::vector<int> numbers;
    std::vector<std::string> texts;
    std::vector<engine::Vec3> angles;
    std::vector<engine::Vec2> positions;
    std::vector<std::string> calls;
};
inline Writes& Log() {
    static Writes log;
    return log;
}

class Probe : public engine::Component {
public:
    float level = 0;
    int number = 0;
    std::string text;
    engine::Vec3 angles;
    engine::Vec2 position;
    engine::Vec3 place;
    engine::Color tint;

    float Level() const { return level; }
    void SetLevel(float v) { level = v, Log().levels.push_back(v); }
    int Number() const { return number; }
    void SetNumber(int v) { number = v, Log().numbers.push_back(v); }
    const std::string& Text() const { return text; }
    void SetText(std::string v) { text = v, Log().texts.push_back(std::move(v)); }
    engine::Vec3 Angles() const { return angles; }
    void SetAngles(engine::Vec3 v) { angles = v, Log().angles.push_back(v); }
    engine::Vec2 Position() const { return position; }
    void SetPosition(engine::Vec2 v) { position = v, Log().positions.push_back(v); }

    static const auto& LevelAccess() { return engine::AccessOf<&Probe::Level, &Probe::SetLevel>(); }
    static const auto& NumberAccess() { return engine::AccessOf<&Probe::Number, &Probe::SetNumber>(); }
    static const auto& TextAccess() { return engine::AccessOf<&Probe::Text, &Probe::SetText>(); }
    static const auto& AnglesAccess() { return engine::AccessOf<&Probe::Angles, &Probe::SetAngles>(); }
    static const auto& PositionAccess() { return engine::AccessOf<&Probe::Position, &Probe::SetPosition>(); }
};

// A world with one probe, its animation system and a fresh log.
struct Stage {
    engine::World world;
    Probe* probe = world.CreateObject("Probe")->AddComponent<Probe>();
    engine::TweenSystem& tweens = engine::Tweens();

    Stage() { Log() = {}; }
    void Frames(std::initializer_list<double> deltas) {
        for (double d : deltas)
            EXPECT_TRUE(world.Frame(d).Ok());
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(world.Frame(delta).Ok());
    }
    // A call-back that appends `name` to the log of calls.
    static engine::TweenAction Note(const char* name) {
        return [name] { Log().calls.push_back(name); };
    }
};

}  // namespace probe
