/*
 * Checks where Rect components land on the 1080 x 1920 canvas, whose y runs upwards from the
 * bottom left, and how GridLayout places its children. The layout tests build a parent and a
 * child, set their anchors, pivot, size, rotation or scale, and read back world corners, centre or
 * position. Others go the opposite way and write a world position, directly or through the named
 * field table. CreateObject is given no world, so each test constructs its World first.
 */
#include <gtest/gtest.h>

// Table rows name only the fields that differ from the defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include "Tests/Engine/UI/UiFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct RectSetup {
    // The size is added to the span between the anchors. On a parent 400 wide, anchors 0 to 1 with
    // a size of -40 give a width of 360, while equal anchors span nothing and leave the size as
    // the plain width.
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, offset, size{100, 100};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
};

struct LayoutCase {
    const char* what;
    RectSetup parent;
    RectSetup child;
    Vec2 bottomLeft, topRight;  // child's world corners (axis-aligned cases)
};

// Only the turn about z is set, in degrees; x and y of the rotation keep the values the component
// started with.
void Apply(Rect& r, const RectSetup& s) {
    r.AnchorMin = s.anchorMin;
    r.AnchorMax = s.anchorMax;
    r.Pivot = s.pivot;
    r.AnchorOffset = s.offset;
    r.Size = s.size;
    r.Rotation.z = s.rotation;
    r.Scale = s.scale;
}

TEST(RectLayout, WorldRectangles) {
    // The parent sits in the canvas (1080 x 1920); its child sits in the parent.
    const RectSetup centred400{.size = {400, 200}};
    // The centred parent covers (340, 860) to (740, 1060), so a 100 x 50 child at its centre (540,
    // 960) runs from (490, 935) to (590, 985). With a parent scale of 2, the offset 50 becomes 100
    // and the child 200 x 100, centred on (640, 960).
    const LayoutCase cases[] = {
        {"centred parent, centred child", centred400, {.size = {100, 50}}, {490, 935}, {590, 985}},
        {"child offset from the anchors",
         centred400,
         {.offset = {30, -20}, .size = {100, 50}},
         {520, 915},
         {620, 965}},
        {"child anchored to the parent's top-right corner",
         centred400,
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {100, 50}},
         {690, 1035},
         {790, 1085}},
        {"pivot at the bottom left puts the corner on the anchor",
         centred400,
         {.pivot = {0, 0}, .size = {100, 50}},
         {540, 960},
         {640, 1010}},
        {"stretched anchors fill the parent",
         centred400,
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
         {340, 860},
         {740, 1060}},
        {"stretched anchors with a negative size leave a margin",
         centred400,
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -20}},
         {360, 870},
         {720, 1050}},
        {"stretched on one axis only",
         centred400,
         {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 30}},
         {340, 945},
         {740, 975}},
        {"parent anchored to the canvas corner",
         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {200, 100}},
         {.size = {20, 10}},
         {90, 45},
         {110, 55}},
        {"parent scale doubles the child and its offset",
         {.size = {400, 200}, .scale = {2, 2, 1}},
         {.offset = {50, 0}, .size = {100, 50}},
         {540, 910},
         {740, 1010}},
        {"nested scales multiply",
         {.size = {400, 200}, .scale = {2, 0.5f, 1}},
         {.size = {100, 100}, .scale = {0.5f, 4, 1}},
         {490, 860},
         {590, 1060}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        auto* parent = engine::CreateObject("Parent")->AddComponent<Rect>();
        auto* child = engine::CreateObject("Child", &parent->GetObject())->AddComponent<Rect>();
        Apply(*parent, c.parent);
        Apply(*child, c.child);
        // Corner 0 is the bottom left and corner 2 the top right. These two opposite corners fix
        // the whole rectangle as long as nothing is rotated.
        auto corners = child->WorldCorners();
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3);
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3);
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3);
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3);
        // The centre is the middle of the rectangle, not its pivot: with pivot (0, 0) the pivot
        // lies at (540, 960) but the centre at (590, 985).
        auto centre = child->WorldCenter();
        EXPECT_NEAR(centre.x, (c.bottomLeft.x + c.topRight.x) / 2, 1e-3);
        EXPECT_NEAR(centre.y, (c.bottomLeft.y + c.topRight.y) / 2, 1e-3);
    }
}

TEST(RectLayout, RotationTurnsChildrenAboutThePivot) {
    engine::World world;
    auto* parent = engine::CreateObject("Parent")->AddComponent<Rect>();
    parent->Size = {400, 200};
    parent->Rotation.z = 90;
    auto* child = engine::CreateObject("Child", &parent->GetObject())->AddComponent<Rect>();
    // Turned by 90 degrees, the offset (100, 0) becomes (0, 100), which puts the child at (540,
    // 960 + 100).
    child->AnchorOffset = {100, 0};
    // Counter-clockwise: a child to the right of the pivot ends up above it.
    Vec3 p = child->WorldPosition();
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 1060, 1e-3);
    EXPECT_TRUE(child->Contains({540, 1060}));
    // This is where the child would be without the parent's turn, so the hit test has to follow
    // the rotation too.
    EXPECT_FALSE(child->Contains({640, 960}));
}

TEST(RectLayout, WorldPositionWritesThroughParentTransforms) {
    engine::World world;
    auto* parent = engine::CreateObject("Parent")->AddComponent<Rect>();
    parent->Size = {400, 200};
    parent->Scale = {2, 2, 1};
    parent->Rotation.z = 30;
    auto* child = engine::CreateObject("Child", &parent->GetObject())->AddComponent<Rect>();
    child->AnchorMin = {0, 1};
    child->AnchorMax = {1, 1};
    // To store this as an offset, the setter has to undo the parent's 30 degree turn and its scale
    // of 2, and measure from the parent's top edge, where the child is anchored. That arithmetic
    // rounds, hence the wider tolerance on x and y; z must come back exactly.
    child->SetWorldPosition({100, 1500, 7});
    Vec3 p = child->WorldPosition();
    EXPECT_NEAR(p.x, 100, 1e-2);
    EXPECT_NEAR(p.y, 1500, 1e-2);
    EXPECT_EQ(p.z, 7);
    // The anchors stay; only the offset moved.
    EXPECT_EQ(child->AnchorMin, (Vec2{0, 1}));
}

TEST(RectLayout, PropertiesReachableByName) {
    engine::World world;
    auto* r = engine::CreateObject("E")->AddComponent<Rect>();
    const auto& info = engine::TypeOf<Rect>();
    for (const char* name : {"worldPosition", "size", "anchorOffset", "rotation", "enabled"})
        EXPECT_NE(info.FindField(name), nullptr) << name;
    engine::ReadContext ctx;
    // The value goes in and out as JSON and is compared exactly, which works because whole numbers
    // this small are not rounded.
    ASSERT_TRUE(info.FindField("worldPosition")->Set(r, engine::Json{{"x", 10}, {"y", 20}, {"z", 0}}, ctx));
    EXPECT_EQ(info.FindField("worldPosition")->Get(r), (engine::Json{{"x", 10.0}, {"y", 20.0}, {"z", 0.0}}));
}

TEST(GridLayoutTest, PlacesActiveChildrenRowByRow) {
    engine::World world;
    engine::Object* grid = engine::CreateObject("Grid");
    auto* gr = grid->AddComponent<Rect>();
    // Anchored by its top left corner, the grid covers x 0 to 330 and y 1420 to 1920. The first
    // cell's centre is (50, 1920 - 25), columns are 110 apart and rows 55. Three cells take 320 of
    // the 330; a fourth would need 430.
    gr->Pivot = {0, 1};
    gr->AnchorMin = gr->AnchorMax = {0, 1};
    gr->Size = {330, 500};
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->CellSize = {100, 50};
    layout->Spacing = {10, 5};
    std::vector<Rect*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(engine::CreateObject("C", grid)->AddComponent<Rect>());
    cells[1]->GetObject().SetActive(false);
    layout->Arrange();
    // Columns fit the width: 3 of 100 with 10 between. The inactive child takes no cell.
    const std::pair<int, Vec2> expected[] = {
        {0, {50, 1895}}, {2, {160, 1895}}, {3, {270, 1895}}, {4, {50, 1840}}};
    for (auto [i, centre] : expected) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(cells[i]->WorldCenter().x, centre.x, 1e-3);
        EXPECT_NEAR(cells[i]->WorldCenter().y, centre.y, 1e-3);
        EXPECT_EQ(cells[i]->Size, (Vec2{100, 50}));
    }
    // Switched off, it leaves the children where they are.
    layout->SetEnabled(false);
    // If Arrange still worked, cell 1 would now take the second column and push cell 2 to x 270.
    cells[1]->GetObject().SetActive(true);
    layout->Arrange();
    EXPECT_NEAR(cells[2]->WorldCenter().x, 160, 1e-3);
}

}  // namespace
