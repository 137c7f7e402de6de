#pragma once
// After the last night of a run: a new run, or the main menu.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"

class WinPanel : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Button> MenuButton;

    template <class V>
    void Reflect(V& v) {
        v.Field("Button", Button);
        v.Field("MenuButton", MenuButton);
    }
};
