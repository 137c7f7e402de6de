#pragma once
// The console's host in a headless run: the engine's own modules behind the console's needs.
// Stored settings stay in memory until the storage module is wired in; taps, screenshots and
// the advertisement stand-in answer with an error naming the missing module, never a guess.

#include <map>
#include <string>

#include "Engine/Automation/ConsoleHost.h"

namespace engine {

class World;

class HeadlessHost final : public ConsoleHost {
public:
    HeadlessHost(World& world, std::string dataDir);

    Result<TapOutcome> Tap(Object& target, Component* button) override;
    Status TapAt(Vec2 canvas) override;
    Status Screenshot(const std::string& pngPath) override;
    std::optional<std::string> Pref(const std::string& key) override;
    Status SetPref(const std::string& key, const std::string& text) override;
    Status SetAdOutcome(AdOutcome outcome) override;

private:
    World& _world;
    std::string _dataDir;
    std::map<std::string, std::string> _prefs;
};

}  // namespace engine
