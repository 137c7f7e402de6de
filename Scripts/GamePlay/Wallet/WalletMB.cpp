#include "Scripts/GamePlay/Wallet/WalletMB.h"

#include <charconv>
#include <optional>
#include <string>

#include "Engine/Tween/Tween.h"
#include "Scripts/Saves/Limits.h"

namespace {

std::optional<int> ShownNumber(const engine::Text* label) {
    if (!label) return std::nullopt;
    const std::string& text = label->Value;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The count animates the wallet (so stopping the wallet's animations stops it) and writes the
// wallet's label.
constexpr engine::TweenAccess<int> kShownAmount{
    [](engine::Live& l) { return ShownNumber(static_cast<WalletMB&>(l).Text.Get()).value_or(0); },
    [](engine::Live& l, int v) {
        if (engine::Text* label = static_cast<WalletMB&>(l).Text.Get()) label->Value = std::to_string(v);
    },
};

}  // namespace

void WalletMB::Add(int value) {
    ChangeTextToValue(engine::SaturatingAdd(_current, value));
}

void WalletMB::Take(int value) {
    ChangeTextToValue(engine::SaturatingSub(_current, value));
}

void WalletMB::ChangeTextToValue(int value) {
    value = limits::Money(value);
    auto& tweens = engine::TweenSystem::Current();
    tweens.KillTarget(*this);
    // A label that shows no number counts from the amount the wallet held.
    const int from = ShownNumber(Text.Get()).value_or(_current);
    tweens.Count(*this, kShownAmount, value, Duration).From(from);
    _current = value;
}

void WalletMB::SetTextToValue(int value) {
    _current = limits::Money(value);
    if (engine::Text* label = Text.Get()) label->Value = std::to_string(_current);
}
