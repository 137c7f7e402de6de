/*
 * Each function here starts one tween by handing the current tween system a component, an accessor
 * that reads and writes one value of it, and the figures of the animation, and returns the
 * system's handle. Whole fields go through FieldAccess, while single axes, the label values and
 * the world position use the accessors built at the top.
 */
#include "Engine/UI/UiTweens.h"

#include <charconv>
#include <string>

namespace engine {
namespace {

// The setter writes x alone, so a tween of y can run on the same rectangle without either undoing
// the other.
constexpr TweenAccess<float> kAnchorX{
    [](Live& l) { return static_cast<Rect&>(l).AnchorOffset.x; },
    [](Live& l, float v) { static_cast<Rect&>(l).AnchorOffset.x = v; },
};
constexpr TweenAccess<float> kAnchorY{
    [](Live& l) { return static_cast<Rect&>(l).AnchorOffset.y; },
    [](Live& l, float v) { static_cast<Rect&>(l).AnchorOffset.y = v; },
};
// Reads the whole number at the start of the label: "12 left" gives 12, while "Score 12", an empty
// label or a number too large for int keeps the 0. The setter replaces the whole text, so words
// around the number are gone after its first write.
constexpr TweenAccess<int> kShownNumber{
    [](Live& l) {
        const std::string& text = static_cast<Text&>(l).Value;
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    },
    [](Live& l, int v) { static_cast<Text&>(l).Value = std::to_string(v); },
};

constexpr TweenAccess<int> kVisibleLetters{
    [](Live& l) { return static_cast<Text&>(l).VisibleLetters; },
    [](Live& l, int v) { static_cast<Text&>(l).VisibleLetters = v; },
};

const auto& WorldPositionOf() {
    return AccessOf<&Rect::WorldPosition, &Rect::SetWorldPosition>();
}

}  // namespace

TweenHandle MoveTo(Rect& rect, Vec3 worldEnd, float duration) {
    return TweenSystem::Current().To(rect, WorldPositionOf(), worldEnd, duration);
}

TweenHandle JumpTo(Rect& rect, Vec3 worldEnd, float height, int hops, float duration) {
    return TweenSystem::Current().Jump(rect, WorldPositionOf(), worldEnd, height, hops, duration);
}

TweenHandle SizeTo(Rect& rect, Vec2 end, float duration) {
    return TweenSystem::Current().To(rect, FieldAccess<&Rect::Size>(), end, duration);
}

TweenHandle AnchorXTo(Rect& rect, float end, float duration) {
    return TweenSystem::Current().To(rect, kAnchorX, end, duration);
}

TweenHandle AnchorYTo(Rect& rect, float end, float duration) {
    return TweenSystem::Current().To(rect, kAnchorY, end, duration);
}

TweenHandle RotateTo(Rect& rect, Vec3 end, float duration) {
    return TweenSystem::Current().Rotate(rect, FieldAccess<&Rect::Rotation>(), end, duration);
}

TweenHandle ShakeRotation(Rect& rect, const ShakeSettings& settings) {
    return TweenSystem::Current().Shake(rect, FieldAccess<&Rect::Rotation>(), settings);
}

TweenHandle FadeTo(Group& group, float end, float duration) {
    return TweenSystem::Current().Fade(group, FieldAccess<&Group::Alpha>(), end, duration);
}

TweenHandle TypeText(Text& label, std::string_view text, float duration) {
    // The whole line is laid out from the start and only revealed, so its breaks and centring
    // stay put while it types.
    label.Value.assign(text.data(), text.size());
    // The new text and this reset both come before Count, so the getter reads 0 as the starting
    // value and LetterCount measures the new text.
    label.VisibleLetters = 0;
    return TweenSystem::Current().Count(label, kVisibleLetters, label.LetterCount(), duration);
}

TweenHandle CountTo(Text& label, int end, float duration) {
    return TweenSystem::Current().Count(label, kShownNumber, end, duration);
}

}  // namespace engine
