#pragma once
// Engine/Ads: the stand-in for an ad mediation SDK. No network: advertisements "load" after a
// delay, may fail to fill, and end as AdStandIn's outcome says.
//
// Rules of use:
// - Build one AdManager with AdManagerBuilder and keep it (the game's ad controller owns it).
//   Banner views come from the manager, one per size, and live as long as it.
// - Show(kind) shows a loaded advertisement of that kind, if there is one. Nothing it causes
//   is raised inside the call: every event (loaded, failed to load with an AdError, rewarded
//   completed, rewarded closed) comes in a later frame, on the main thread, from AdFrameSystem
//   in the input stage.
// - Time is unscaled: a game paused with time scale 0 does not hold an advertisement up. From
//   the moment a full-screen or rewarded advertisement goes up until it ends, its manager holds
//   the cover of the game (Engine/Core/TimeHold.h) in the current world: both clocks stop for
//   the rest of each frame that ends its input stage covered, and no key or tap reaches the
//   game (Engine/UI/Input.h).
// - Headless (no presenter), an advertisement stays up for Settings().headlessDuration, then
//   ends as Outcome() said when it was shown: complete (auto), closed early, or failed to load
//   (then nothing goes up at all). In a window an AdPresenter draws the test advertisement
//   and banner; with the outcome on auto the player closes it, and a rewarded one completes
//   when its countdown ends.
// - AdStandIn's outcome, settings and presenter are process-wide; the console sets the outcome.

#include "Engine/Ads/AdFrameSystem.h"
#include "Engine/Ads/AdManager.h"
#include "Engine/Ads/AdManagerBuilder.h"
#include "Engine/Ads/AdPresenter.h"
#include "Engine/Ads/AdStandIn.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Ads/BannerView.h"
