#pragma once
// A night episode switched on and off by authored content: while its object is on, a figure
// creeps toward the centre of its frame from a random direction after a random wait. Each
// press on the figure pays a little and pushes it back; a figure that reaches the centre
// switches the scream on, which only an authored binding (ErrorEvent) clears. In the calm mode
// the scream shows a calm picture instead and gives a soft cue, never a shouting face.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/Delay.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Picture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"

class Screamer : public engine::Component {
public:
    void MoveToCenter();
    void GoBack();
    void ErrorEvent();

    template <class V>
    void Reflect(V& v) {
        v.Field("_rect", _rect);
        v.Field("_character", _character);
        v.Field("_rectCharacter", _rectCharacter);
        v.Field("_tensionValue", _tensionValue);
        v.Field("_minDurationToCenter", _minDurationToCenter);
        v.Field("_maxDurationToCenter", _maxDurationToCenter);
        v.Field("_minDelay", _minDelay);
        v.Field("_maxDelay", _maxDelay);
        v.Field("_reward", _reward);
        v.Field("_screamObj", _screamObj);
        v.Field("_screamView", _screamView);
        v.Field("_calmPicture", _calmPicture);
        v.Field("_calmSound", _calmSound);
        v.Method("MoveToCenter", &Screamer::MoveToCenter);
        v.Method("GoBack", &Screamer::GoBack);
        v.Method("ErrorEvent", &Screamer::ErrorEvent);
    }

protected:
    void OnFirstFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void ScheduleApproach();
    void StopFigure();
    void ShowScream();

    engine::Ref<engine::Rect> _rect;
    engine::Ref<engine::Button> _character;
    engine::Ref<engine::Rect> _rectCharacter;
    float _tensionValue = 325;
    float _minDurationToCenter = 2;
    float _maxDurationToCenter = 5;
    float _minDelay = 2;
    float _maxDelay = 10;
    int _reward = 2;
    engine::Ref<engine::Object> _screamObj;
    // The scream's picture, swapped for the calm one while the calm mode is on.
    engine::Ref<engine::Image> _screamView;
    engine::Asset<engine::Picture> _calmPicture;
    engine::Asset<engine::AudioClip> _calmSound;
    engine::Asset<engine::Picture> _screamPicture;  // as authored, taken on the first frame
    // Kept after it runs or is cancelled; cancelling a spent handle is harmless.
    engine::DelayHandle _delayActionCall;
};
