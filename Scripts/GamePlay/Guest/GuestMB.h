#pragma once
// The walking figure of a guest or a scripted character: its look and the jump parameters of
// its walks between the entrance, the window and the party.

#include "Engine/Core/Component.h"
#include "Engine/UI/Image.h"

class GuestMB : public engine::Component {
public:
    engine::Ref<engine::Image> View;
    float Duration = 2;
    int ValueJumps = 5;
    float JumpHeight = 35;

    template <class V>
    void Reflect(V& v) {
        v.Field("View", View);
        v.Field("Duration", Duration);
        v.Field("ValueJumps", ValueJumps);
        v.Field("JumpHeight", JumpHeight);
    }
};
