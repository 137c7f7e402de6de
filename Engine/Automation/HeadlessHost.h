#pragma once
// The console's host in a headless run: the engine's own modules behind the console's needs.
// Taps go through the world's UI input system, screenshots through the offscreen renderer,
// stored settings to the run's one store (StoredSettings), ad outcomes to the ad stand-in.

#include "Engine/Automation/ConsoleHost.h"

namespace engine {

class World;

class HeadlessHost final : public ConsoleHost {
public:
    explicit HeadlessHost(World& world);

    Result<TapOutcome> Tap(Object& target, Component* button) override;
    Status TapAt(Vec2 canvas) override;
    Status Screenshot(const std::string& pngPath) override;
    std::optional<std::string> Pref(const std::string& key) override;
    Status SetPref(const std::string& key, const std::string& text) override;
    Status SetAdOutcome(AdOutcome outcome) override;

private:
    World& _world;
};

}  // namespace engine
