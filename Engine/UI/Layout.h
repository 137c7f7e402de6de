#pragma once
// A component that places the rectangles of its object's children (GridLayout is one). The
// world's layout step arranges every active, enabled one once per frame, after the scene load
// and before the render stage, ancestors before descendants: what is drawn and what the taps
// until the next frame meet are the same places. A layout takes part from its activation to
// its deactivation; a subclass does not override those two hooks.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/World.h"

namespace engine {

class Layout : public Component {
public:
    // Places the children now; does nothing while the component is not active and enabled.
    virtual void Arrange() = 0;

protected:
    void OnActivate() final;
    void OnDeactivate() final;
};

// The layout step of one world (FrameStage::Layout), made by the first layout that switches on
// and kept as long as the world.
class LayoutSystem final : public FrameSystem {
public:
    static LayoutSystem& Of(World& world);
    void Step(World& world) override;

private:
    friend class Layout;
    struct Entry {
        Layout* layout;
        int depth;
    };
    std::vector<Entry> _layouts;
    bool _sorted = true;
};

// Runs the world's layout step now, for drawing or taps that come between frames (screenshots,
// the automation console): they meet the places the next frame would draw.
void LayOut(World& world);

}  // namespace engine
