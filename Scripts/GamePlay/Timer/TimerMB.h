#pragma once
// The night's clock on the desk: counts the night down on scaled time and, once it has run out,
// tells the night controller every frame until the controller stops the night. In the last
// seconds it warns by more than colour: the label grows, beats once a second and ticks. At the
// relaxed pace the night is longer and the clock stands while there is something to read.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Hint/HintMB.h"

class TimerMB : public engine::Component {
public:
    engine::Ref<engine::Text> Text;
    // The warning: from this many whole seconds left the label takes the colour, grows to
    // the scale (plus a beat that fades over each second) and the clock ticks once a second.
    float WarningTime = 10;
    engine::Color WarningColor{1, 0.27f, 0.2f, 1};
    float WarningScale = 1.3f;
    // The how-to-play card: at the relaxed pace the clock stands while it holds the night.
    engine::Ref<HintMB> HowToPlay;

    float TimeRemaining() const { return _timeRemaining; }
    // Back to the night's full length; the pause switch stays as it is.
    void Refresh();
    void SetPause();
    void SetPlay();

    template <class V>
    void Reflect(V& v) {
        v.Field("Text", Text);
        v.Field("WarningTime", WarningTime);
        v.Field("WarningColor", WarningColor);
        v.Field("WarningScale", WarningScale);
        v.Field("HowToPlay", HowToPlay);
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
    // At the relaxed pace nobody loses time to reading: not while a scripted character talks,
    // nor while the how-to-play card is open and holds the night.
    bool StandsForReading() const;
    // Whole seconds left, as the label shows them.
    long long ShownSeconds() const;

    float _timeRemaining = 0;
    bool _IsPause = false;
    // The label's authored look, taken on its first change, so the warning can be undone.
    bool _lookKept = false;
    engine::Color _color;
    engine::Vec3 _scale{1, 1, 1};
    long long _lastShown = -1;
};
