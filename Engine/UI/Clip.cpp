/*
 * Turns a JSON clip into keyframe tracks and reads a track's value at a given time. LoadClip
 * checks each field's type before reading it and stops at the first problem with an error that
 * names the file and the field, so a caller gets a complete clip or none. It also refuses empty
 * key lists and times that go back, because Sample's binary search needs ascending keys.
 */
#include "Engine/UI/Clip.h"

#include <algorithm>

#include "Engine/Core/Json.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Reflection.h"

namespace engine {

float ClipTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time strictly between the first and last key, so hi is neither
    // begin nor end and lo exists. With keys at 0, 0.5 and 1, time 0.5 gives hi at 1 and lo at
    // 0.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.time; });
    auto lo = hi - 1;
    if (property == ClipProperty::Active) return lo->value;
    // Keys [0, 1] and [0.5, 1.2] at time 0.25: halfway through the span, so 1.1.
    float span = hi->time - lo->time;
    return span <= 0 ? hi->value : Lerp(lo->value, hi->value, (time - lo->time) / span);
}

Result<std::shared_ptr<const Clip>> LoadClip(std::string_view path, std::string bytes) {
    const std::string file(path);
    // A bad key is reported as the path, then "tracks[2].keys[0]: expected [time, value]".
    auto fail = [&](const std::string& field, const std::string& why) {
        return Error{file + ": " + field + ": " + why};
    };
    auto parsed = ParseJson(bytes);
    if (!parsed) return fail("(file)", parsed.error().message);
    const Json& j = *parsed;
    if (!j.is_object()) return fail("(file)", "not a JSON object");
    auto clip = std::make_shared<Clip>();
    if (j.contains("name") && !j["name"].is_string()) return fail("name", "expected a text");
    clip->name = j.value("name", std::string());
    if (clip->name.empty()) {
        // The file name without folder and extension.
        std::string_view stem = path.substr(path.find_last_of('/') + 1);
        // Cut at the first dot: "ui/Pulse.clip.json" becomes "Pulse". Without a slash, npos + 1
        // wraps to 0 and the whole path is searched.
        clip->name = std::string(stem.substr(0, stem.find('.')));
    }
    if (j.contains("length") && !j["length"].is_number()) return fail("length", "expected a number");
    clip->length = j.value("length", 0.0f);
    if (j.contains("loop") && !j["loop"].is_boolean()) return fail("loop", "expected true or false");
    clip->loop = j.value("loop", false);
    if (!j.contains("tracks") || !j["tracks"].is_array()) return fail("tracks", "expected a list");
    static const std::pair<const char*, ClipProperty> kProperties[] = {
        {"position.x", ClipProperty::PositionX},  {"position.y", ClipProperty::PositionY},
        {"rotation.x", ClipProperty::RotationX},  {"rotation.y", ClipProperty::RotationY},
        {"rotation.z", ClipProperty::RotationZ},  {"scale.x", ClipProperty::ScaleX},
        {"scale.y", ClipProperty::ScaleY},        {"alpha", ClipProperty::Alpha},
        {"groupAlpha", ClipProperty::GroupAlpha}, {"active", ClipProperty::Active}};
    float last = 0;
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
        const Json& t = j["tracks"][i];
        std::string at = "tracks[" + std::to_string(i) + "]";
        if (!t.is_object()) return fail(at, "expected an object");
        ClipTrack track;
        if (!t.contains("path") || !t["path"].is_string()) return fail(at + ".path", "expected a text");
        track.path = t["path"].get<std::string>();
        if (!t.contains("property") || !t["property"].is_string())
            return fail(at + ".property", "expected a text");
        std::string prop = t["property"].get<std::string>();
        bool known = false;
        for (const auto& [name, value] : kProperties)
            if (prop == name) track.property = value, known = true;
        if (!known) return fail(at + ".property", "unknown property \"" + prop + "\"");
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
            return fail(at + ".keys", "expected a list of [time, value]");
        for (size_t k = 0; k < t["keys"].size(); ++k) {
            const Json& key = t["keys"][k];
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
                return fail(at + ".keys[" + std::to_string(k) + "]", "expected [time, value]");
            ClipKey ck{key[0].get<float>(), key[1].get<float>()};
            // Equal times pass and make a jump: between other keys, [0.5, 1] and [0.5, 2] sample
            // as 2 at exactly 0.5.
            if (!track.keys.empty() && ck.time < track.keys.back().time)
                return fail(at + ".keys[" + std::to_string(k) + "]", "times must not go back");
            track.keys.push_back(ck);
        }
        last = std::max(last, track.keys.back().time);
        clip->tracks.push_back(std::move(track));
    }
    // A given length wins even when keys run past it; without one, tracks ending at 0.5 and 1.2
    // give 1.2.
    if (!j.contains("length")) clip->length = last;
    return std::shared_ptr<const Clip>(clip);
}

}  // namespace engine
