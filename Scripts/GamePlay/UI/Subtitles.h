#pragma once
// The one subtitle line of guests and characters: typed out letter by letter over a fixed
// time (shorter, or none, at the player's typing speed), or put up whole; monologue lines call
// their speaker back after a pause, unless the player has lines wait for a tap.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Delay.h"
#include "Engine/Core/Notification.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

class Subtitles : public engine::Component {
public:
    engine::Ref<engine::Text> Text;
    float Duration = 2.5f;
    engine::Ref<engine::Image> BG;

    bool IsFinished() const { return _isFinished; }
    void SetText(const std::string& targetText);
    // Types the line, waits the controller's MonologueDelay, then calls `action`.
    void SetText(const std::string& targetText, engine::Callback action);
    // The whole line at once; `action`, when given, follows after MonologueDelay.
    void Set(const std::string& targetText, engine::Callback action);
    // A line shown again whole, over its backdrop, with nothing to follow (Refresh may have
    // taken both away).
    void ShowAgain(const std::string& targetText);
    void Refresh();
    // Calls `action` (when given) after `delay` seconds of scaled time; Set keeps the handle.
    engine::DelayHandle DelayAction(float delay, engine::Callback action);

    template <class V>
    void Reflect(V& v) {
        v.Field("Text", Text);
        v.Field("Duration", Duration);
        v.Field("BG", BG);
        v.Field("_isFinished", _isFinished);
        v.Method("IsFinished", &Subtitles::IsFinished);
        v.Method("Refresh", &Subtitles::Refresh);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void StopLine();
    // The common start of both typed forms; the label, or none when the scene gave none.
    engine::Text* StartLine();
    void SetBackdropAlpha(float alpha);
    float TypingDuration() const;
    engine::TweenHandle TypeLine(engine::Text& label, const std::string& targetText);
    // The backdrop at its opacity only once a letter shows: no empty box before a line starts.
    void ShowBackdrop();

    engine::TweenHandle sequence;
    bool _isFinished = true;
    engine::DelayHandle _delayedAction;
    float _backdropAlpha = 0;  // the opacity the backdrop has while letters show
};
