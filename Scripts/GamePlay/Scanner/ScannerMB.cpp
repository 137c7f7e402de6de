#include "Scripts/GamePlay/Scanner/ScannerMB.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"
#include "Scripts/GamePlay/GamePlayController.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/Saves/Limits.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Scene.h"

void ScannerMB::OnFirstFrame() {
    Refresh();
    if (Button) Listen(Button->Clicked, &ScannerMB::TryScan);
    if (BuyButton) Listen(BuyButton->Clicked, &ScannerMB::BuyValue);
    if (ScanButton) Listen(ScanButton->Clicked, &ScannerMB::Scan);
    if (PriceText) PriceText->Value = std::to_string(Price);
}

void ScannerMB::SetValue(int value) {
    _value = std::min(value, limits::kMaxScannerValue);
    Refresh();
}

void ScannerMB::Refresh() {
    HideSignals();
    if (Button) Button->Interactable = true;
    WriteCount();
}

void ScannerMB::HideSignals() {
    if (TrueSignal) TrueSignal->SetActive(false);
    if (FalseSignal) FalseSignal->SetActive(false);
}

void ScannerMB::TryScan() {
    if (_value <= 0) return;
    LightVerdict();
    --_value;
    WriteCount();
    // One charged scan per guest; the next guest's Refresh gives the button back.
    if (Button) Button->Interactable = false;
    PlayEffect();
}

void ScannerMB::Scan() {
    engine::Log("реклама за вознаграждение");
    scene::ShowRewarded<ScannerMB>(*this, &ScannerMB::OnScan);
}

void ScannerMB::OnScan() {
    // Paid for by an advertisement: no charge spent and the button left as it is.
    LightVerdict();
    PlayEffect();
}

void ScannerMB::BuyValue() {
    WalletMB* wallet = scene::Wallet();
    if (!wallet || wallet->Value() < Price || _value >= limits::kMaxScannerValue) return;
    ++_value;
    if (ValueText) ValueText->Value = std::to_string(_value);
    wallet->Take(Price);
    if (::Progress* progress = scene::Progress()) progress->Session.ScannerValue = _value;
    scene::SavePurchase(Price);
}

void ScannerMB::WriteCount() {
    // Out of charges reads 0, not a blank the player takes for a missing number.
    if (ValueText) ValueText->Value = std::to_string(std::max(_value, 0));
}

void ScannerMB::LightVerdict() {
    // Only a guest known to be true earns the true signal: between nights, or while the
    // window is still empty, the scanner says false.
    bool isTrue = false;
    if (const GamePlayController* controller = scene::Controller())
        isTrue = controller->IsPlay() && controller->CurrentGuest() && controller->CurrentGuest()->IsTrue;
    if (TrueSignal) TrueSignal->SetActive(isTrue);
    if (FalseSignal) FalseSignal->SetActive(!isTrue);
}

void ScannerMB::PlayEffect() {
    engine::ClipPlayer* player = ScanAnimator.Get();
    if (!player) return;
    player->GetObject().SetActive(true);
    // Its current clip from the start; one that has played nothing yet plays its own clip.
    std::string clip = player->Current() ? player->Current()->name : player->PlayOnActivate;
    if (clip.empty() && !player->Clips.empty() && player->Clips.front()) clip = player->Clips.front()->name;
    if (!clip.empty()) player->Play(clip);
}
