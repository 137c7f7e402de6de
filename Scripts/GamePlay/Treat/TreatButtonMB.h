#pragma once
// The stock of one treat kind on the plate: one picture per treat (at most
// limits::kMaxTreatPictures), a tap serves one to the guest at the window (one of each kind per
// guest).

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/Treat/TreatMB.h"
#include "Scripts/GamePlay/Treat/TreatType.h"

class TreatButtonMB : public engine::Component {
public:
    TreatType Type = TreatType::Candy;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Button> AdvertisementButton;
    engine::Ref<TreatMB> Pref;
    engine::Ref<engine::Rect> ViewRect;
    engine::Ref<engine::GridLayout> ViewGroup;

    int Value() const { return _value; }
    void Init(int value);
    void InitAdvertisementButton();
    void Refresh();
    void TryEat();
    void BuyTreat();
    void AdvertisementBuyTreat();
    void OnBuyRewarded();

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
        v.Field("Button", Button);
        v.Field("BuyButton", BuyButton);
        v.Field("AdvertisementButton", AdvertisementButton);
        v.Field("Pref", Pref);
        v.Field("ViewRect", ViewRect);
        v.Field("ViewGroup", ViewGroup);
        v.Field("_value", _value);
        v.Field("_treats", _treats);
        v.Method("Value", &TreatButtonMB::Value);
        v.Method("Init", &TreatButtonMB::Init);
        v.Method("InitAdvertisementButton", &TreatButtonMB::InitAdvertisementButton);
        v.Method("Refresh", &TreatButtonMB::Refresh);
        v.Method("TryEat", &TreatButtonMB::TryEat);
        v.Method("BuyTreat", &TreatButtonMB::BuyTreat);
        v.Method("AdvertisementBuyTreat", &TreatButtonMB::AdvertisementBuyTreat);
        v.Method("OnBuyRewarded", &TreatButtonMB::OnBuyRewarded);
    }

protected:
    void OnCreate() override;

private:
    void AddTreat();
    void MakePicture();
    void ShowOffer(bool shown);
    // Writes every plate button's stock into the in-memory saved records.
    void CopyStocksToProgress();

    int _value = 3;
    std::vector<engine::Ref<TreatMB>> _treats;
};
