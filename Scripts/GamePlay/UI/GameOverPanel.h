#pragma once
// The end of a night lost: the ending's picture, text and voice, a restart and, once a night,
// an offer to continue for a rewarded advertisement. While shown the game world stands still.

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/Core/TimeHold.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/Guest/EndingCFG.h"
#include "Scripts/Localization/Language.h"
#include "Scripts/Localization/Translation.h"

class GameOverPanel : public engine::Component {
public:
    engine::Ref<engine::Button> ContinueButton;
    engine::Ref<engine::Button> RestartButton;
    engine::Asset<engine::AudioClip> GopnikVoice;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<engine::Image> View;
    engine::Ref<engine::Text> Description;

    // An ending without texts shows the night settings' default ending.
    void TrySetCFG(const EndingCFG& ending);
    // Restart: the night again from the last save.
    void ClickAction();
    void ContinueGameOver();
    // Reward of the continue advertisement.
    void OnContinue();

    template <class V>
    void Reflect(V& v) {
        v.Field("ContinueButton", ContinueButton);
        v.Field("RestartButton", RestartButton);
        v.Field("GopnikVoice", GopnikVoice);
        v.Field("AudioSource", AudioSource);
        v.Field("View", View);
        v.Field("Description", Description);
        v.Field("_descriptions", _descriptions);
        v.Method("ClickAction", &GameOverPanel::ClickAction);
        v.Method("ContinueGameOver", &GameOverPanel::ContinueGameOver);
        v.Method("OnContinue", &GameOverPanel::OnContinue);
    }

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void ChangeLanguage(Language language);

    // The panel retranslates its description itself rather than through a LocalizationText:
    // an ending falls back the way every other ending lookup does (English, then the first
    // entry), which the widget does not. Empty: the authored text stays as it is.
    std::vector<Translation> _descriptions;
    engine::Connection _languageChange;
    engine::TimeHold _pause;
};
