#pragma once
// The root of a screen: its rectangle always covers the whole 1080 x 1920 reference canvas,
// which the window shows scaled to fit with letterbox bars. Put it on a root object; the
// elements below it anchor to it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    Color Background{0, 0, 0, 1};
    template <class V>
    void Reflect(V& v) {
        v.Field("background", Background);
    }

protected:
    void OnCreate() override;
};

}  // namespace engine
