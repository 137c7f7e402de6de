#include "Scripts/GamePlay/Hint/HintLanguage.h"

#include "Scripts/Initer.h"
#include "Scripts/Scene.h"

// A scene is drawn once at the end of the frame that loads it, before any first-frame hook: the
// right text is chosen on creation, so that frame never shows both languages.
void HintLanguage::OnCreate() {
    const Initer* initer = scene::Bootstrap();
    Show(initer ? initer->CurrentLanguage() : Language::English);
}

void HintLanguage::OnFirstFrame() {
    Initer* initer = scene::Bootstrap();
    Show(initer ? initer->CurrentLanguage() : Language::English);
    if (!initer) return;
    initer->ChangeLanguageAction.Subscribe(this, &HintLanguage::Show);
    _subscribed = true;
}

void HintLanguage::OnDestroy() {
    if (_subscribed)
        if (Initer* initer = scene::Bootstrap())
            initer->ChangeLanguageAction.Unsubscribe(this, &HintLanguage::Show);
}

void HintLanguage::Show(Language language) {
    const bool russian = language == Language::Russian && Russian;
    if (engine::Object* text = English.Get()) text->SetActive(!russian);
    if (engine::Object* text = Russian.Get()) text->SetActive(russian);
}
