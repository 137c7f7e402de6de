#include "Scripts/GamePlay/UI/AddMoneyPanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/Initer.h"

void AddMoneyPanel::OnFirstFrame() {
    if (engine::Button* watch = AddMoneyButton.Get()) watch->Clicked.Subscribe(this, &AddMoneyPanel::Click);
}

void AddMoneyPanel::OnDestroy() {
    if (engine::Button* watch = AddMoneyButton.Get()) watch->Clicked.Unsubscribe(this, &AddMoneyPanel::Click);
}

void AddMoneyPanel::OnActivate() {
    engine::Time::SetScale(0);
}

void AddMoneyPanel::OnDeactivate() {
    engine::Time::SetScale(1);
}

void AddMoneyPanel::Click() {
    Initer* initer = Initer::Instance.Get();
    ::AdController* ads = initer ? initer->AdController() : nullptr;
    if (!ads) return;
    ads->ShowRewarded([self = engine::Ref<AddMoneyPanel>(this)] {
        if (AddMoneyPanel* panel = self.Get()) panel->AddMoney();
    });
}

// The screen button goes too, so the sum is paid once until the controller offers it again.
void AddMoneyPanel::AddMoney() {
    GetObject().SetActive(false);
    const EntryPoint* entry = EntryPoint::Instance.Get();
    if (!entry) return;
    if (WalletMB* wallet = entry->Refs.Wallet.Get()) wallet->Add(Reward);
    if (engine::Object* opener = entry->Refs.AddMoneyButton.Get()) opener->SetActive(false);
}
