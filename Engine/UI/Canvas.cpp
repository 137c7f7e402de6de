/*
 * On creation, finds or adds the object's Rect and overwrites its anchors, pivot, offset and size
 * with fixed values.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/Object.h"
#include "Engine/UI/Rect.h"

namespace engine {

void Canvas::OnCreate() {
    Rect* r = GetComponent<Rect>();
    if (!r) r = GetObject().AddComponent<Rect>();
    r->AnchorMin = {0, 0};
    r->AnchorMax = {1, 1};
    r->Pivot = {0.5f, 0.5f};
    r->AnchorOffset = {};
    r->Size = {};
}

}  // namespace engine
