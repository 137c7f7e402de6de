/*
 * Checks the path of a tap: window pixels map to canvas units, a hit test picks the top-most
 * catching graphic, and the button that owns it clicks if it may. The tests share a scene of two
 * overlapping buttons and drive it through Tap, or through Press and Release where the two points
 * differ. Canvas units run from 0,0 at the bottom left to 1080,1920 at the top right, so 540,960
 * is the centre.
 */
#include <gtest/gtest.h>

// Table rows name only the fields that differ from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <functional>

#include "Tests/Engine/UI/UiFixture.h"

namespace {

using engine::Button;
using engine::Group;
using engine::Image;
using engine::Object;
using engine::Vec2;
using uitest::Element;

// Two buttons stacked at the centre: Under (drawn first) and Over (drawn on top, inside Panel).
struct Scene {
    // Declared first: input refers to it, and the constructor body creates objects without naming
    // a world, so one must exist by then. It is also destroyed last.
    engine::World world;
    engine::Input input{world};
    engine::TimeHold adCover{engine::TimeHoldKind::Cover};
    Object* canvas;
    Object* under;
    Object* panel;
    Object* over;
    Object* label;

    Scene() {
        engine::RegisterUiComponents();
        canvas = engine::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        under = Element("Under", canvas, {540, 960}, {200, 200});
        under->AddComponent<Image>();
        under->AddComponent<Button>();
        panel = Element("Panel", canvas, {540, 960}, {1080, 1920});
        over = Element("Over", panel, {540, 960}, {200, 200});
        over->AddComponent<Image>();
        over->AddComponent<Button>();
        label = Element("Label", over, {540, 960}, {100, 50});
        auto* text = label->AddComponent<engine::Text>();
        text->Value = "ok";
    }
    // Added to the canvas after Panel, so it lies above both buttons. It has no Button of its own:
    // when it catches the tap, nothing clicks.
    Object* Cover(bool catches) {
        Object* cover = Element("Cover", canvas, {540, 960}, {400, 400});
        cover->AddComponent<Image>()->CatchesTouches = catches;
        return cover;
    }
};

struct HitCase {
    const char* what;
    std::function<void(Scene&)> change;
    Vec2 at;
    const char* clicked;  // name of the button whose click ran, or nullptr
};

TEST(InputHitTest, WhoGetsTheClick) {
    const HitCase cases[] = {
        {"the top-most of two buttons wins", [](Scene&) {}, {540, 960}, "Over"},
        {"a tap on its child label reaches the button", [](Scene&) {}, {540, 960}, "Over"},
        {"a tap beside both hits nothing", [](Scene&) {}, {900, 960}, nullptr},
        {"an inactive object is not hit: the one below gets it",
         [](Scene& s) { s.over->SetActive(false); },
         {540, 960},
         "Under"},
        {"a switched-off image is not hit",
         [](Scene& s) {
             s.over->GetComponent<Image>()->SetEnabled(false);
             // The label is a child of Over and would still catch the tap at the centre and pass
             // it to Over, so it has to stop catching too before Under can be reached.
             s.label->GetComponent<engine::Text>()->CatchesTouches = false;
         },
         {540, 960},
         "Under"},
        {"a switched-off button is hit but does not click",
         [](Scene& s) { s.over->GetComponent<Button>()->SetEnabled(false); },
         {540, 960},
         nullptr},
        {"a non-interactable button does not click",
         [](Scene& s) { s.over->GetComponent<Button>()->Interactable = false; },
         {540, 960},
         nullptr},
        {"a non-interactable group above blocks the button",
         [](Scene& s) { s.panel->AddComponent<Group>()->Interactable = false; },
         {540, 960},
         nullptr},
        {"a switched-off non-interactable group has no effect",
         [](Scene& s) {
             auto* g = s.panel->AddComponent<Group>();
             g->Interactable = false;
             g->SetEnabled(false);
         },
         {540, 960},
         "Over"},
        {"a group that catches no touches lets taps through to what is below",
         [](Scene& s) { s.panel->AddComponent<Group>()->CatchesTouches = false; },
         {540, 960},
         "Under"},
        {"a transparent group still catches",
         [](Scene& s) { s.panel->AddComponent<Group>()->Alpha = 0; },
         {540, 960},
         "Over"},
        {"a covering picture above takes the tap", [](Scene& s) { s.Cover(true); }, {540, 960}, nullptr},
        {"a covering picture that catches no touches lets it through",
         [](Scene& s) { s.Cover(false); },
         {540, 960},
         "Over"},
        {"a point beyond the canvas hits nothing", [](Scene& s) { s.Cover(false); }, {540, 1925}, nullptr},
        {"an advertisement over the game hides every button",
         [](Scene& s) { s.adCover.Take(s.world); },
         {540, 960},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each row, since the changes are not undone.
        Scene s;
        int overClicks = 0;
        auto connection = s.over->GetComponent<Button>()->Clicked.Connect([&] { ++overClicks; });
        c.change(s);
        Button* clicked = s.input.Tap(c.at);
        if (c.clicked) {
            ASSERT_NE(clicked, nullptr);
            EXPECT_EQ(clicked->GetObject().Name(), c.clicked);
            // Only clicks on Over are counted, so a row that expects Under also proves that Over
            // stayed silent.
            EXPECT_EQ(overClicks, std::string(c.clicked) == "Over" ? 1 : 0);
        } else {
            EXPECT_EQ(clicked, nullptr);
            EXPECT_EQ(overClicks, 0);
        }
    }
}

TEST(InputClicks, PressAndReleaseMustBeOnTheSameButton) {
    Scene s;
    // Spans 850 to 950 by 250 to 350, clear of Over, which spans 440 to 640 by 860 to 1060. The
    // point 10,10 used below lies on neither button.
    engine::Object* right = Element("Right", s.canvas, {900, 300}, {100, 100});
    right->AddComponent<Image>();
    right->AddComponent<Button>();
    int clicks = 0;
    auto c1 = s.over->GetComponent<Button>()->Clicked.Connect([&] { ++clicks; });
    auto c2 = right->GetComponent<Button>()->Clicked.Connect([&] { ++clicks; });

    s.input.Press({540, 960});
    EXPECT_TRUE(s.over->GetComponent<Button>()->IsPressed());
    EXPECT_EQ(s.input.Release({900, 300}), nullptr);
    // A release elsewhere gives no click but must still end the pressed state, or the button would
    // keep its pressed look.
    EXPECT_FALSE(s.over->GetComponent<Button>()->IsPressed());

    s.input.Press({900, 300});
    EXPECT_EQ(s.input.Release({10, 10}), nullptr);

    s.input.Press({10, 10});
    EXPECT_EQ(s.input.Release({540, 960}), nullptr);
    EXPECT_EQ(clicks, 0);

    // Becoming non-interactable between press and release cancels the click.
    s.input.Press({540, 960});
    s.over->GetComponent<Button>()->Interactable = false;
    EXPECT_EQ(s.input.Release({540, 960}), nullptr);
    EXPECT_EQ(clicks, 0);
}

// Records the order its reflected operation and code listeners run in.
std::vector<std::string>* g_order = nullptr;
// Authored writes through g_order, so a test must point that at a live vector before any click can
// call it.
class OrderSpy : public engine::Component {
public:
    void Authored() { g_order->push_back("authored"); }
    template <class V>
    void Reflect(V& v) {
        // The name given here is the one an AuthoredAction carries in its method field.
        v.Method("Authored", &OrderSpy::Authored);
    }
};

TEST(InputClicks, AuthoredListenersRunBeforeCodeListeners) {
    Scene s;
    std::vector<std::string> order;
    g_order = &order;
    auto* spy = s.canvas->AddComponent<OrderSpy>();
    auto* button = s.over->GetComponent<Button>();
    // The code listener is connected before the authored action is added, so the expected order
    // cannot come from the order of registration.
    auto code = button->Clicked.Connect([&] { order.push_back("code"); });
    engine::AuthoredAction a;
    a.kind = engine::AuthoredAction::Kind::Call;
    a.component = engine::Ref<engine::Component>(spy);
    a.method = "Authored";
    button->OnClick.Add(a);
    EXPECT_EQ(s.input.Tap({540, 960}), button);
    EXPECT_EQ(order, (std::vector<std::string>{"authored", "code"}));
    // The vector is local to this test, so the global must not keep pointing at it.
    g_order = nullptr;
}

TEST(InputClicks, CurrentFollowsTheCurrentWorld) {
    Scene s;
    EXPECT_EQ(engine::Input::Current(), &s.input);
    {
        // Creating a second world makes it the current one. It has no Input yet, so Current gives
        // null rather than the input of the outer scene. Leaving the block destroys input and then
        // other, which makes the scene's world current again.
        engine::World other;
        EXPECT_EQ(engine::Input::Current(), nullptr);
        engine::Input input(other);
        EXPECT_EQ(engine::Input::Current(), &input);
    }
    EXPECT_EQ(engine::Input::Current(), &s.input);
}

TEST(Letterbox, MapsWindowPixelsToCanvasAndRefusesTheBars) {
    struct Case {
        const char* what;
        float w, h;
        Vec2 pixel;
        bool onCanvas;
        Vec2 canvas;
    };
    // The canvas keeps its shape and is centred. A 1000 x 960 window fits it at scale 0.5, 540
    // wide, leaving bars of 230: pixel 100 is on a bar and pixel 230 is canvas x 0. In a 540 x
    // 1200 window the bars are 120 high, so pixel y 600 is 480 below the canvas top, or 960 units.
    // Pixel y runs down and canvas y runs up.
    const Case cases[] = {
        {"exact size, top left pixel is the canvas top left", 1080, 1920, {0, 0}, true, {0, 1920}},
        {"half size, centre", 540, 960, {270, 480}, true, {540, 960}},
        {"wide window: bars left and right; the bar takes nothing", 1000, 960, {100, 480}, false, {}},
        {"wide window: first column of the canvas", 1000, 960, {230, 960}, true, {0, 0}},
        {"tall window: bars above and below; the top bar takes nothing", 540, 1200, {270, 50}, false, {}},
        {"tall window: centre", 540, 1200, {270, 600}, true, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = engine::Letterbox::Fit(c.w, c.h);
        auto p = box.ToCanvas(c.pixel);
        ASSERT_EQ(p.has_value(), c.onCanvas);
        // Rows on a bar have no canvas point to compare, so their canvas field is left empty.
        if (!p) continue;
        EXPECT_NEAR(p->x, c.canvas.x, 1e-2);
        EXPECT_NEAR(p->y, c.canvas.y, 1e-2);
        // Mapping back must return the starting pixel, which catches an offset or a flip applied
        // in one direction only.
        auto back = box.ToOutput(*p);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
    }
}

}  // namespace
