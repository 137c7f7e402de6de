#pragma once
// The decoration shop between nights: switches the shop phase on and off for the night
// controller and the night result panel, and starts the next night from its own button.

#include "Engine/Core/Component.h"

class ItemsManager : public engine::Component {
public:
    void ShowBuy();
    // Leaves the shop phase and stores the slots' choices.
    void HideBuy();
    void NextDay();

    template <class V>
    void Reflect(V& v) {
        v.Method("ShowBuy", &ItemsManager::ShowBuy);
        v.Method("HideBuy", &ItemsManager::HideBuy);
        v.Method("NextDay", &ItemsManager::NextDay);
    }
};
