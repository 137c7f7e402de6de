#pragma once
// Shown while a scripted character speaks; a tap on it moves the lines on.

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"

class GamePlayController;

class CharacterPanel : public engine::Component {
public:
    engine::Ref<engine::Button> Button;

    template <class V>
    void Reflect(V& v) {
        v.Field("Button", Button);
    }

protected:
    void OnFirstFrame() override;

private:
    engine::Connection _nextLine;  // the tap to the controller, for as long as the panel is there
};
