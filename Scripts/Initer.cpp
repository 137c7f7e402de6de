#include "Scripts/Initer.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Device/Device.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game.h"
#include "Scripts/Saves/AccessOptions.h"
#include "Scripts/Saves/SaveLoad.h"

engine::Ref<Initer> Initer::Instance;

void Initer::OnCreate() {
    if (!Instance) {
        Instance = this;
        SaveLoad = std::make_shared<::SaveLoad>();
        SaveLoad->Progress = SaveLoad->LoadProgress();
        Access = std::make_shared<AccessStore>();
        Access->Load();
        Listen(Access->OnChanged, &Initer::ApplyAccess);
        ApplyAccess();
        GetObject().KeepAcrossLoads();
    } else {
        // A second bootstrap (scene 0 loaded again) leaves the first one and its progress alone.
        GetWorld().Destroy(this);
    }
    // A language without texts still becomes the current one: lookups fall back to English.
    _currentLanguage = engine::Device::Language();
}

void Initer::ChangeLanguage(Language systemLanguage) {
    _currentLanguage = systemLanguage;
    ChangeLanguageAction.Raise(systemLanguage);
}

void Initer::ApplyAccess() {
    engine::SetTextScale(Access->Options().TextScale());
}

float Initer::TextScaleInEffect() const {
    return engine::TextScale();
}

void Initer::ChangeIsSound() {
    _isSound = !_isSound;
    ChangeSound.Raise();
}

void Initer::OnInitialized() {
    GetWorld().LoadScene(game::kMainMenuScene);
}
