#include "Engine/UI/Layout.h"

#include <algorithm>

#include "Engine/Core/Object.h"

namespace engine {
namespace {

int DepthOf(const Object& o) {
    int depth = 0;
    for (const Object* p = o.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

}  // namespace

void Layout::OnActivate() {
    LayoutSystem& system = LayoutSystem::Of(GetWorld());
    system._layouts.push_back({this, 0});
    system._sorted = false;
}

void Layout::OnDeactivate() {
    // Found, not made: a world being torn down gets no new system.
    if (auto* system = GetWorld().FindSystem<LayoutSystem>())
        std::erase_if(system->_layouts, [this](const LayoutSystem::Entry& e) { return e.layout == this; });
}

LayoutSystem& LayoutSystem::Of(World& world) {
    if (auto* system = world.FindSystem<LayoutSystem>()) return *system;
    return static_cast<LayoutSystem&>(
        world.AdoptSystem(FrameStage::Layout, std::make_unique<LayoutSystem>()));
}

void LayoutSystem::Step(World&) {
    // A layout may size the rectangle of a layout below it, never one above: ancestors go first.
    // Objects can move while their layout stays on, so depths are read again each step.
    for (Entry& e : _layouts) {
        int depth = DepthOf(e.layout->GetObject());
        if (depth != e.depth) _sorted = false;
        e.depth = depth;
    }
    if (!_sorted) {
        std::stable_sort(_layouts.begin(), _layouts.end(),
                         [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
        _sorted = true;
    }
    // By index: an Arrange only places rectangles, but a list that grew must not be read freed.
    for (size_t i = 0; i < _layouts.size(); ++i)
        if (Layout* layout = _layouts[i].layout; layout->IsAlive()) layout->Arrange();
}

void LayOut(World& world) {
    if (auto* system = world.FindSystem<LayoutSystem>()) system->Step(world);
}

}  // namespace engine
