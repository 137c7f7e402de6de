/*
 * Picks the label's text from a list of translations, once on the first frame and again on each
 * language change. Both SetLocalization and OnFirstFrame choose the language to ask for, and
 * Translate does the final lookup and writes the label.
 */
#include "Scripts/Localization/LocalizationText.h"

#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

LocalizationText::LocalizationText()
    : _translations{{Language::English, "text"}, {Language::Russian, "текст"}} {}

void LocalizationText::SetTranslations(std::vector<Translation> translations) {
    _translations = std::move(translations);
}

void LocalizationText::SetLocalization(std::vector<Translation> translations) {
    _translations = std::move(translations);
    const Initer* initer = scene::Bootstrap();
    const Language current = initer ? initer->CurrentLanguage() : Language::English;
    Translate(FirstOf(current) ? current : Language::English);
}

// The pointer leads into _translations, so it must not be kept once the list is replaced.
const Translation* LocalizationText::FirstOf(Language language) const {
    for (const Translation& entry : _translations)
        if (entry.language == language) return &entry;
    return nullptr;
}

void LocalizationText::OnFirstFrame() {
    Initer* initer = scene::Bootstrap();
    const Language current = initer ? initer->CurrentLanguage() : Language::English;
    Translate(FirstOf(current) ? current : Language::English);
    if (initer) Listen(initer->ChangeLanguageAction, &LocalizationText::Translate);
}

// The fallback is decided by the current language, not the argument. With entries for English and
// Russian and French current, FirstOf(current) is null and the English entry is taken.
void LocalizationText::Translate(Language language) {
    const Initer* initer = scene::Bootstrap();
    const Language current = initer ? initer->CurrentLanguage() : language;
    const Translation* taken = FirstOf(current) ? FirstOf(language) : FirstOf(Language::English);
    engine::Text* text = _text.Get();
    // An entry without a text is no text to show: the label keeps what it has.
    if (taken && taken->translation && text) text->Value = *taken->translation;
}
