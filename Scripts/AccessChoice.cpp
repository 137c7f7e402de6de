/*
 * Ties a button and a frame to one value of one option in the bootstrap's access store. A tap runs
 * Choose, which checks the value, changes one field in a copy of the options and hands that copy
 * to the store. Choose leaves the frame alone: ShowChosen sets it, once on the first frame and
 * again whenever the store raises OnChanged.
 */
#include "Scripts/AccessChoice.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Scripts/Initer.h"
#include "Scripts/Saves/AccessOptions.h"
#include "Scripts/Scene.h"

namespace {

int AccessValueCount(AccessOption option) {
    switch (option) {
        case AccessOption::TextSize:
            return static_cast<int>(EnumEntries(TextSize{}).size());
        case AccessOption::Pace:
            return static_cast<int>(EnumEntries(Pace{}).size());
        case AccessOption::Lines:
            return static_cast<int>(EnumEntries(LinesAdvance{}).size());
        case AccessOption::Typing:
            return static_cast<int>(EnumEntries(TypingSpeed{}).size());
        case AccessOption::Calm:
            return 2;
    }
    // Zero makes the range check in Choose refuse every value of an option the switch does not
    // know.
    return 0;
}

int AccessValueOf(const AccessOptions& options, AccessOption option) {
    switch (option) {
        case AccessOption::TextSize:
            return static_cast<int>(options.textSize);
        case AccessOption::Pace:
            return static_cast<int>(options.pace);
        case AccessOption::Lines:
            return static_cast<int>(options.lines);
        case AccessOption::Typing:
            return static_cast<int>(options.typing);
        case AccessOption::Calm:
            return options.calm ? 1 : 0;
    }
    return -1;
}

// Null without a bootstrap or while its Access is empty, so callers test the result.
AccessStore* AccessStoreOfRun() {
    Initer* initer = scene::Bootstrap();
    return initer ? initer->Access.get() : nullptr;
}

}  // namespace

void AccessChoice::OnFirstFrame() {
    if (engine::Button* button = _button.Get()) Listen(button->Clicked, &AccessChoice::Choose);
    if (AccessStore* store = AccessStoreOfRun()) Listen(store->OnChanged, &AccessChoice::ShowChosen);
    // Listening covers only later changes, so the value already in effect is shown here.
    ShowChosen();
}

bool AccessChoice::IsChosen() const {
    return AccessValueOf(scene::Access(), _option) == _value;
}

void AccessChoice::Choose() {
    AccessStore* store = AccessStoreOfRun();
    if (!store) return;
    // This comes before the switch because the casts there check nothing. Calm has 2 values, so 2
    // is refused; unchecked, it would fail the comparison with 1 below and turn calm off.
    if (_value < 0 || _value >= AccessValueCount(_option)) {
        engine::Log(GetObject().Path() + ": AccessChoice._value: " + std::to_string(_value) +
                    " is not a value of that option");
        return;
    }
    // Starting from the store's current options keeps the other four as they are.
    AccessOptions options = store->Options();
    switch (_option) {
        case AccessOption::TextSize:
            options.textSize = static_cast<TextSize>(_value);
            break;
        case AccessOption::Pace:
            options.pace = static_cast<Pace>(_value);
            break;
        case AccessOption::Lines:
            options.lines = static_cast<LinesAdvance>(_value);
            break;
        case AccessOption::Typing:
            options.typing = static_cast<TypingSpeed>(_value);
            break;
        case AccessOption::Calm:
            options.calm = _value == 1;
            break;
    }
    store->Set(options);
}

void AccessChoice::ShowChosen() {
    if (engine::Image* frame = _frame.Get()) frame->SetEnabled(IsChosen());
}
