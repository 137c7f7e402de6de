#pragma once
// The night's clock on the desk: counts the night down on scaled time and, once it has run out,
// tells the night controller every frame until the controller stops the night.

#include "Engine/Core/Component.h"
#include "Engine/UI/Text.h"

class TimerMB : public engine::Component {
public:
    engine::Ref<engine::Text> Text;

    float TimeRemaining() const { return _timeRemaining; }
    // Back to the night's full length; the pause switch stays as it is.
    void Refresh();
    void SetPause();
    void SetPlay();

    template <class V>
    void Reflect(V& v) {
        v.Field("Text", Text);
        v.Field("_timeRemaining", _timeRemaining);
        v.Field("_IsPause", _IsPause);
        v.Method("TimeRemaining", &TimerMB::TimeRemaining);
        v.Method("Refresh", &TimerMB::Refresh);
        v.Method("SetPause", &TimerMB::SetPause);
        v.Method("SetPlay", &TimerMB::SetPlay);
    }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowTime();

    float _timeRemaining = 0;
    bool _IsPause = false;
};
