#include "Scripts/GamePlay/UI/AddMoneyPanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Scene.h"

void AddMoneyPanel::OnFirstFrame() {
    if (engine::Button* watch = AddMoneyButton.Get()) Listen(watch->Clicked, &AddMoneyPanel::Click);
}

void AddMoneyPanel::OnActivate() {
    _pause.Take();
}

void AddMoneyPanel::OnDeactivate() {
    _pause.Release();
}

void AddMoneyPanel::Click() {
    scene::ShowRewarded<AddMoneyPanel>(*this, &AddMoneyPanel::AddMoney);
}

// The screen button goes too, so the sum is paid once until the controller offers it again.
void AddMoneyPanel::AddMoney() {
    // Switching the panel off also sets time running again, through OnDeactivate.
    GetObject().SetActive(false);
    if (WalletMB* wallet = scene::Wallet()) wallet->Add(Reward);
    if (engine::Object* opener = scene::Get(&EntryPoint::Ref::AddMoneyButton)) opener->SetActive(false);
}
