/*
 * Lays out a grid by writing the anchors, size and offset of each live, active child that has a
 * Rect. Nothing is kept between calls, so skipped children leave no gap.
 */
#include "Engine/UI/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/UI/Rect.h"

namespace engine {

void GridLayout::Arrange() {
    if (!IsActiveAndEnabled()) return;
    Rect* self = GetComponent<Rect>();
    int columns = Columns;
    if (columns <= 0) {
        float width = self ? self->LocalSize().x - Padding.x : Rect::kCanvasSize.x;
        // The last cell has no spacing after it, hence the one added to the width: 430 with cells
        // of 100 and spacing 10 gives 440 / 110 = 4 columns.
        columns = std::max(1, static_cast<int>(std::floor((width + Spacing.x) / (CellSize.x + Spacing.x))));
    }
    int index = 0;
    Object& o = GetObject();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        Object* child = o.Child(i);
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        Rect* r = child->GetComponent<Rect>();
        if (!r) continue;
        int col = index % columns, row = index / columns;
        r->AnchorMin = r->AnchorMax = {0, 1};
        r->Size = CellSize;
        // Offsets place the pivot, not the corner, so the pivot's share of the cell is added; y is
        // up, so rows go negative.
        r->AnchorOffset = {Padding.x + col * (CellSize.x + Spacing.x) + r->Pivot.x * CellSize.x,
                           -(Padding.y + row * (CellSize.y + Spacing.y)) - (1 - r->Pivot.y) * CellSize.y};
        ++index;
    }
}

}  // namespace engine
