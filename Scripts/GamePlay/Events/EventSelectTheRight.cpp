/*
 * Runs one episode around a single button. Switching on queues the episode's guest and subscribes
 * to the controller's new-guest signal; a press checks the guest at the window against Types, pays
 * and launches the award picture if it matches, then locks the button. The signal unlocks it
 * again, unless a right answer has finished a one-time episode. Switching off or destroying the
 * component drops any flight and hides the picture.
 */
#include "Scripts/GamePlay/Events/EventSelectTheRight.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Scene.h"

namespace {

// A component without a rectangle counts as standing at the world origin.
engine::Vec3 WorldPositionOf(const engine::Component& component) {
    const engine::Rect* rect = component.GetComponent<engine::Rect>();
    return rect ? rect->WorldPosition() : engine::Vec3{};
}

}  // namespace

void EventSelectTheRight::OnActivate() {
    GamePlayController* controller = scene::Controller();
    if (!controller) return;
    // Listened to only while switched on.
    _newGuest = controller->NewGuestAction.Connect(this, &EventSelectTheRight::SetEnabledButton);
    // MaxIndex is exclusive, so the defaults 1 and 5 give a place from 1 to 4.
    controller->InsertGuests(GuestCFG, engine::RandomInt(MinIndex, MaxIndex));
    if (engine::Image* image = Image.Get()) image->SetEnabled(true);
    const engine::Button* button = Button.Get();
    // The button's state outlives a switch-off, so the mark is matched to it here.
    if (engine::Object* mark = UsedMark.Get()) mark->SetActive(button && !button->Enabled());
}

void EventSelectTheRight::OnFirstFrame() {
    if (engine::Button* button = Button.Get()) Listen(button->Clicked, &EventSelectTheRight::GuestCheck);
}

void EventSelectTheRight::OnDeactivate() {
    _newGuest.Disconnect();
    ResetAwardView();
}

void EventSelectTheRight::OnDestroy() {
    ResetAwardView();
}

void EventSelectTheRight::GuestCheck() {
    GamePlayController* controller = scene::Controller();
    const engine::Asset<::GuestCFG>* guest = controller ? &controller->CurrentGuest() : nullptr;
    // Both the pointer and the asset it points to may be empty; either one counts as a wrong
    // answer.
    const bool isRight =
        guest && *guest && std::find(Types.begin(), Types.end(), (*guest)->Type) != Types.end();
    if (isRight) {
        if (WalletMB* wallet = scene::Wallet()) wallet->Add(Award);
        if (AudioPooler* audio = scene::Audio()) audio->TruthPlay();
        if (engine::Rect* award = AwardView.Get()) {
            award->GetObject().SetActive(true);
            const GuestMB* view = controller->CurrentGuestView();
            const engine::Image* target = view ? view->View.Get() : nullptr;
            if (target)
                engine::MoveTo(*award, WorldPositionOf(*target), MoveDuration)
                    .SetCurve(MoveCurve)
                    .OnComplete([self = engine::Ref<EventSelectTheRight>(this)] {
                        // The flight animates the award's rectangle, which may outlast this
                        // component, hence the weak check.
                        if (EventSelectTheRight* alive = self.Get()) alive->SetStartView();
                    });
        }
        // Only a right answer finishes a one-time episode; after a wrong one the next guest gives
        // another try.
        if (IsOne) {
            _isFinished = true;
            if (engine::Image* image = Image.Get()) image->SetEnabled(false);
        }
    } else if (AudioPooler* audio = scene::Audio()) {
        audio->WrongPlay();
    }
    // The button waits for the next guest, right or wrong: one press per guest.
    SetUsed(true);
}

void EventSelectTheRight::SetEnabledButton() {
    if (_isFinished) return;
    SetUsed(false);
}

void EventSelectTheRight::SetUsed(bool used) {
    if (engine::Button* button = Button.Get()) button->SetEnabled(!used);
    if (engine::Object* mark = UsedMark.Get()) mark->SetActive(used);
}

void EventSelectTheRight::SetStartView() {
    engine::Rect* award = AwardView.Get();
    if (!award) return;
    // Hidden before it is moved, so the jump back to the episode is not seen.
    award->GetObject().SetActive(false);
    award->SetWorldPosition(WorldPositionOf(*this));
}

void EventSelectTheRight::ResetAwardView() {
    engine::Rect* award = AwardView.Get();
    // The scene may be going down with its world, and its animations with it.
    if (engine::TweenSystem* tweens = engine::TweenSystem::FindCurrent(); award && tweens)
        tweens->KillTarget(*award);
    // Must follow the kill, or a running flight would overwrite the restored position.
    SetStartView();
}
