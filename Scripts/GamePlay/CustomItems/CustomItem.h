#pragma once
// One decoration slot of the shop: browses its variants with two arrows, buys the one on show
// with money or an advertisement, and keeps its purchases and chosen variant in the slot's
// stored shop record. Variant 0 is free and always owned.
//
// A stored record that went stale (its slot missing, or an index past the authored variants
// after variants were removed) is worked around rather than trusted: a missing record is added
// with its defaults, and a chosen index out of range shows variant 0. Stored purchases are kept
// as they are, even those past the end, so that nothing bought is ever lost.

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Content.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/GamePlay/CustomItems/Item.h"
#include "Scripts/Saves/Progress.h"

class CustomItem : public engine::Component {
public:
    std::string ID;
    std::vector<engine::Asset<Item>> Sprites;
    engine::Ref<engine::Image> View;
    // The price-kind icon on the buy button: money or advertisement.
    engine::Ref<engine::Image> GoldView;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> PreviousButton;
    engine::Ref<engine::Button> BuyButton;
    engine::Ref<engine::Text> BuyText;
    // Stands where the buy button would while a bought variant is on show in the shop.
    engine::Ref<engine::Object> OwnedMark;

    int CurrentIndex() const { return _currentIndex; }

    // Binds the slot to its key and stored record, shows the stored choice and wires the buttons.
    void Init(const std::string& id, const std::vector<engine::Asset<Item>>& sprites);
    // Back to the stored choice.
    void Init();
    void ShowButtons();
    void HideButtons();
    void NextView();
    void PreviousView();
    void SetView(int index);
    virtual void SetViewSprite(int index);
    void Buy();
    // The advertisement of a free variant was watched to its reward.
    void OnBuyRewarded();
    bool CheckCurrentIitemPurchased() const;

    // The stored shop record of slot `id`, added with its defaults when the stored shop lacks
    // it; null without a game scene entry or progress.
    static Shop::Item* SavedRecord(const std::string& id);

    template <class V>
    void Reflect(V& v) {
        v.Field("ID", ID);
        v.Field("Sprites", Sprites);
        v.Field("View", View);
        v.Field("GoldView", GoldView);
        v.Field("NextButton", NextButton);
        v.Field("PreviousButton", PreviousButton);
        v.Field("BuyButton", BuyButton);
        v.Field("BuyText", BuyText);
        v.Field("OwnedMark", OwnedMark);
        v.Field("_purchasedIndices", _purchasedIndices);
        v.Field("_currentIndex", _currentIndex);
        v.Method("CurrentIndex", &CustomItem::CurrentIndex);
        v.Method("Init", static_cast<void (CustomItem::*)()>(&CustomItem::Init));
        v.Method("ShowButtons", &CustomItem::ShowButtons);
        v.Method("HideButtons", &CustomItem::HideButtons);
        v.Method("NextView", &CustomItem::NextView);
        v.Method("PreviousView", &CustomItem::PreviousView);
        v.Method("SetView", &CustomItem::SetView);
        v.Method("SetViewSprite", &CustomItem::SetViewSprite);
        v.Method("Buy", &CustomItem::Buy);
        v.Method("OnBuyRewarded", &CustomItem::OnBuyRewarded);
        v.Method("CheckCurrentIitemPurchased", &CustomItem::CheckCurrentIitemPurchased);
    }

private:
    bool IsOwned(int index) const;
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(Sprites.size()); }
    // The stored choice, or 0 when it lies past the authored variants.
    int StoredIndex();
    void ShowBuyButton(bool shown);
    void ShowOwnedMark(bool shown);
    void AddPurchase();
    // Once, whatever the number of set-ups: a second would make each press count twice.
    void Wire();

    std::vector<int> _purchasedIndices;
    int _currentIndex = 0;
    bool _wired = false;
};
