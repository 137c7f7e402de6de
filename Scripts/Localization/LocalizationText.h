#pragma once
// A text label kept in the current language: the first entry of the current language, else the
// first English one, else the label stays as authored.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/Text.h"
#include "Scripts/Localization/Language.h"
#include "Scripts/Localization/Translation.h"

class LocalizationText : public engine::Component {
public:
    LocalizationText();

    // The label keeps its current text until the next language change.
    void SetTranslations(std::vector<Translation> translations);
    // The label shows the new texts at once.
    void SetLocalization(std::vector<Translation> translations);

    template <class V>
    void Reflect(V& v) {
        v.Field("_text", _text);
        v.Field("_translations", _translations);
        v.Method("SetTranslations", &LocalizationText::SetTranslations);
        v.Method("SetLocalization", &LocalizationText::SetLocalization);
    }

protected:
    void OnFirstFrame() override;

private:
    void Translate(Language language);
    const Translation* FirstOf(Language language) const;

    engine::Ref<engine::Text> _text;
    std::vector<Translation> _translations;
};
