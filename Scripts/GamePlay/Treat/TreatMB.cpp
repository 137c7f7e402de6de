#include "Scripts/GamePlay/Treat/TreatMB.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Guest/GuestMB.h"
#include "Scripts/Scene.h"

void TreatMB::Eat() {
    engine::Rect* rect = Rect.Get();
    if (!rect) {
        GetWorld().Destroy(&GetObject());
        return;
    }
    // Off the plate before it moves, or the grid would pull it back into its cell.
    if (engine::Rect* background = scene::Get(&EntryPoint::Ref::BG)) {
        const engine::Vec3 onScreen = rect->WorldPosition();
        GetObject().SetParent(&background->GetObject());
        rect->SetWorldPosition(onScreen);
    }
    // With nobody at the window the treat just vanishes where it is at the end of the flight time.
    engine::Vec3 target = rect->WorldPosition();
    if (GamePlayController* controller = scene::Controller())
        if (GuestMB* guest = controller->CurrentGuestView())
            if (auto* guestRect = guest->GetComponent<engine::Rect>()) target = guestRect->WorldPosition();
    engine::Ref<engine::Object> self(&GetObject());
    _flight = engine::MoveTo(*rect, target, Duration).SetCurve(MoveCurve).OnComplete([self] {
        if (engine::Object* object = self.Get()) object->GetWorld().Destroy(object);
    });
}

void TreatMB::OnDestroy() {
    // Stopped, not completed: the picture is already on its way out.
    if (!_flight.IsNull()) _flight.Kill();
}
