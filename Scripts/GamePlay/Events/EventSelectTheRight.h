#pragma once
// The pick-the-right-guest episode: while switched on it slips its own guest into the queue,
// and its button pays an award when the guest at the window is of a wanted kind. The award's
// picture flies from the episode to the guest. Once pressed, the button waits for the next
// guest and says so with its mark, not by its dimmer shade alone.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Tween/Curve.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"

class EventSelectTheRight : public engine::Component {
public:
    std::vector<::GuestCFG::Types> Types;
    engine::Ref<engine::Button> Button;
    int Award = 0;
    int MinIndex = 1;
    int MaxIndex = 5;  // exclusive
    bool IsOne = false;
    float MoveDuration = 1.5f;
    engine::Curve MoveCurve;
    engine::Asset<::GuestCFG> GuestCFG;
    engine::Ref<engine::Rect> AwardView;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Object> UsedMark;  // shown over the button while it waits

    void GuestCheck();
    void SetEnabledButton();
    void SetStartView();

    template <class V>
    void Reflect(V& v) {
        v.Field("Types", Types);
        v.Field("Button", Button);
        v.Field("Award", Award);
        v.Field("MinIndex", MinIndex);
        v.Field("MaxIndex", MaxIndex);
        v.Field("IsOne", IsOne);
        v.Field("MoveDuration", MoveDuration);
        v.Field("MoveCurve", MoveCurve);
        v.Field("GuestCFG", GuestCFG);
        v.Field("AwardView", AwardView);
        v.Field("Image", Image);
        v.Field("UsedMark", UsedMark);
        v.Field("_isFinished", _isFinished);
        v.Method("GuestCheck", &EventSelectTheRight::GuestCheck);
        v.Method("SetEnabledButton", &EventSelectTheRight::SetEnabledButton);
        v.Method("SetStartView", &EventSelectTheRight::SetStartView);
    }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    // Stops the flight where it is and puts the picture back, hidden, on the episode.
    void ResetAwardView();
    void SetUsed(bool used);

    bool _isFinished = false;
    engine::Connection _newGuest;
};
