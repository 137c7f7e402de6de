#include "Engine/Automation/HeadlessHost.h"

#include "Engine/Core/World.h"

namespace engine {

HeadlessHost::HeadlessHost(World& world, std::string dataDir) : _world(world), _dataDir(std::move(dataDir)) {}

Result<TapOutcome> HeadlessHost::Tap(Object&, Component*) {
    return MakeError("tap needs the UI input system, which this build does not have yet");
}

Status HeadlessHost::TapAt(Vec2) {
    return MakeError("tapxy needs the UI input system, which this build does not have yet");
}

Status HeadlessHost::Screenshot(const std::string&) {
    return MakeError("screenshot needs the offscreen renderer, which this build does not have yet");
}

std::optional<std::string> HeadlessHost::Pref(const std::string& key) {
    auto it = _prefs.find(key);
    if (it == _prefs.end()) return std::nullopt;
    return it->second;
}

Status HeadlessHost::SetPref(const std::string& key, const std::string& text) {
    _prefs[key] = text;
    return {};
}

Status HeadlessHost::SetAdOutcome(AdOutcome) {
    return MakeError("ads needs the advertisement stand-in, which this build does not have yet");
}

}  // namespace engine
