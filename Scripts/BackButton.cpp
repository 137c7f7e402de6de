/*
 * Gathers the marks that answer now from every root of the world, sorts them by priority and
 * offers their buttons to the input until one takes the tap.
 */
#include "Scripts/BackButton.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/UI/Input.h"

bool BackButton::Answers() const {
    if (!IsActiveAndEnabled()) return false;
    if (OnlyWhileOpen.IsNull()) return true;
    // A reference that is not null but yields no card keeps the mark quiet.
    const HintMB* card = OnlyWhileOpen.Get();
    return card && card->IsOpen();
}

bool BackButton::PressTop(engine::World& world) {
    engine::Input* input = engine::Input::Current();
    if (!input) return false;
    std::vector<BackButton*> marks;
    for (size_t r = 0; r < world.RootCount(); ++r)
        for (BackButton* mark : world.Root(r)->GetComponentsInChildren<BackButton>())
            if (mark->Answers()) marks.push_back(mark);
    // An unstable sort could shuffle equal priorities and lose the order gathered above.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const BackButton* a, const BackButton* b) { return a->Priority > b->Priority; });
    for (BackButton* mark : marks)
        if (input->TapIfReachable(mark->GetComponent<engine::Button>())) return true;
    return false;
}
