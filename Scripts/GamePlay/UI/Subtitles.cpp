#include "Scripts/GamePlay/UI/Subtitles.h"

#include "Engine/Tween/RichText.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/UiTweens.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/Saves/AccessOptions.h"
#include "Scripts/Scene.h"

namespace {

constexpr float kBackdropAlpha = 0.35f;

// The pause after a monologue line belongs to the night's tuning; without a controller there
// is no pause to keep.
float MonologueDelay() {
    const GamePlayController* controller = scene::Controller();
    return controller ? controller->Settings().MonologueDelay : 0.f;
}

// A line that waits for a tap never moves on by itself: the speaker's tap moves it.
bool LinesWaitForTap() {
    return scene::Access().lines == LinesAdvance::Tap;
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
    TypeLine(*label, targetText).OnComplete([self] {
        if (Subtitles* s = self.Get()) s->_isFinished = true;
    });
}

float Subtitles::TypingDuration() const {
    switch (scene::Access().typing) {
        case TypingSpeed::Fast:
            return Duration / 3;
        case TypingSpeed::Instant:
            return 0;
        case TypingSpeed::Normal:
            break;
    }
    return Duration;
}

engine::TweenHandle Subtitles::TypeLine(engine::Text& label, const std::string& targetText) {
    const float duration = TypingDuration();
    engine::TweenHandle typing = engine::TypeText(label, targetText, duration);
    // Instant lines are whole from their first frame; the count still ends the line as usual.
    if (duration <= 0) label.VisibleLetters = -1;
    return typing;
}

void Subtitles::SetText(const std::string& targetText, engine::Callback action) {
    engine::Text* label = StartLine();
    engine::TweenSystem& tweens = engine::Tweens();
    engine::Ref<Subtitles> self(this);
    sequence = tweens.Sequence(*this);
    if (label) {
        tweens.Append(sequence, TypeLine(*label, targetText).OnComplete([self] {
            if (Subtitles* s = self.Get()) s->_isFinished = true;
        }));
    } else {
        // Nothing to type into: the speaker still gets its pause and its call.
        _isFinished = true;
    }
    if (LinesWaitForTap()) return;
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
    if (!action || LinesWaitForTap()) return;
    engine::CancelDelay(_delayedAction);
    _delayedAction = DelayAction(MonologueDelay(), std::move(action));
}

void Subtitles::ShowAgain(const std::string& targetText) {
    Set(targetText, nullptr);
    SetBackdropAlpha(kBackdropAlpha);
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
