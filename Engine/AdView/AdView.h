#pragma once
// Engine/AdView: what the ad stand-in looks like on a screen. The test advertisement and test
// banners are laid out on the reference canvas (AdLayout), kept from the stand-in's last frame
// (AdOverlay, the AdPresenter a window installs) and drawn over the game through any Renderer
// (AdPainter), so a window and an offscreen picture show the same thing.
//
// Rules of use:
// - Install one AdOverlay with AdStandIn::SetPresenter while a player can see the screen, and
//   take it out again (SetPresenter(nullptr)) before it ends.
// - Route every tap through AdOverlay::Catches first: while an advertisement is up it takes
//   them all, and a banner takes those on its strip. Only a press and a release on the close
//   button close the advertisement (AdStandIn::CloseShown).
// - AdPainter owns the textures of its labels; draw it after the game's UI and before Present.
// - No SDL types here: the painter draws through Renderer and TextRasterizer.
// - Everything runs on the main thread.

#include "Engine/AdView/AdLayout.h"
#include "Engine/AdView/AdOverlay.h"
#include "Engine/AdView/AdPainter.h"
