#pragma once
// Scene 1: continue the stored run, start a new one (asking first when a run exists), settings.
// Its decisions read the progress the bootstrap loaded.

#include "Engine/Core/AppState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"

class MainMenu : public engine::Component {
public:
    engine::Ref<engine::Button> СontinueButton;
    engine::Ref<engine::Button> NewGameButton;
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::Object> Confirmation;
    engine::Ref<engine::Button> RefreshButton;

    template <class V>
    void Reflect(V& v) {
        v.Field("СontinueButton", СontinueButton);
        v.Field("NewGameButton", NewGameButton);
        v.Field("SettingButton", SettingButton);
        v.Field("Confirmation", Confirmation);
        v.Field("RefreshButton", RefreshButton);
    }

protected:
    void OnCreate() override;

private:
    void Сontinue();
    void NewGame();
    void Reset();
    void Setting();
    void KeyPressed(engine::AppKey key);
};
