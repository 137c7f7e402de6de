#pragma once
// What the console asks of the platform around the world: taps through the real input path,
// offscreen screenshots, the stored settings and the advertisement stand-in. The headless
// runner wires the real modules in (HeadlessHost); tests may give their own.

#include <optional>
#include <string>

#include "Engine/Ads/AdTypes.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Result.h"

namespace engine {

class Object;
class Component;

enum class TapOutcome { Clicked, Blocked };

class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    // Presses and releases at the centre of `target` (a button, or an object with one). Clicked
    // only when that button's click ran.
    virtual Result<TapOutcome> Tap(Object& target, Component* button) = 0;
    virtual Status TapAt(Vec2 canvas) = 0;
    virtual Status Screenshot(const std::string& pngPath) = 0;

    virtual std::optional<std::string> Pref(const std::string& key) = 0;
    // Stores and flushes.
    virtual Status SetPref(const std::string& key, const std::string& text) = 0;
    virtual Status SetAdOutcome(AdOutcome outcome) = 0;
};

}  // namespace engine
