#pragma once
// Arranges the active children that have a Rect in cells, row by row from the top left of its
// own rectangle, while the component is on. Each child gets the cell's size and its anchors
// set to the top-left corner; its pivot is kept. columns 0 fits as many as the width allows.
// The world's layout step arranges it once per frame (Layout.h).

#include "Engine/Core/Math.h"
#include "Engine/UI/Layout.h"

namespace engine {

class GridLayout : public Layout {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing;
    Vec2 Padding;  // left, top
    int Columns = 0;

    template <class V>
    void Reflect(V& v) {
        v.Field("cellSize", CellSize);
        v.Field("spacing", Spacing);
        v.Field("padding", Padding);
        v.Field("columns", Columns);
    }

    void Arrange() override;
};

}  // namespace engine
