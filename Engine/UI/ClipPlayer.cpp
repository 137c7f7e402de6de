/*
 * Plays one clip at a time on the objects below the player. Play looks up each track's object once
 * and keeps them in track order, so Apply can pair tracks and targets by index. OnFrame moves the
 * time on and Apply writes the sampled values; Stop drops the clip but leaves the last values in
 * place.
 */
#include "Engine/UI/ClipPlayer.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Group.h"
#include "Engine/UI/Rect.h"

namespace engine {
namespace {

// An empty path gives the root itself; "A/B" finds A, then B below it. A missing step gives null
// and ends the walk.
Object* FindBelow(Object& root, std::string_view path) {
    Object* o = &root;
    while (o && !path.empty()) {
        size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}

}  // namespace

void ClipPlayer::Play(std::string name) {
    // The first clip with the name wins. An unknown name is only logged, and a clip already
    // playing goes on.
    for (const auto& c : Clips) {
        if (!c || c->name != name) continue;
        _clip = c.Get();
        _time = 0;
        _targets.clear();
        for (const ClipTrack& t : _clip->tracks)
            _targets.emplace_back(FindBelow(GetObject(), t.path));
        Apply();
        return;
    }
    Log("ClipPlayer " + GetObject().Path() + ": no clip named \"" + name + "\"");
}

void ClipPlayer::Stop() {
    _clip = nullptr;
    _targets.clear();
}

// The time is not wrapped or clamped here: outside the keys, Sample holds the first or last value.
void ClipPlayer::Seek(float time) {
    if (!_clip) return;
    _time = time;
    Apply();
}

void ClipPlayer::OnActivate() {
    if (!PlayOnActivate.empty()) Play(PlayOnActivate);
}

void ClipPlayer::OnFrame() {
    if (!_clip) return;
    _time += engine::Time::Delta();
    bool finished = false;
    if (_time >= _clip->length) {
        // With length 1, time 1.25 wraps to 0.25. A looping clip of length 0 takes the other
        // branch, which avoids fmod by zero, and ends after one pose.
        if (_clip->loop && _clip->length > 0)
            _time = std::fmod(_time, _clip->length);
        else
            _time = _clip->length, finished = true;
    }
    Apply();
    // Stop comes after Apply, which needs the clip and targets to write the end pose.
    if (finished) Stop();
}

void ClipPlayer::Apply() {
    for (size_t i = 0; i < _clip->tracks.size(); ++i) {
        Object* o = _targets[i].Get();
        if (!o) continue;
        const ClipTrack& t = _clip->tracks[i];
        float v = t.Sample(_time);
        if (t.property == ClipProperty::Active) {
            if (o->ActiveSelf() != (v >= 0.5f)) o->SetActive(v >= 0.5f);
            continue;
        }
        if (t.property == ClipProperty::Alpha) {
            if (auto* g = o->GetComponent<Graphic>()) g->Tint.a = v;
            continue;
        }
        if (t.property == ClipProperty::GroupAlpha) {
            if (auto* g = o->GetComponent<Group>()) g->Alpha = v;
            continue;
        }
        Rect* r = o->GetComponent<Rect>();
        if (!r) continue;
        switch (t.property) {
            case ClipProperty::PositionX:
                r->AnchorOffset.x = v;
                break;
            case ClipProperty::PositionY:
                r->AnchorOffset.y = v;
                break;
            case ClipProperty::RotationX:
                r->Rotation.x = v;
                break;
            case ClipProperty::RotationY:
                r->Rotation.y = v;
                break;
            case ClipProperty::RotationZ:
                r->Rotation.z = v;
                break;
            case ClipProperty::ScaleX:
                r->Scale.x = v;
                break;
            case ClipProperty::ScaleY:
                r->Scale.y = v;
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
