#include "Scripts/GamePlay/UI/Subtitles.h"

#include "Engine/Tween/RichText.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Scene.h"

namespace {

constexpr float kBackdropAlpha = 0.35f;

// The pause after a monologue line belongs to the night's tuning; without a controller there
// is no pause to keep.
float MonologueDelay() {
    const GamePlayController* controller = scene::Controller();
    return controller ? controller->Settings().MonologueDelay : 0.f;
}

}  // namespace

void Subtitles::OnCreate() {
    if (engine::Text* label = Text.Get()) label->Value.clear();
    if (const engine::Image* backdrop = BG.Get()) _backdropAlpha = backdrop->Tint.a;
    ShowBackdrop();
}

// The typing reveals letters frame by frame; the backdrop comes with the first of them.
void Subtitles::OnFrame() {
    ShowBackdrop();
}

void Subtitles::OnDestroy() {
    engine::CancelDelay(_delayedAction);
    // The typing's completion lives on the label, which may outlast us.
    StopLine();
}

void Subtitles::SetText(const std::string& targetText) {
    engine::Text* label = StartLine();
    if (!label) {
        _isFinished = true;
        return;
    }
    engine::Ref<Subtitles> self(this);
    engine::TypeText(*label, targetText, Duration).OnComplete([self] {
        if (Subtitles* s = self.Get()) s->_isFinished = true;
    });
}

void Subtitles::SetText(const std::string& targetText, engine::Callback action) {
    engine::Text* label = StartLine();
    engine::TweenSystem& tweens = engine::Tweens();
    engine::Ref<Subtitles> self(this);
    sequence = tweens.Sequence(*this);
    if (label) {
        tweens.Append(sequence, engine::TypeText(*label, targetText, Duration).OnComplete([self] {
            if (Subtitles* s = self.Get()) s->_isFinished = true;
        }));
    } else {
        // Nothing to type into: the speaker still gets its pause and its call.
        _isFinished = true;
    }
    tweens.AppendInterval(sequence, MonologueDelay());
    sequence.OnComplete(std::move(action));
}

void Subtitles::Set(const std::string& targetText, engine::Callback action) {
    StopLine();
    if (engine::Text* label = Text.Get()) {
        label->Value = targetText;
        label->VisibleLetters = -1;
    }
    ShowBackdrop();
    _isFinished = true;
    if (!action) return;
    engine::CancelDelay(_delayedAction);
    _delayedAction = DelayAction(MonologueDelay(), std::move(action));
}

void Subtitles::Refresh() {
    _isFinished = true;
    StopLine();
    SetBackdropAlpha(0);
    if (engine::Text* label = Text.Get()) {
        label->Value.clear();
        label->VisibleLetters = -1;
    }
    engine::CancelDelay(_delayedAction);
}

engine::DelayHandle Subtitles::DelayAction(float delay, engine::Callback action) {
    return engine::Delay(*this, delay, [action = std::move(action)] { engine::Invoke(action); });
}

// Drops the line on screen with whatever it still had pending; a delay started by Set is not
// part of the line and survives.
void Subtitles::StopLine() {
    engine::TweenSystem* tweens = engine::TweenSystem::FindCurrent();
    if (!tweens) return;
    if (engine::Text* label = Text.Get()) tweens->KillTarget(*label);
    tweens->Kill(sequence);
}

engine::Text* Subtitles::StartLine() {
    _isFinished = false;
    StopLine();
    engine::Text* label = Text.Get();
    if (label) label->Value.clear();
    SetBackdropAlpha(kBackdropAlpha);
    return label;
}

void Subtitles::SetBackdropAlpha(float alpha) {
    _backdropAlpha = alpha;
    ShowBackdrop();
}

void Subtitles::ShowBackdrop() {
    engine::Image* backdrop = BG.Get();
    if (!backdrop) return;
    const engine::Text* label = Text.Get();
    const bool letters = label && engine::RichTextLetterCount(label->VisibleValue()) > 0;
    backdrop->Tint.a = letters ? _backdropAlpha : 0;
}
