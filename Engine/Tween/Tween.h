#pragma once
// Engine/Tween: value animations. A value of a target (a component or scene object) goes from
// its start to an end over a duration on scaled game time, through a getter and a setter of
// the target (TweenAccess.h), eased by a named easing (Ease.h, OutQuad unless set) or an
// authored curve (Curve.h). Kinds: numbers, 2D and 3D vectors, colours, opacity, whole-number
// counting, typing a rich text (RichText.h), jumps, shortest-way rotations, rotation shakes,
// call-backs, and sequences of all of them.
//
// Rules of use:
// - One animation system per world (TweenSystem::Of, Tweens() for the current world), stepped
//   at FrameStage::Animation; completion call-backs run in that step, in start order.
// - Stopping (a handle's Kill, KillTarget, KillTree, KillScene, KillAll) never completes: no
//   call-back runs. An animation whose target is destroyed stops the same way, before touching
//   it. Stop what is yours: a tree going away (KillTree), or the scene (KillScene) when it
//   ends; KillAll reaches what is kept across loads as well.
// - The system owns the animations; callers keep generation-checked TweenHandles, which are
//   harmless once stale. Storage is reused, so running animations does not allocate.
// - Everything runs on the main thread.

#include "Engine/Tween/Curve.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/RichText.h"
#include "Engine/Tween/TweenAccess.h"
#include "Engine/Tween/TweenAction.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/Tween/TweenSystem.h"
