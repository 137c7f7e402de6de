// Every button of the menu and the game scene as a thumb meets it on a phone: at least 44 CSS
// pixels each way on a 390-pixel-wide stage, and clear of every other button shown with it, so
// that a tap lands on the one meant. A button's tap area is what catches the tap for it: its own
// graphic and any graphic inside it that no nearer button claims.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/AdView/AdLayout.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

// 44 CSS pixels where 390 of them show the 1080-unit canvas.
constexpr float kSmallestTarget = 44.0f * 1080.0f / 390.0f;

struct TapArea {
    std::string what;
    float left = 0, bottom = 0, right = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

void GrowTapArea(std::optional<TapArea>& area, const engine::Rect& rect) {
    const auto corners = rect.WorldCorners();
    for (const engine::Vec2& c : corners) {
        if (!area) area = TapArea{"", c.x, c.y, c.x, c.y};
        area->left = std::min(area->left, c.x);
        area->right = std::max(area->right, c.x);
        area->bottom = std::min(area->bottom, c.y);
        area->top = std::max(area->top, c.y);
    }
}

void CollectTapArea(const engine::Object& o, const engine::Button& button, std::optional<TapArea>& area) {
    if (&o != &button.GetObject() && o.GetComponent<engine::Button>()) return;
    const auto* graphic = o.GetComponent<engine::Graphic>();
    const auto* rect = o.GetComponent<engine::Rect>();
    if (graphic && graphic->Enabled() && graphic->CatchesTouches && rect) GrowTapArea(area, *rect);
    for (size_t i = 0; i < o.ChildCount(); ++i)
        CollectTapArea(*o.Child(i), button, area);
}

bool Under(std::string_view path, std::string_view part) {
    return path.substr(0, part.size()) == part && (path.size() == part.size() || path[part.size()] == '/');
}

// The parts of the game scene whose buttons are on screen at the same time; any other part (a
// panel, the pause menu, the open passport, a menu page) covers what is under it and is alone
// with its own buttons.
const std::vector<std::vector<std::string_view>>& ScreensOfParts() {
    static const std::vector<std::string_view> room{"/Canvas/Window",
                                                    "/Canvas/Hud",
                                                    "/Canvas/HowToPlay",
                                                    "/Canvas/Panels/AddMoneyButton",
                                                    "/Canvas/Shop/SwingingItem/View",
                                                    "/Canvas/Shop/HeadshakerItem/Body",
                                                    "/Canvas/Shop/HeadshakerItem/Head"};
    static const std::vector<std::vector<std::string_view>> screens = [] {
        std::vector<std::vector<std::string_view>> s;
        for (std::string_view extra : {"/Canvas/Events/Pick", "/Canvas/Events/Noise"}) {
            s.push_back(room);
            s.back().insert(s.back().end(), {"/Canvas/Desk", extra});
        }
        s.push_back(room);
        s.back().push_back("/Canvas/Shop");
        return s;
    }();
    return screens;
}

// The part a button belongs to: the longest listed part it lies in, else its own panel.
std::string PartOf(const std::string& path) {
    std::string_view best;
    for (const auto& screen : ScreensOfParts())
        for (std::string_view part : screen)
            if (Under(path, part) && part.size() > best.size()) best = part;
    if (!best.empty()) return std::string(best);
    const std::string_view p(path);
    const size_t from = Under(p, "/Canvas/Panels") ? std::string_view("/Canvas/Panels/").size()
                                                   : std::string_view("/Canvas/").size();
    return std::string(p.substr(0, p.find('/', std::min(from, p.size()))));
}

bool ShownTogether(const std::string& a, const std::string& b) {
    const std::string partA = PartOf(a), partB = PartOf(b);
    if (partA == partB) return true;
    for (const auto& screen : ScreensOfParts())
        if (std::ranges::find(screen, partA) != screen.end() &&
            std::ranges::find(screen, partB) != screen.end())
            return true;
    return false;
}

// One target drawn in two pieces: both buttons do the same.
bool OneTarget(const std::string& a, const std::string& b) {
    const auto pair = [&](std::string_view x, std::string_view y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    return pair("/Canvas/Shop/HeadshakerItem/Body", "/Canvas/Shop/HeadshakerItem/Head");
}

class ShippedTargets : public game_world::ShippedGame {
protected:
    void SetUp() override { Start("en"); }
};

TEST_F(ShippedTargets, EveryButtonIsBigEnoughAndClearOfTheOthersShownWithIt) {
    const engine::AdArea strip = engine::AdLayout::Banner(engine::BannerScreen{});
    LoadScene(0);
    for (int scene : {1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        LoadScene(scene);
        if (HasFatalFailure()) return;
        // A grid arranges only the buttons it shows: measure them where it puts them all.
        for (size_t i = 0; i < world->RootCount(); ++i)
            for (engine::GridLayout* grid : world->Root(i)->GetComponentsInChildren<engine::GridLayout>(true))
                for (size_t c = 0; c < grid->GetObject().ChildCount(); ++c)
                    grid->GetObject().Child(c)->SetActive(true);
        // The guest takes a tap where it stands still: at the window.
        if (engine::Object* guest = world->FindObject("/Canvas/Window/GuestPref"))
            if (engine::Object* window = world->FindObject("/Canvas/Window/Center"))
                guest->GetComponent<engine::Rect>()->SetWorldPosition(
                    window->GetComponent<engine::Rect>()->WorldPosition());
        Frames(1);
        std::vector<TapArea> areas;
        for (size_t i = 0; i < world->RootCount(); ++i)
            for (engine::Button* button : world->Root(i)->GetComponentsInChildren<engine::Button>(true)) {
                std::optional<TapArea> area;
                CollectTapArea(button->GetObject(), *button, area);
                if (!area) continue;
                area->what = button->GetObject().Path();
                // What lies off the canvas takes no tap.
                area->left = std::max(area->left, 0.0f);
                area->bottom = std::max(area->bottom, 0.0f);
                area->right = std::min(area->right, engine::Rect::kCanvasSize.x);
                area->top = std::min(area->top, engine::Rect::kCanvasSize.y);
                // A template, or a figure waiting off the stage between its walks.
                if (area->Width() <= 0 || area->Height() <= 0) continue;
                // Full-screen catchers (a shade, the scream, tap-to-go-on) are targets by design.
                if (area->Height() >= engine::Rect::kCanvasSize.y - 1) continue;
                EXPECT_GE(area->Width(), kSmallestTarget - 0.5f)
                    << "scene " << scene << " " << area->what << " takes taps " << area->Width() << " wide";
                EXPECT_GE(area->Height(), kSmallestTarget - 0.5f)
                    << "scene " << scene << " " << area->what << " takes taps " << area->Height() << " high";
                EXPECT_GE(area->bottom, strip.bottom + strip.height)
                    << "scene " << scene << " " << area->what << " takes taps under the banner's strip";
                areas.push_back(*area);
            }
        EXPECT_GT(areas.size(), 3u) << "the scene's buttons were found";
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const TapArea& a = areas[i];
                const TapArea& b = areas[j];
                if (!ShownTogether(a.what, b.what) || OneTarget(a.what, b.what)) continue;
                const bool overlap = std::min(a.right, b.right) > std::max(a.left, b.left) &&
                                     std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
                EXPECT_FALSE(overlap)
                    << "scene " << scene << ": the tap areas of " << a.what << " (" << a.left << ".."
                    << a.right << " x " << a.bottom << ".." << a.top << ") and " << b.what << " (" << b.left
                    << ".." << b.right << " x " << b.bottom << ".." << b.top << ") overlap";
            }
    }
}

}  // namespace
