#pragma once
// Shows the ad controller's banner when its scene starts. Put one in each scene that should
// bring the banner back (for example after an authored control hid it).

#include "Engine/Core/Component.h"

class BannerStarter : public engine::Component {
public:
    template <class V>
    void Reflect(V&) {}

protected:
    void OnFirstFrame() override;
};
