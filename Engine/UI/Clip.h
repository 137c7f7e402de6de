#pragma once
// An authored keyframe clip, a content file (JSON) that a ClipPlayer plays:
//
//   { "name": "Pulse", "length": 1.0, "loop": true,
//     "tracks": [ { "path": "Icon", "property": "scale.x", "keys": [[0, 1], [0.5, 1.2], [1, 1]] } ] }
//
// `path` names an object below the player ("" is the player's own object, "A/B" a grandchild).
// Properties: position.x, position.y (the anchorOffset), rotation.x/y/z, scale.x, scale.y,
// alpha (the colour alpha of its Graphic), groupAlpha (its Group), active (on at >= 0.5).
// Keys are [time, value], interpolated linearly; `active` steps.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Result.h"

namespace engine {

class Content;

enum class ClipProperty {
    PositionX,
    PositionY,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    Alpha,
    GroupAlpha,
    Active
};

struct ClipKey {
    float time = 0, value = 0;
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    std::vector<ClipKey> keys;  // ascending time
    float Sample(float time) const;
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

Result<std::shared_ptr<const Clip>> LoadClip(std::string_view path, std::string bytes);

}  // namespace engine
