#include "Engine/Automation/HeadlessHost.h"

#include "Engine/Core/World.h"
#include "Engine/Storage/Settings.h"

namespace engine {

HeadlessHost::HeadlessHost(World& world, Settings& settings) : _world(world), _settings(settings) {}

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
    return _settings.Get(key);
}

Status HeadlessHost::SetPref(const std::string& key, const std::string& text) {
    _settings.Set(key, text);
    return _settings.Flush();
}

Status HeadlessHost::SetAdOutcome(AdOutcome) {
    return MakeError("ads needs the advertisement stand-in, which this build does not have yet");
}

}  // namespace engine
