#pragma once
// While the pause menu is shown the game world stands still.

#include "Engine/Core/Component.h"
#include "Engine/Core/TimeHold.h"

class PauseMenu : public engine::Component {
public:
    template <class V>
    void Reflect(V&) {}

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    engine::TimeHold _pause;
};
