#pragma once
// Small helpers that the controller's files share; nothing outside GamePlayController uses them.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/UI/Rect.h"
#include "Scripts/GamePlay/Guest/GuestMB.h"

namespace controller_detail {

inline engine::Vec3 PositionOf(const engine::Ref<engine::Rect>& point) {
    const engine::Rect* rect = point.Get();
    return rect ? rect->WorldPosition() : engine::Vec3{};
}

inline engine::Rect* RectOf(const GuestMB* figure) {
    return figure ? figure->GetComponent<engine::Rect>() : nullptr;
}

inline void SetShown(const engine::Component* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

inline void StopAnimations(const engine::Live* target) {
    if (!target) return;
    if (auto* tweens = engine::TweenSystem::FindCurrent()) tweens->KillTarget(*target);
}

// What the bullies take at the end of night `night` (from 0).
inline int BullyBill(int bullyMoney, int night) {
    return engine::SaturatingMul(bullyMoney, engine::SaturatingAdd(night, 1));
}

}  // namespace controller_detail
