#pragma once
// Engine/Core: scene objects and components with their lifecycle, scenes by build index, the
// frame, time and its holds, random draws, delayed actions, notifications and authored action
// lists, reflection, scene files, content and the debug log.
//
// Rules of use:
// - The scene tree owns objects and their components; assets are shared; everything else
//   refers to them through generation-checked Ref<T> handles that read empty once the target
//   is gone.
// - Changes to the tree during a frame are deferred: destruction and scene loads happen at the
//   end of the frame.
// - Runtime failures (content, files) are values (Result, Status) with one message naming the
//   file, the object and the field; programmer mistakes are assertions.
// - A component listens with Listen(sink, &T::Method), which ends with it; what stops game time
//   takes a TimeHold, and time runs again only when the last hold is released.
// - Everything runs on the main thread; nothing here reads the wall clock.

#include "Engine/Core/ActionList.h"
#include "Engine/Core/ActionTrigger.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Delay.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Notification.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Registry.h"
#include "Engine/Core/Result.h"
#include "Engine/Core/SceneFile.h"
#include "Engine/Core/TimeHold.h"
#include "Engine/Core/World.h"
