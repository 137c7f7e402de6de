#pragma once
// Plays authored keyframe clips (Clip.h) on the objects below it, on scaled game time, one
// clip at a time: Play(name) starts one from its beginning; a looping clip wraps, a one-shot
// clip holds its last values and stops. playOnActivate names a clip to start each time the
// player switches on.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Clip.h"

namespace engine {

class Object;

class ClipPlayer : public Component {
public:
    std::vector<Asset<Clip>> Clips;
    std::string PlayOnActivate;

    template <class V>
    void Reflect(V& v) {
        v.Field("clips", Clips);
        v.Field("playOnActivate", PlayOnActivate);
        v.Method("Play", &ClipPlayer::Play);
        v.Method("Stop", &ClipPlayer::Stop);
        v.Method("IsPlaying", &ClipPlayer::IsPlaying);
    }

    // An unknown name is logged and plays nothing.
    void Play(std::string name);
    void Stop();
    bool IsPlaying() const { return _clip != nullptr; }
    const Clip* Current() const { return _clip; }
    float Time() const { return _time; }
    // Moves the current clip to `time` and applies it.
    void Seek(float time);

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    void Apply();
    const Clip* _clip = nullptr;
    float _time = 0;
    std::vector<Ref<Object>> _targets;  // one per track of the current clip
};

}  // namespace engine
