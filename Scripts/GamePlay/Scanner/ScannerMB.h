/*
 * Shows whether the current guest is true by lighting one of two signals, by two routes that share
 * LightVerdict and PlayEffect. TryScan spends a charge and locks Button, while Scan shows a
 * rewarded advertisement whose OnScan spends nothing. Refresh darkens the signals and unlocks
 * Button for the next guest.
 */
#pragma once
// The scanner on the desk: a limited number of charges, each tells a true guest from a false
// one.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ClipPlayer.h"
#include "Engine/UI/Text.h"

class ScannerMB : public engine::Component {
public:
    engine::Ref<engine::Object> TrueSignal;
    engine::Ref<engine::Object> FalseSignal;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> ScanButton;
    engine::Ref<engine::Button> Button;
    int Price = 20;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::ClipPlayer> ScanAnimator;

    int Value() const { return _value; }
    void SetValue(int value);
    void Refresh();
    // The guest scanned has gone: its verdict goes dark, and the spent scan stays spent.
    void HideSignals();
    void TryScan();
    void Scan();
    void OnScan();
    // Does nothing when the wallet holds less than Price or the charges are at their limit. A
    // purchase goes into the session and is saved at once, without waiting for the night's end.
    void BuyValue();

    template <class V>
    void Reflect(V& v) {
        v.Field("TrueSignal", TrueSignal);
        v.Field("FalseSignal", FalseSignal);
        v.Field("ValueText", ValueText);
        v.Field("BuyButton", BuyButton);
        v.Field("ScanButton", ScanButton);
        v.Field("Button", Button);
        v.Field("Price", Price);
        v.Field("PriceText", PriceText);
        v.Field("ScanAnimator", ScanAnimator);
        v.Field("_value", _value);
        v.Method("Value", &ScannerMB::Value);
        v.Method("SetValue", &ScannerMB::SetValue);
        v.Method("Refresh", &ScannerMB::Refresh);
        v.Method("HideSignals", &ScannerMB::HideSignals);
        v.Method("TryScan", &ScannerMB::TryScan);
        v.Method("Scan", &ScannerMB::Scan);
        v.Method("OnScan", &ScannerMB::OnScan);
        v.Method("BuyValue", &ScannerMB::BuyValue);
    }

protected:
    void OnFirstFrame() override;

private:
    void WriteCount();
    void LightVerdict();
    void PlayEffect();

    // SetValue caps this only from above. Zero or less means no charges: TryScan refuses and the
    // label reads 0.
    int _value = 1;
};
