#include "Engine/Core/Ref.h"

namespace engine {
namespace detail {
std::vector<HandleSlot>& HandleSlots() {
    static std::vector<HandleSlot> slots(1);  // slot 0 is never handed out
    return slots;
}
namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace
}  // namespace detail

Live::Live() {
    auto& slots = detail::HandleSlots();
    auto& free = detail::FreeSlots();
    if (!free.empty()) {
        _index = free.back();
        free.pop_back();
    } else {
        _index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[_index].target = this;
    slots[_index].live = true;
}

Live::~Live() {
    auto& slot = detail::HandleSlots()[_index];
    slot.target = nullptr;
    slot.live = false;
    // A new generation for the next owner of the slot; 0 is reserved for "never set".
    if (++slot.generation == 0) slot.generation = 1;
    detail::FreeSlots().push_back(_index);
}

}  // namespace engine
