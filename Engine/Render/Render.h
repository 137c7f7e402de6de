#pragma once
// Engine/Render: drawing. One small interface (Renderer: textured quads with transform, tint
// and alpha, clipping) with SDL backends for a window and for an offscreen surface that writes
// PNG files; the picture and font assets; the text module that turns styled runs into pixels.
//
// Rules of use:
// - Nothing above the Sdl* files sees an SDL type: a later backend draws into a browser canvas.
// - Pictures and fonts are immutable shared assets (engine::Asset<T>) loaded through the
//   content loaders that SetRenderLoaders installs. Textures belong to the renderer that made
//   them; whoever asked for a texture releases it.
// - Output coordinates are pixels, y down; the UI maps canvas units to them (Letterbox).
// - Everything runs on the main thread.

#include "Engine/Render/Font.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Render/Picture.h"
#include "Engine/Render/Pixels.h"
#include "Engine/Render/RenderLoaders.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/TextRasterizer.h"
