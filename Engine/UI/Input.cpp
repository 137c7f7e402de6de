/*
 * Finds the graphic and button under a canvas point and turns a press followed by a release into a
 * click. Press remembers a button, and Release clicks it only if a second hit test finds the same
 * one; both run Cancel before their own hit test. Living inputs register in a static list, which
 * Current searches.
 */
#include "Engine/UI/Input.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Group.h"
#include "Engine/UI/Rect.h"

namespace engine {
namespace {

// Visits parents before children and siblings in order, and each later hit overwrites the earlier
// one, so the last graphic visited wins. `catches` is passed by value: a group that turns it off
// affects its own object and subtree, not its siblings.
void Walk(Object& o, Vec2 p, bool catches, Graphic*& hit) {
    if (!o.IsAlive() || !o.ActiveInTree()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->IsAlive()) continue;
        if (auto* g = dynamic_cast<Group*>(c); g && g->Enabled() && !g->CatchesTouches) catches = false;
    }
    if (catches)
        if (auto* g = o.GetComponent<Graphic>(); g && g->Enabled() && g->CatchesTouches)
            if (auto* r = o.GetComponent<Rect>(); r && r->Contains(p)) hit = g;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Walk(*o.Child(i), p, catches, hit);
}

}  // namespace

std::vector<Input*> Input::s_all;

Input::Input(World& world) : _world(world) {
    world.AddSystem(FrameStage::Input, this);
    s_all.push_back(this);
}

Input::~Input() {
    _world.RemoveSystem(this);
    std::erase(s_all, this);
}

Input* Input::Current() {
    World* w = World::Current();
    for (auto it = s_all.rbegin(); it != s_all.rend(); ++it)
        if (&(*it)->_world == w) return *it;
    return nullptr;
}

Input::Hit Input::HitTest(World& world, Vec2 p) {
    Hit hit;
    if (p.x < 0 || p.y < 0 || p.x > Rect::kCanvasSize.x || p.y > Rect::kCanvasSize.y) return hit;
    // Whatever covers the game (an advertisement) is above every graphic of it.
    if (world.TimeHolds(TimeHoldKind::Cover) > 0) return hit;
    for (size_t i = 0; i < world.RootCount(); ++i)
        Walk(*world.Root(i), p, true, hit.graphic);
    if (hit.graphic)
        for (Object* o = &hit.graphic->GetObject(); o && !hit.button; o = o->Parent())
            hit.button = o->GetComponent<Button>();
    return hit;
}

void Input::Press(Vec2 canvas) {
    Cancel();
    Hit hit = HitTest(_world, canvas);
    if (hit.button && hit.button->IsLive() && hit.button->IsArmed()) {
        _pressed = hit.button;
        hit.button->_pressed = true;
    }
}

Button* Input::Release(Vec2 canvas) {
    Button* pressed = _pressed.Get();
    // Clears the pressed state before Click runs, whatever the outcome; the pointer is read first
    // because Cancel resets it.
    Cancel();
    if (!pressed) return nullptr;
    Hit hit = HitTest(_world, canvas);
    if (hit.button != pressed || !pressed->IsLive()) return nullptr;
    pressed->Click();
    return pressed;
}

Button* Input::Tap(Vec2 canvas) {
    Press(canvas);
    return Release(canvas);
}

bool Input::TapIfReachable(Button* button) {
    if (!button || !button->IsLive()) return false;
    Rect* rect = button->GetObject().GetComponent<Rect>();
    // A button whose centre is covered by another graphic fails here. One still within its arm
    // delay passes but is refused by Press, so the tap returns false.
    if (!rect || HitTest(_world, rect->WorldCenter()).button != button) return false;
    return Tap(rect->WorldCenter()) == button;
}

void Input::Cancel() {
    if (Button* b = _pressed.Get()) b->_pressed = false;
    _pressed.Reset();
}

}  // namespace engine
