/*
 * Runs one shop slot, from restoring its stored choice through browsing to buying. The arrows move
 * _currentIndex and pass it to SetView, which redraws the picture and picks between buy button and
 * owned mark; Buy then acts on that same index. Ownership lives twice: in _purchasedIndices, which
 * the display reads, and in the shop record inside the progress, which is what gets saved. Init
 * with an id has to come first, since it sets the key, loads the purchases and wires the buttons.
 */
#include "Scripts/GamePlay/CustomItems/CustomItem.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Tools/Tool.h"
#include "Scripts/GamePlay/Wallet/WalletMB.h"
#include "Scripts/ItemsManager.h"
#include "Scripts/Saves/Progress.h"
#include "Scripts/Scene.h"

namespace {

std::string Translated(const std::vector<Translation>& texts) {
    return Tool::InCurrentLanguage(texts);
}

// May be null; callers then fall back to an empty list of translations.
const ItemsManager* Manager() {
    return scene::Get(&EntryPoint::Ref::ItemsManager);
}

// Keeps purchase lists free of duplicates: adding 3 to {1, 3} changes nothing, adding 2 gives {1,
// 3, 2}.
void AddOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// The result points into the progress itself, so writing through it changes what the next save
// stores. Callers look the record up anew each time instead of keeping the pointer, because the
// list can grow here.
Shop::Item* CustomItem::SavedRecord(const std::string& id) {
    ::Progress* progress = scene::Progress();
    if (!progress) return nullptr;
    auto& records = progress->Shop.Items;
    auto it = std::find_if(records.begin(), records.end(), [&](const Shop::Item& r) { return r.ID == id; });
    if (it != records.end()) return &*it;
    // A shop stored before this slot existed: the slot starts fresh and is stored at the next save.
    return &records.emplace_back(id);
}

void CustomItem::Init(const std::string& id, const std::vector<engine::Asset<Item>>& sprites) {
    ID = id;
    const Shop::Item* record = SavedRecord(ID);
    // A copy, so the slot can still answer ownership questions when there is no progress to read.
    _purchasedIndices = record ? record->PurchasedIndices : std::vector<int>{};
    // An empty argument keeps the variants authored in the scene. This must precede StoredIndex,
    // which checks the saved index against the size of Sprites.
    if (!sprites.empty()) Sprites = sprites;
    _currentIndex = StoredIndex();
    if (!Sprites.empty()) {
        SetViewSprite(_currentIndex);
        ShowBuyButton(false);
    }
    Wire();
}

// Drops whatever was being browsed. Browsing moves only _currentIndex and never writes SaveIndex,
// so the record still holds the earlier choice. Purchases are not read again.
void CustomItem::Init() {
    _currentIndex = StoredIndex();
    if (!Sprites.empty()) {
        SetViewSprite(_currentIndex);
        ShowBuyButton(false);
    }
}

// With three variants a saved 2 is returned as it is, while a saved 3 gives 0. With no variants
// the result is also 0, so users of the index still check the range.
int CustomItem::StoredIndex() {
    const Shop::Item* record = SavedRecord(ID);
    int index = record ? record->SaveIndex : 0;
    return InRange(index) ? index : 0;
}

void CustomItem::ShowButtons() {
    if (engine::Button* next = NextButton.Get()) next->GetObject().SetActive(true);
    if (engine::Button* previous = PreviousButton.Get()) previous->GetObject().SetActive(true);
    // Buy button and owned mark exclude each other, and variant 0 shows neither.
    bool forSale = _currentIndex != 0 && !IsOwned(_currentIndex);
    ShowBuyButton(forSale);
    ShowOwnedMark(_currentIndex != 0 && IsOwned(_currentIndex));
    if (engine::Button* buy = BuyButton.Get()) buy->Interactable = forSale;
}

void CustomItem::HideButtons() {
    if (engine::Button* next = NextButton.Get()) next->GetObject().SetActive(false);
    if (engine::Button* previous = PreviousButton.Get()) previous->GetObject().SetActive(false);
    ShowBuyButton(false);
    ShowOwnedMark(false);
}

void CustomItem::NextView() {
    if (Sprites.empty()) return;
    ++_currentIndex;
    // Wraps round: with four variants, 3 steps to 4 and becomes 0; PreviousView takes 0 to -1 and
    // then to 3.
    if (_currentIndex >= static_cast<int>(Sprites.size())) _currentIndex = 0;
    SetView(_currentIndex);
}

void CustomItem::PreviousView() {
    if (Sprites.empty()) return;
    --_currentIndex;
    if (_currentIndex < 0) _currentIndex = static_cast<int>(Sprites.size()) - 1;
    SetView(_currentIndex);
}

// Leaves _currentIndex alone. The arrows set it beforehand, so that the variant on show is the one
// Buy will charge for.
void CustomItem::SetView(int index) {
    if (!InRange(index)) return;
    SetViewSprite(index);
    ShowOwnedMark(index != 0 && IsOwned(index));
    if (index == 0 || IsOwned(index)) {
        ShowBuyButton(false);
        return;
    }
    ShowBuyButton(true);
    // Buy disables the button when money is short; moving to another variant on sale has to enable
    // it again.
    if (engine::Button* buy = BuyButton.Get()) buy->Interactable = true;
    const auto& variant = Sprites[static_cast<size_t>(index)];
    // A price of 0, or a variant without data, means payment by advertisement.
    int price = variant ? variant->Price : 0;
    const EntryPoint::Ref* refs = scene::Refs();
    engine::Text* label = BuyText.Get();
    engine::Image* icon = GoldView.Get();
    if (price > 0) {
        if (label) label->Value = std::to_string(price);
        if (icon && refs) icon->Picture = refs->GoldSprite;
    } else {
        const ItemsManager* manager = Manager();
        if (label) label->Value = Translated(manager ? manager->BuyText : std::vector<Translation>{});
        if (icon && refs) icon->Picture = refs->AdSprite;
    }
}

// Virtual so that a derived slot can draw more than one picture. Both Init overloads and SetView
// go through it.
void CustomItem::SetViewSprite(int index) {
    if (!InRange(index)) return;
    if (engine::Image* view = View.Get()) {
        const auto& variant = Sprites[static_cast<size_t>(index)];
        view->Picture = variant ? variant->Sprite : engine::Asset<engine::Picture>();
    }
}

void CustomItem::Buy() {
    // Only a variant on sale can be bought; the button is hidden for the others, and a second
    // payment for something already owned would be money lost.
    if (!InRange(_currentIndex) || _currentIndex == 0 || IsOwned(_currentIndex)) return;
    const auto& variant = Sprites[static_cast<size_t>(_currentIndex)];
    int price = variant ? variant->Price : 0;
    if (price != 0) {
        WalletMB* wallet = scene::Wallet();
        if (!wallet) return;
        // With a price of 50 and 30 in the wallet, the label turns to the scarcity text and the
        // button goes dead, with nothing taken. A wallet of exactly 50 passes.
        if (wallet->Value() < price) {
            const ItemsManager* manager = Manager();
            if (engine::Text* label = BuyText.Get())
                label->Value = Translated(manager ? manager->ScarcityText : std::vector<Translation>{});
            if (engine::Button* buy = BuyButton.Get()) buy->Interactable = false;
            return;
        }
        ShowBuyButton(false);
        // The payment and the purchase are both made before SavePurchase, so the save covers the
        // two together.
        wallet->Take(price);
        AddPurchase();
        ShowOwnedMark(true);
        scene::SavePurchase(price);
        return;
    }
    engine::Log("Реклама за награду");
    // Nothing is granted yet: the purchase is recorded in OnBuyRewarded, once the reward is
    // reported.
    scene::ShowRewarded<CustomItem>(*this, &CustomItem::OnBuyRewarded);
}

void CustomItem::OnBuyRewarded() {
    ShowBuyButton(false);
    AddPurchase();
    ShowOwnedMark(true);
    scene::Save();
}

// Variant 0 gets no special treatment here or in IsOwned: both say false for it unless the list
// holds a 0, which is why other methods test for index 0 separately.
bool CustomItem::CheckCurrentIitemPurchased() const {
    return std::find(_purchasedIndices.begin(), _purchasedIndices.end(), _currentIndex) !=
           _purchasedIndices.end();
}

bool CustomItem::IsOwned(int index) const {
    return std::find(_purchasedIndices.begin(), _purchasedIndices.end(), index) != _purchasedIndices.end();
}

void CustomItem::ShowBuyButton(bool shown) {
    if (engine::Button* buy = BuyButton.Get()) buy->GetObject().SetActive(shown);
}

void CustomItem::ShowOwnedMark(bool shown) {
    if (engine::Object* mark = OwnedMark.Get()) mark->SetActive(shown);
}

// Both copies are updated: the local list so that the display is right at once, the stored record
// so that the purchase outlives the session after a save.
void CustomItem::AddPurchase() {
    AddOnce(_purchasedIndices, _currentIndex);
    if (Shop::Item* record = SavedRecord(ID)) AddOnce(record->PurchasedIndices, _currentIndex);
}

void CustomItem::Wire() {
    if (_wired) return;
    _wired = true;
    if (engine::Button* next = NextButton.Get()) Listen(next->Clicked, &CustomItem::NextView);
    if (engine::Button* previous = PreviousButton.Get()) Listen(previous->Clicked, &CustomItem::PreviousView);
    if (engine::Button* buy = BuyButton.Get()) Listen(buy->Clicked, &CustomItem::Buy);
}
