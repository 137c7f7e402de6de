#pragma once
// The game's controller over the ad mediation SDK. FIXME: only its place in the bootstrap scene
// exists so far (it survives scene loads and can be constructed); showing advertisements comes
// with the advertising work.

#include <functional>

#include "Engine/Core/Component.h"

class AdController : public engine::Component {
public:
    // Prepares the SDK; the bootstrap scene calls it before anything asks for an advertisement.
    void Construct();
    bool IsConstructed() const { return _constructed; }
    // FIXME: placeholders until the controller drives the SDK: no advertisement, no reward.
    void ShowRewarded(std::function<void()> OnRewarded);
    void ShowInterstitial();

    template <class V>
    void Reflect(V& v) {
        v.Method("Construct", &AdController::Construct);
        v.Method("IsConstructed", &AdController::IsConstructed);
    }

protected:
    void OnCreate() override;

private:
    bool _constructed = false;
};
