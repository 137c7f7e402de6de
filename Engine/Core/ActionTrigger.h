#pragma once
// Runs an authored action list once, a number of seconds (scaled game time) after its first
// frame: the way a scene's author starts things without code (scene 0 leaves for the menu with
// it, fixtures use it to set up).

#include "Engine/Core/ActionList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Delay.h"

namespace engine {

class ActionTrigger : public Component {
public:
    float delay = 0;
    ActionList actions;

    template <class V>
    void Reflect(V& v) {
        v.Field("delay", delay);
        v.Field("actions", actions);
        v.Method("Run", &ActionTrigger::Run);
    }

    void Run() { actions.Invoke(); }

protected:
    void OnFirstFrame() override;
};

// Loads a scene by build index when told to (from a button's authored listener, for example).
class SceneSwitch : public Component {
public:
    template <class V>
    void Reflect(V& v) {
        v.Method("Load", &SceneSwitch::Load);
    }
    void Load(int index);
};

// Makes ActionTrigger and SceneSwitch known to scene files.
void RegisterCoreComponents();

}  // namespace engine
