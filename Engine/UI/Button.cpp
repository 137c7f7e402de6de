/*
 * Decides whether a button can be used by scanning the Groups on its object and its ancestors, and
 * runs its listeners.
 */
#include "Engine/UI/Button.h"

#include "Engine/Core/Object.h"
#include "Engine/UI/Group.h"

namespace engine {

bool Button::IsLive() const {
    if (!IsAlive() || !IsActiveAndEnabled() || !Interactable) return false;
    // Starts at the button's own object, so a Group beside it counts too; a disabled Group blocks
    // nothing.
    for (const Object* o = &GetObject(); o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<const Group*>(o->ComponentAt(i));
                g && g->IsAlive() && g->Enabled() && !g->Interactable)
                return false;
    return true;
}

bool Button::IsArmed() const {
    // Unlike in IsLive, a disabled Group still counts here.
    for (const Object* o = &GetObject(); o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<const Group*>(o->ComponentAt(i)); g && g->IsAlive() && !g->IsArmed())
                return false;
    return true;
}

void Button::Click() {
    // Taken before the listeners run, because afterwards `this` may already be gone.
    Ref<Button> self(this);
    OnClick.Invoke();
    // An authored listener may have destroyed the button; its code listeners then stay quiet.
    if (self) Clicked.Raise();
}

}  // namespace engine
