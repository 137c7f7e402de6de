/*
 * Picks one text or clip out of a per-language list, and resets the stored progress. The
 * one-argument lookups take the current language and hand it, with English as the default, to the
 * three-argument ones. Those scan the list from the front, so of two entries for one language the
 * earlier wins.
 */
#include "Scripts/GamePlay/Tools/Tool.h"

#include "Scripts/EntryPoint.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Scene.h"

std::string Tool::CheckedLanguageOrDefault(const std::vector<Translation>& translations,
                                           Language targetLanguage, Language defaultLanguage) {
    // A target-language entry without text ends the search with an empty string; only a language
    // with no entry at all falls through to the default.
    for (const auto& t : translations)
        if (t.language == targetLanguage) return t.translation.value_or("");
    for (const auto& t : translations)
        if (t.language == defaultLanguage) {
            if (t.translation) return *t.translation;
            break;  // the first default-language entry has no text: fall through to the first entry
        }
    if (!translations.empty() && translations.front().translation) return *translations.front().translation;
    return "Translation not available";
}

engine::Asset<engine::AudioClip> Tool::CheckedLanguageOrDefault(
    const std::vector<TranslationAudio>& translations, Language targetLanguage, Language defaultLanguage) {
    // A matching entry is returned even when its clip is empty, so the later fallbacks are for
    // absent languages, not absent clips.
    for (const auto& t : translations)
        if (t.language == targetLanguage) return t.Audio;
    for (const auto& t : translations)
        if (t.language == defaultLanguage) return t.Audio;
    return translations.empty() ? engine::Asset<engine::AudioClip>() : translations.front().Audio;
}

void Tool::CpearPref() {
    if (Initer* initer = scene::Bootstrap()) initer->SaveLoad->ResetAllProgress();
    if (EntryPoint* entry = scene::Entry())
        if (entry->SaveLoad) entry->SaveLoad->ResetAllProgress();
}

Language Tool::CurrentLanguage() {
    const Initer* initer = scene::Bootstrap();
    return initer ? initer->CurrentLanguage() : Language::English;
}

std::string Tool::InCurrentLanguage(const std::vector<Translation>& translations) {
    return CheckedLanguageOrDefault(translations, CurrentLanguage(), Language::English);
}

engine::Asset<engine::AudioClip> Tool::InCurrentLanguage(const std::vector<TranslationAudio>& translations) {
    return CheckedLanguageOrDefault(translations, CurrentLanguage(), Language::English);
}
