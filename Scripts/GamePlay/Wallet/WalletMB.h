#pragma once
// The player's money on the desk: a whole number shown in a label, every change counted up or
// down on screen. The wallet never refuses: it may go below zero, and callers that must not
// overspend compare Value with the price first. It holds at most limits::kMaxMoney either way;
// a change past that stops there.

#include "Engine/Core/Component.h"
#include "Engine/UI/Text.h"

class WalletMB : public engine::Component {
public:
    engine::Ref<engine::Text> Text;
    float Duration = 0.5f;

    int Value() const { return _current; }
    void Add(int value);
    void Take(int value);
    // Sets the amount at once and counts the label from what it shows to the new amount.
    void ChangeTextToValue(int value);
    // Sets the amount and writes it to the label at once (a running count goes on writing).
    void SetTextToValue(int value);

    template <class V>
    void Reflect(V& v) {
        v.Field("Text", Text);
        v.Field("Duration", Duration);
        v.Field("_current", _current);
        v.Method("Value", &WalletMB::Value);
        v.Method("Add", &WalletMB::Add);
        v.Method("Take", &WalletMB::Take);
        v.Method("ChangeTextToValue", &WalletMB::ChangeTextToValue);
        v.Method("SetTextToValue", &WalletMB::SetTextToValue);
    }

private:
    int _current = 0;
};
