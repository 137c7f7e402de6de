#pragma once
// Value animations of UI elements, one call each, on the current world's animation system:
// a rectangle's world position (a move or a walk in hops), its size, one axis of its anchored
// position, its rotation and a rotation shake; a group's opacity; a label typing its text or
// counting a whole number. Each animation's target is the component it changes, so stopping
// that component's animations (TweenSystem::KillTarget) stops these too.

#include <string_view>

#include "Engine/Tween/Tween.h"
#include "Engine/UI/Group.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Text.h"

namespace engine {

TweenHandle MoveTo(Rect& rect, Vec3 worldEnd, float duration);
// `hops` hops of `height` canvas units on the way; the last position is `worldEnd` exactly.
TweenHandle JumpTo(Rect& rect, Vec3 worldEnd, float height, int hops, float duration);
TweenHandle SizeTo(Rect& rect, Vec2 end, float duration);
// One axis of anchorOffset; the other stays as it is.
TweenHandle AnchorXTo(Rect& rect, float end, float duration);
TweenHandle AnchorYTo(Rect& rect, float end, float duration);
// The shortest way round, in degrees.
TweenHandle RotateTo(Rect& rect, Vec3 end, float duration);
// Ends back at the rotation it started from.
TweenHandle ShakeRotation(Rect& rect, const ShakeSettings& settings);
TweenHandle FadeTo(Group& group, float end, float duration);
// Sets the whole text at once and reveals it letter by letter (Text::VisibleLetters), so it
// keeps the layout of the finished line; it ends with every letter shown.
TweenHandle TypeText(Text& label, std::string_view text, float duration);
// From the number the label shows now (0 if it shows none) to `end`, in whole numbers.
TweenHandle CountTo(Text& label, int end, float duration);

}  // namespace engine
