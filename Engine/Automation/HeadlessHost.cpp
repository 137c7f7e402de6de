/*
 * Carries out the console's requests with the engine's own modules. Both taps need a current input
 * system and lay the world out before pressing. The host holds just the world; input, settings and
 * the ad outcome are reached through static calls, so they are shared with other code that uses
 * them.
 */
#include "Engine/Automation/HeadlessHost.h"

#include "Engine/Ads/AdStandIn.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/Rect.h"

namespace engine {

HeadlessHost::HeadlessHost(World& world) : _world(world) {}

namespace {
// The walk starts at o itself, so an object counts as within itself; a null o gives false.
bool IsWithin(const Object* o, const Object& ancestor) {
    for (; o; o = o->Parent())
        if (o == &ancestor) return true;
    return false;
}
}  // namespace

Result<TapOutcome> HeadlessHost::Tap(Object& target, Component* button) {
    Input* input = Input::Current();
    if (!input) return MakeError("this world has no input system");
    // With no button given, the target's own is wanted, and it may have none: wanted then stays
    // null and the looser rule at the end applies.
    Button* wanted = button ? dynamic_cast<Button*>(button) : target.GetComponent<Button>();
    if (button && !wanted) return MakeError(button->Type().name + " is not a Button");
    // The commands before this one may have moved things since the last frame's layout.
    LayOut(_world);
    Rect* rect = target.GetComponent<Rect>();
    if (!rect) return MakeError(target.Path() + " has no Rect to tap");
    // The press lands on whatever is at that point, so a different button lying over the wanted
    // one is returned here and the result is Blocked.
    Button* clicked = input->Tap(rect->WorldCenter());
    // A button must click itself; a plain object counts any click on it or inside it.
    if (wanted) return clicked == wanted ? TapOutcome::Clicked : TapOutcome::Blocked;
    return clicked && IsWithin(&clicked->GetObject(), target) ? TapOutcome::Clicked : TapOutcome::Blocked;
}

Status HeadlessHost::TapAt(Vec2 canvas) {
    Input* input = Input::Current();
    if (!input) return MakeError("this world has no input system");
    LayOut(_world);
    // The button that was hit is ignored, so a tap on an empty spot succeeds too.
    input->Tap(canvas);
    return {};
}

Status HeadlessHost::Screenshot(const std::string& pngPath) {
    return RenderScreenshot(_world, pngPath);
}

std::optional<std::string> HeadlessHost::Pref(const std::string& key) {
    return StoredSettings::Get().Get(key);
}

Status HeadlessHost::SetPref(const std::string& key, const std::string& text) {
    Settings& s = StoredSettings::Get();
    // A refused text returns before the flush.
    if (Status set = s.TrySet(key, text); !set) return set;
    return s.Flush();
}

Status HeadlessHost::SetAdOutcome(AdOutcome outcome) {
    AdStandIn::SetOutcome(outcome);
    return {};
}

}  // namespace engine
