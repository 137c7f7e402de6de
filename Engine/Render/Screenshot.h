#pragma once
// Offscreen pictures of the current scene, for the console, tests and the golden images.

#include <functional>
#include <string>

#include "Engine/Core/Result.h"

namespace engine {

class World;
class Renderer;

// Whoever knows how to draw a scene (the UI module) registers itself here; Render stays below it.
using SceneDrawer = std::function<void(World& world, Renderer& renderer)>;
void SetSceneDrawer(SceneDrawer drawer);

// Draws the scene offscreen at 1080 x 1920 and writes a PNG. The same scene gives the same bytes.
Status RenderScreenshot(World& world, const std::string& pngPath);

}  // namespace engine
