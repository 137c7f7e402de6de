#pragma once
// The hint card's text in the current language: one authored text object per language, and
// only the current language's one shown (English for any other language).
// FIXME: one localized label on the card takes this over once the game has localized labels.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Scripts/Localization/Language.h"

class HintLanguage : public engine::Component {
public:
    engine::Ref<engine::Object> English;
    engine::Ref<engine::Object> Russian;

    template <class V>
    void Reflect(V& v) {
        v.Field("English", English);
        v.Field("Russian", Russian);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Show(Language language);

    bool _subscribed = false;
};
