#pragma once
// Scene files: JSON under Content/Scenes/, one file per build index ("Scenes/2.json"). The format
// is described in docs/content.md. A scene is built whole, detached from the world, before
// anything of it goes live: a file with any fault changes nothing and yields one error,
// "FILE: /Object/Path: field: reason".

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Result.h"

namespace engine {

class World;
class Object;

std::string SceneFileName(int index);

using SceneTrees = std::vector<std::unique_ptr<Object>>;

// Reads and builds `file` (a content path); references resolve within the new scene first,
// then among the objects kept across loads.
Result<SceneTrees> BuildSceneFile(World& world, const std::string& file);
Result<SceneTrees> BuildScene(World& world, const std::string& file, std::string_view text);

}  // namespace engine
