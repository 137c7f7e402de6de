#pragma once
// Engine/UI: the user-interface toolkit. Element rectangles (Rect) on a 1080 x 1920 reference
// canvas (Canvas), images and text labels (Graphic: Image, Text with rich text), buttons,
// group opacity (Group), a grid layout run by the world's layout step (Layout), an animation player for
// authored clips (ClipPlayer), the input system that turns taps into clicks (Input) and the painter that
// draws it all through Engine/Render (UiPainter). The rules are written out in docs/ui.md.
//
// Rules of use:
// - World space is canvas space: canvas units, y up, origin at the bottom left.
// - The scene tree owns the components; pictures, fonts and clips are shared assets.
// - Call RegisterUiComponents() once at start-up, and RegisterUiLoaders(content) on each
//   content set whose scenes hold UI assets.
// - Everything runs on the main thread.

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Clip.h"
#include "Engine/UI/ClipPlayer.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/Group.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiPainter.h"

namespace engine {

class Content;

// Registers Rect, Canvas, Image, Text, Button, Group, GridLayout and ClipPlayer by those names,
// and makes RenderScreenshot draw the UI.
void RegisterUiComponents();
// Picture (PNG, SVG), Font (TTF) and Clip (JSON) loaders.
void RegisterUiLoaders(Content& content);

}  // namespace engine
