#pragma once
// The console's host in a headless run: the engine's own modules behind the console's needs.
// Stored settings are the run's settings store. Taps, screenshots and the advertisement
// stand-in answer with an error naming the missing module until those modules are wired in.

#include <string>

#include "Engine/Automation/ConsoleHost.h"

namespace engine {

class World;
class Settings;

class HeadlessHost final : public ConsoleHost {
public:
    HeadlessHost(World& world, Settings& settings);

    Result<TapOutcome> Tap(Object& target, Component* button) override;
    Status TapAt(Vec2 canvas) override;
    Status Screenshot(const std::string& pngPath) override;
    std::optional<std::string> Pref(const std::string& key) override;
    Status SetPref(const std::string& key, const std::string& text) override;
    Status SetAdOutcome(AdOutcome outcome) override;

private:
    World& _world;
    Settings& _settings;
};

}  // namespace engine
