#pragma once
// The small passport lying on the desk; a tap opens the large one, which closes back into it.

#include "Engine/UI/Button.h"
#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/UI/Pasport.h"

class PassportButtonMB : public Pasport {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Rect> Rect;

    template <class V>
    void Reflect(V& v) {
        Pasport::Reflect(v);
        v.Field("Button", Button);
        v.Field("Rect", Rect);
    }
};
