#include "Scripts/EntryPoint.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenSystem.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/SaveLoad.h"
#include "Scripts/Scene.h"

engine::Ref<EntryPoint> EntryPoint::Instance;

void EntryPoint::OnCreate() {
    if (Instance) {
        GetWorld().Destroy(this);  // the component only: its object may hold other things
        return;
    }
    Instance = this;
    Init();
}

void EntryPoint::Init() {
    Initer* initer = scene::Bootstrap();
    if (!initer) {
        // Entered without the bootstrap (a scene loaded on its own): start the run properly.
        engine::Log("game scene entered without the bootstrap; starting from scene 0");
        GetWorld().LoadScene(game::kBootstrapScene);
        return;
    }
    SaveLoad = initer->SaveLoad;
    Listen(initer->ChangeLanguageAction, &EntryPoint::ChangeLanguage);
    SetProgress();
}

// The pointer is copied, so after SaveLoad->Progress is replaced this must run again.
void EntryPoint::SetProgress() {
    if (SaveLoad) Progress = SaveLoad->Progress;
}

// The scene goes at the end of the frame: its animations stop now, so that none of their
// call-backs runs meanwhile; what is kept across loads keeps its own.
void EntryPoint::GoMenu() {
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillScene();
    GetWorld().LoadScene(game::kMainMenuScene);
}

void EntryPoint::ChangeLanguage(Language) {
    GamePlayController* controller = Refs.GamePlayController.Get();
    if (!controller) return;
    const engine::Asset<GuestCFG> guest = controller->CurrentGuest();
    controller->SetInfo(guest);
    // The last guest of a night stays current into the shop; walking in, the line is not due yet.
    if (!guest || !controller->IsGuestAtWindow()) return;
    if (::Subtitles* subtitles = Refs.Subtitles.Get())
        subtitles->SetText(Tool::InCurrentLanguage(guest->Monologues));
}
