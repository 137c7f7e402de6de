/*
 * Runs the list at once for a zero or negative delay, otherwise through a delay tied to this
 * component, which is dropped if its object is deactivated.
 */
#include "Engine/Core/ActionTrigger.h"

#include "Engine/Core/Registry.h"
#include "Engine/Core/World.h"

namespace engine {

void ActionTrigger::OnFirstFrame() {
    if (delay <= 0) {
        Run();
        return;
    }
    (void)Delay(*this, delay, [this] { Run(); });
}

void SceneSwitch::Load(int index) {
    GetWorld().LoadScene(index);
}

void RegisterCoreComponents() {
    RegisterComponent<ActionTrigger>("ActionTrigger");
    RegisterComponent<SceneSwitch>("SceneSwitch");
}

}  // namespace engine
