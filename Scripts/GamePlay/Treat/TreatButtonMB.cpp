#include "Scripts/GamePlay/Treat/TreatButtonMB.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Treat/TreatsPlateMB.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/Limits.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Scene.h"

void TreatButtonMB::OnCreate() {
    if (BuyButton) Listen(BuyButton->Clicked, &TreatButtonMB::BuyTreat);
    if (Button) Listen(Button->Clicked, &TreatButtonMB::TryEat);
    if (AdvertisementButton) Listen(AdvertisementButton->Clicked, &TreatButtonMB::AdvertisementBuyTreat);
}

void TreatButtonMB::Init(int value) {
    _value = std::min(value, limits::kMaxStock);
    for (const auto& treat : _treats)
        if (treat) GetWorld().Destroy(&treat->GetObject());
    _treats.clear();
    for (int i = 0; i < std::min(_value, limits::kMaxTreatPictures); ++i)
        MakePicture();
    if (ViewGroup) ViewGroup->SetEnabled(true);
    // The start of the night decides the offer (InitAdvertisementButton), not the load.
    ShowOffer(false);
}

void TreatButtonMB::InitAdvertisementButton() {
    ShowOffer(_value <= 0);
}

void TreatButtonMB::Refresh() {
    if (Button) Button->Interactable = true;
}

void TreatButtonMB::TryEat() {
    if (_value <= 0) return;
    // The rest keep their cells while one leaves; the grid comes back with the next refill.
    if (ViewGroup) ViewGroup->SetEnabled(false);
    --_value;
    if (GamePlayController* controller = scene::Controller()) controller->SetTreat(Type);
    if (!_treats.empty()) {
        engine::Ref<TreatMB> last = _treats.back();
        _treats.pop_back();
        if (last) last->Eat();
    }
    // A stock larger than the plate shows keeps the plate full.
    if (static_cast<int>(_treats.size()) < std::min(_value, limits::kMaxTreatPictures)) MakePicture();
    // One treat of each kind per guest.
    if (Button) Button->Interactable = false;
    ShowOffer(_value <= 0);
}

void TreatButtonMB::BuyTreat() {
    WalletMB* wallet = scene::Wallet();
    if (!wallet || !Pref) return;
    const int price = Pref->Price;
    if (wallet->Value() < price || _value >= limits::kMaxStock) return;
    AddTreat();
    CopyStocksToProgress();
    wallet->Take(price);
    scene::SavePurchase(price);
    // The offer stays as it was: it was shown because the stock ran out, and the next serve,
    // reward or night decides it again.
}

void TreatButtonMB::AdvertisementBuyTreat() {
    engine::Log("Реклама за награду");
    scene::ShowRewarded<TreatButtonMB>(*this, &TreatButtonMB::OnBuyRewarded);
}

void TreatButtonMB::OnBuyRewarded() {
    AddTreat();
    // Not saved here: the reward reaches storage with the next save, or is lost with the night.
    CopyStocksToProgress();
    ShowOffer(false);
}

void TreatButtonMB::AddTreat() {
    if (_value >= limits::kMaxStock) return;
    ++_value;
    if (ViewGroup) ViewGroup->SetEnabled(true);
    if (static_cast<int>(_treats.size()) < limits::kMaxTreatPictures) MakePicture();
}

void TreatButtonMB::MakePicture() {
    if (!Pref || !ViewRect) return;
    engine::Object* copy = GetWorld().Copy(Pref->GetObject(), &ViewRect->GetObject());
    copy->SetActive(true);
    _treats.emplace_back(copy->GetComponent<TreatMB>());
}

void TreatButtonMB::ShowOffer(bool shown) {
    if (AdvertisementButton) AdvertisementButton->GetObject().SetActive(shown);
}

void TreatButtonMB::CopyStocksToProgress() {
    ::Progress* progress = scene::Progress();
    TreatsPlateMB* plate = scene::Get(&EntryPoint::Ref::TreatsPlate);
    if (progress && plate) plate->CopyStocksTo(progress->Session.Treats);
}
