/*
 * Cycles a figure through waiting, approaching and being pushed back. ScheduleApproach waits a
 * random time, MoveToCenter slides the figure to offset 0, and arrival shows the scream. A press
 * on the figure pays, puts it back and schedules a new approach; after an arrival nothing is
 * scheduled until a press or a new activation.
 */
#include "Scripts/GamePlay/Events/Screamer.h"

#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/AudioPooler.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/AccessOptions.h"
#include "Scripts/Scene.h"

namespace {

// Brings an angle into one turn: 450 gives 90, and -90 gives 270 because fmod keeps the sign.
float Turn360(float degrees) {
    const float turned = std::fmod(degrees, 360.f);
    return turned < 0 ? turned + 360.f : turned;
}

}  // namespace

void Screamer::OnFirstFrame() {
    if (engine::Button* button = _character.Get()) Listen(button->Clicked, &Screamer::GoBack);
    // Saved now because ShowScream overwrites the view's picture.
    if (engine::Image* view = _screamView.Get()) _screamPicture = view->Picture;
}

void Screamer::OnActivate() {
    ScheduleApproach();
}

// The figure stays where it was stopped and the scream keeps its state: the episode resumes
// from there when it is switched on again.
void Screamer::OnDeactivate() {
    engine::CancelDelay(_delayActionCall);
    StopFigure();
}

void Screamer::OnDestroy() {
    engine::CancelDelay(_delayActionCall);
    StopFigure();
}

void Screamer::MoveToCenter() {
    if (engine::Rect* frame = _rect.Get()) {
        const engine::Vec3 now = frame->WorldRotation();
        // The figure slides only along its Y offset, so turning the frame is what varies the side
        // it comes from.
        const float turn = static_cast<float>(engine::RandomInt(0, 360));
        frame->SetWorldRotation({Turn360(now.x), Turn360(now.y), turn});
    }
    StopFigure();
    engine::Rect* figure = _rectCharacter.Get();
    if (!figure) return;
    const float duration = engine::RandomFloat(_minDurationToCenter, _maxDurationToCenter);
    engine::Ref<Screamer> self(this);
    engine::AnchorYTo(*figure, 0, duration).OnComplete([self] {
        if (Screamer* screamer = self.Get()) screamer->ShowScream();
    });
}

void Screamer::ShowScream() {
    const bool calm = scene::Access().calm;
    // Without a calm picture the authored one is shown even in calm mode.
    if (engine::Image* view = _screamView.Get())
        view->Picture = calm && _calmPicture ? _calmPicture : _screamPicture;
    if (engine::Object* shown = _screamObj.Get()) shown->SetActive(true);
    if (calm)
        if (AudioPooler* audio = scene::Audio()) audio->EffectPlay(_calmSound);
}

// Every press pays, whatever the figure is doing; the scream is left for its own binding.
void Screamer::GoBack() {
    if (WalletMB* wallet = scene::Wallet()) wallet->Add(_reward);
    if (AudioPooler* audio = scene::Audio()) audio->TruthPlay();
    StopFigure();
    // Set after the stop, or the running slide would overwrite it; the default 325 puts the figure
    // at -325.
    if (engine::Rect* figure = _rectCharacter.Get())
        figure->AnchorOffset = {figure->AnchorOffset.x, -_tensionValue};
    // A wait still pending would otherwise start a second approach, its handle lost to the new
    // one.
    engine::CancelDelay(_delayActionCall);
    ScheduleApproach();
}

void Screamer::ErrorEvent() {
    if (engine::Object* scream = _screamObj.Get()) scream->SetActive(false);
}

void Screamer::ScheduleApproach() {
    const float delay = engine::RandomFloat(_minDelay, _maxDelay);
    // The callback holds a bare this, so OnDeactivate and OnDestroy cancel the wait.
    _delayActionCall = engine::Delay(*this, delay, [this] { MoveToCenter(); });
}

void Screamer::StopFigure() {
    engine::TweenSystem* tweens = engine::TweenSystem::FindCurrent();
    engine::Rect* figure = _rectCharacter.Get();
    if (tweens && figure) tweens->KillTarget(*figure);
}
