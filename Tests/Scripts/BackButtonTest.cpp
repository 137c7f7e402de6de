#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Core.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UI.h"
#include "Scripts/BackButton.h"
#include "Scripts/Game.h"
#include "Scripts/GamePlay/Hint/HintMB.h"

namespace {

// Panels built in code: each marked button sits on its own spot of the screen, so only what is
// drawn over it takes it out of reach.
class BackButtons : public testing::Test {
public:
    void SetUp() override {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        game::RegisterGameComponents();
        _taps.clear();
        input.reset();
        world = std::make_unique<engine::World>();
        input = std::make_unique<engine::Input>(*world);
        pressed.clear();
    }
    void TearDown() override {
        _taps.clear();
        input.reset();
        world.reset();
    }

    // A button under `parent` (a root when null) at `x`, marked with `priority`.
    BackButton* Marked(const std::string& name, engine::Object* parent, float x, int priority) {
        engine::Object* o = engine::CreateObject(name, parent);
        o->AddComponent<engine::Rect>()->Size = {100, 100};
        o->GetComponent<engine::Rect>()->SetWorldPosition({x, 500, 0});
        o->AddComponent<engine::Image>();
        auto* button = o->AddComponent<engine::Button>();
        _taps.push_back(button->Clicked.Connect([this, name] { pressed.push_back(name); }));
        auto* mark = o->AddComponent<BackButton>();
        mark->Priority = priority;
        return mark;
    }
    // A graphic drawn over the button at `x`, as a panel on top would be.
    void CoverAt(float x) {
        engine::Object* o = engine::CreateObject("Cover");
        o->AddComponent<engine::Rect>()->Size = {300, 300};
        o->GetComponent<engine::Rect>()->SetWorldPosition({x, 500, 0});
        o->AddComponent<engine::Image>();
    }
    void Frame() { ASSERT_TRUE(world->Frame(1.0 / 60.0)); }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    std::vector<std::string> pressed;
    engine::TimeHold adCover{engine::TimeHoldKind::Cover};

private:
    std::vector<engine::Connection> _taps;
};

// What a path written in code lost: the author renames the button and moves it to another panel.
TEST_F(BackButtons, AMarkedButtonAnswersWhereverItIsMoved) {
    engine::Object* addMoney = engine::CreateObject("AddMoney");
    BackButton* close = Marked("Close", addMoney, 200, 70);
    engine::Object* elsewhere = engine::CreateObject("Offers");
    Frame();
    close->GetObject().SetName("Dismiss");
    close->GetObject().SetParent(engine::CreateObject("Panel", elsewhere));
    Frame();
    ASSERT_EQ(world->FindObject("/AddMoney/Close"), nullptr);
    ASSERT_NE(world->FindObject("/Offers/Panel/Dismiss"), nullptr);

    EXPECT_TRUE(BackButton::PressTop(*world));
    EXPECT_EQ(pressed, std::vector<std::string>{"Close"});
}

TEST_F(BackButtons, TheHighestReachableMarkAnswers) {
    struct Row {
        const char* what;
        void (*change)(BackButton& high, BackButtons& test);
        const char* expected;  // the button pressed, or "" for none
    };
    const Row rows[] = {
        {"both in reach: the higher priority", [](BackButton&, BackButtons&) {}, "High"},
        {"the higher covered by a panel: the lower", [](BackButton&, BackButtons& t) { t.CoverAt(100); },
         "Low"},
        {"the higher's object off: the lower",
         [](BackButton& h, BackButtons&) { h.GetObject().SetActive(false); }, "Low"},
        {"the higher's mark off: the lower", [](BackButton& h, BackButtons&) { h.SetEnabled(false); }, "Low"},
        {"the higher unmarked: the lower", [](BackButton& h, BackButtons& t) { t.world->Destroy(&h); },
         "Low"},
        {"both covered: none",
         [](BackButton&, BackButtons& t) {
             t.CoverAt(100);
             t.CoverAt(400);
         },
         ""},
        {"an advertisement over the game: none",
         [](BackButton&, BackButtons& t) { t.adCover.Take(*t.world); }, ""},
    };
    for (const Row& row : rows) {
        SetUp();  // a fresh world for each row
        // The lower comes first in scene order: priority, not order, decides.
        Marked("Low", nullptr, 400, 10);
        BackButton* high = Marked("High", nullptr, 100, 50);
        Frame();
        row.change(*high, *this);
        Frame();
        const bool answered = BackButton::PressTop(*world);
        EXPECT_EQ(answered, *row.expected != '\0') << row.what;
        EXPECT_EQ(pressed, answered ? std::vector<std::string>{row.expected} : std::vector<std::string>{})
            << row.what;
    }
}

TEST_F(BackButtons, EqualPrioritiesAnswerInSceneOrder) {
    Marked("First", nullptr, 100, 40);
    Marked("Second", nullptr, 400, 40);
    Frame();
    EXPECT_TRUE(BackButton::PressTop(*world));
    EXPECT_EQ(pressed, std::vector<std::string>{"First"});
}

// The how-to card's tab opens and closes it: Back presses it to close, never to open.
TEST_F(BackButtons, ATabAnswersOnlyWhileItsCardIsOpen) {
    BackButton* tab = Marked("Tab", nullptr, 100, 90);
    Marked("Exit", nullptr, 400, 10);
    auto* card = engine::CreateObject("Card")->AddComponent<HintMB>();
    tab->OnlyWhileOpen = card;
    Frame();
    const engine::FieldInfo* isOpen = engine::TypeOf<HintMB>().FindField("_isOpen");
    engine::ReadContext ctx;
    for (bool open : {false, true}) {
        pressed.clear();
        ASSERT_TRUE(isOpen->Set(card, engine::Json(open), ctx));
        EXPECT_TRUE(BackButton::PressTop(*world));
        EXPECT_EQ(pressed, std::vector<std::string>{open ? "Tab" : "Exit"}) << open;
    }
}

}  // namespace
