#pragma once
// One choice of one accessibility option (Text size: Large, Calm mode: On, ...): a tap makes it
// the chosen value, and its frame marks it while it is the one in effect, whoever chose it
// (this panel, the other scene's, the console).

#include <array>

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

enum class AccessOption { TextSize, Pace, Lines, Typing, Calm };

constexpr auto EnumEntries(AccessOption) {
    return std::array{engine::EnumEntry{"TextSize", 0}, engine::EnumEntry{"Pace", 1},
                      engine::EnumEntry{"Lines", 2}, engine::EnumEntry{"Typing", 3},
                      engine::EnumEntry{"Calm", 4}};
}

class AccessChoice : public engine::Component {
public:
    // This choice is the value in effect now.
    bool IsChosen() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("_option", _option);
        v.Field("_value", _value);
        v.Field("_button", _button);
        v.Field("_frame", _frame);
        v.Method("IsChosen", &AccessChoice::IsChosen);
    }

protected:
    void OnFirstFrame() override;

private:
    void Choose();
    void ShowChosen();

    AccessOption _option = AccessOption::TextSize;
    // The option's values in their stored order (Calm: 0 off, 1 on); one outside the option's
    // range is refused with a log line when tapped.
    int _value = 0;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _frame;
};
