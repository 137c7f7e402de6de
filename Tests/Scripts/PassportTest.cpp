/*
 * Tests the passport in its two views, the small one on the desk and the large panel that opens
 * from it. One group fills a view through `SetCFG` and `MarkServed` and reads back the labels,
 * treat icons and served marks, including views that lack some of their elements. The other group
 * opens and closes the panel, by taps or direct calls, and runs frames to see position, size,
 * opacity and button state at chosen moments. Opening moves and fades in together, whereas closing
 * shrinks first and fades afterwards, so the waits differ between the two. The tests that open the
 * panel first put a guest at the window by setting controller fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/UI/Pasport.h"
#include "Scripts/GamePlay/UI/PassportButtonMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Tests/Scripts/NightScene.h"

namespace {

// The fixture's panel: open and close moves take 0.5 s, every fade 0.5 s; the large passport
// starts closed on the small one (both 200 x 140) and opens to 800 x 560 higher up.
constexpr double kMove = 0.5;
// Waits often add one `kStep` so that an animation is past its end, not right on it: 0.5 s is 30
// frames, and `kMove + kStep` is 31.
constexpr double kFade = 0.5;

// The accessors look their objects up again on each call. Tests that call `TearDown` and `SetUp`
// in a loop rely on this, since a reference kept from the old world would dangle.
class Passport : public NightScene {
protected:
    void SetUp() override {
        NightScene::SetUp();
        Load();  // the shop is open: nothing else touches the passports
    }
    PassportMB& Large() { return *Entry().Refs.PasportView.Get(); }
    PassportButtonMB& Small() { return *Entry().Refs.PasportViewButton.Get(); }
    engine::Rect& Panel() { return *Large().Rect.Get(); }
    engine::Group& Group() { return *Large().Refs.ViewGroup.Get(); }
    engine::Button& SmallButton() { return *Small().Button.Get(); }
    // Reads the target rectangle through the panel's own reference, so it can't be used once a
    // test has set `OpenRect` to null. The same goes for `HomeAt` and the small passport's `Rect`.
    engine::Vec3 OpenAt() { return Large().OpenRect->WorldPosition(); }
    engine::Vec2 OpenSize() { return Large().OpenRect->Size; }
    engine::Vec3 HomeAt() { return Small().Rect->WorldPosition(); }
    engine::Vec2 HomeSize() { return Small().Rect->Size; }

    // A night under way with Ann standing at the window, whose passport the desk holds.
    void GuestAtTheWindow() {
        SetField("_isPlay", true);
        SetField("_isBoy", false);
        SetField("_isGuestInterferes", true);
        SetField("_isMove", false);
        SetField("_currentCFG", "asset:Guests/ann.json");
        // Confirms that the fields set above add up to a guest at the window in the controller's
        // own view, so a later failure to open isn't caused by the setup.
        ASSERT_TRUE(Controller().IsGuestAtWindow());
    }

    // Writes the language by its name through the console path. The tests fill the view after this
    // call and then read the labels.
    void Language(const char* name) { Set("/Initer:Initer._currentLanguage", name); }
    bool Shown(const engine::Object& o) { return o.ActiveSelf(); }
    std::string Label(engine::Ref<engine::Text>& label) { return label->Value; }

    // Height and width stand for the whole rectangle here; `TapsOpenAndCloseThePanel` checks the
    // other two values as well.
    void ExpectOpen() {
        EXPECT_NEAR(Panel().WorldPosition().y, OpenAt().y, 0.01f);
        EXPECT_NEAR(Panel().Size.x, OpenSize().x, 0.01f);
        EXPECT_FLOAT_EQ(Group().Alpha, 1);
    }
    // Closed means lying on the small passport and fully transparent. The place is read from the
    // small passport at the time of the call, so the check follows it if it has moved.
    void ExpectClosed() {
        EXPECT_NEAR(Panel().WorldPosition().y, HomeAt().y, 0.01f);
        EXPECT_NEAR(Panel().Size.x, HomeSize().x, 0.01f);
        EXPECT_FLOAT_EQ(Group().Alpha, 0);
    }
};

// `badge` is the state of the object that holds `Lable`, expected to be on as soon as at least one
// treat is asked for.
struct BadgeCase {
    const char* name;
    std::vector<TreatType> treats;
    bool badge, candy, cake;
};

TEST_F(Passport, TreatBadgeShowsOnlyWhatTheGuestAsksFor) {
    // Each row follows the previous one on the same view, so every icon is switched both ways.
    const BadgeCase cases[] = {
        {"both", {TreatType::Candy, TreatType::Cake}, true, true, true},
        {"none", {}, false, false, false},
        {"cake", {TreatType::Cake}, true, false, true},
        {"candy", {TreatType::Candy}, true, true, false},
        {"cake and candy", {TreatType::Cake, TreatType::Candy}, true, true, true},
        {"cake", {TreatType::Cake}, true, false, true},
        {"none", {}, false, false, false},
    };
    // A guest without any texts will do, as the treats are passed separately from the
    // configuration.
    const GuestCFG guest;
    Pasport::Ref& refs = Large().Refs;
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Large().SetCFG(&guest, c.treats);
        EXPECT_EQ(Shown(refs.Lable->GetObject()), c.badge);
        EXPECT_EQ(Shown(*refs.Candy.Get()), c.candy);
        EXPECT_EQ(Shown(*refs.Cake.Get()), c.cake);
    }
}

// Asked and served are separate lists, so a row can serve a treat the guest didn't want: with cake
// asked and candy served, neither mark appears.
struct ServedCase {
    const char* name;
    std::vector<TreatType> asked;
    std::vector<TreatType> served;
    bool candyMarked, cakeMarked;
};

TEST_F(Passport, AServedTreatIsMarkedOnlyWhereTheGuestAskedForIt) {
    // Each row fills the same view anew, so marks left by the row before must be cleared.
    const ServedCase cases[] = {
        {"both asked, both served",
         {TreatType::Candy, TreatType::Cake},
         {TreatType::Cake, TreatType::Candy},
         true,
         true},
        {"nothing served yet", {TreatType::Candy, TreatType::Cake}, {}, false, false},
        {"candy asked and served", {TreatType::Candy}, {TreatType::Candy}, true, false},
        {"cake asked, candy served", {TreatType::Cake}, {TreatType::Candy}, false, false},
        {"both asked, cake served", {TreatType::Candy, TreatType::Cake}, {TreatType::Cake}, false, true},
        {"nothing asked", {}, {TreatType::Candy, TreatType::Cake}, false, false},
    };
    const GuestCFG guest;
    Pasport::Ref& refs = Large().Refs;
    for (const ServedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling the view clears the marks, so the treats have to be marked after this call.
        Large().SetCFG(&guest, c.asked);
        for (TreatType treat : c.served)
            Large().MarkServed(treat);
        EXPECT_EQ(Shown(*refs.CandyServed.Get()), c.candyMarked);
        EXPECT_EQ(Shown(*refs.CakeServed.Get()), c.cakeMarked);
    }
    // The small view in the fixture has no marks: serving must not fail there.
    Small().SetCFG(&guest, {TreatType::Candy});
    Small().MarkServed(TreatType::Candy);
}

struct TextCase {
    const char* language;
    const char* title;
    const char* name;
    const char* purpose;
    const char* place;
};

// A line is made of a translated caption, a space and the guest's own text: "Name:", " " and "Ann"
// give "Name: Ann". In German both texts are missing and the single space remains. The title has
// no second part, so it becomes empty.
TEST_F(Passport, TextsAreInTheCurrentLanguageOnly) {
    engine::Asset<GuestCFG> ann = *world->GetContent()->Load<GuestCFG>("Guests/ann.json");
    const TextCase cases[] = {
        {"English", "Passport", "Name: Ann", "Purpose: Party", "Place: Town"},
        {"Russian", "Паспорт", "Имя: Ann-ru", "Цель: Вечеринка", "Место: Город"},
        // No entry in the language, and no falling back to English: nothing but the separator.
        {"German", "", " ", " ", " "},
    };
    Pasport::Ref& refs = Large().Refs;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.language);
        Language(c.language);
        Large().SetCFG(ann.Get(), {});
        EXPECT_EQ(Label(refs.Title), c.title);
        EXPECT_EQ(Label(refs.Name), c.name);
        EXPECT_EQ(Label(refs.Purpose), c.purpose);
        EXPECT_EQ(Label(refs.Place), c.place);
    }
}

// Separates an entry that is present but has no text from one that is absent in the language. Both
// leave the guest's part empty and keep the caption, as in "Name: " and "Purpose: ".
TEST_F(Passport, EntriesWithoutTextOrLanguageLeaveTheirPartEmpty) {
    GuestCFG guest;
    // Two English entries: the search stops at the first, which holds no text, so "second" must
    // not appear.
    guest.Titles = {{Language::English, std::nullopt}, {Language::English, "second"}};
    guest.Names = {{Language::Russian, "Boris"}};
    guest.Purposes = {{Language::English, ""}};
    // The English entry comes second, so the search has to pass over the Russian one to reach
    // "Here".
    guest.Places = {{Language::Russian, "Там"}, {Language::English, "Here"}};
    Large().SetCFG(&guest, {});
    Pasport::Ref& refs = Large().Refs;
    EXPECT_EQ(Label(refs.Title), "") << "the first entry in the language counts, even without text";
    EXPECT_EQ(Label(refs.Name), "Name: ");
    EXPECT_EQ(Label(refs.Purpose), "Purpose: ");
    EXPECT_EQ(Label(refs.Place), "Place: Here");
}

// Two ways to stop early. A null guest leaves the whole view alone, while a missing picture stops
// the filling after the treats and before the texts.
TEST_F(Passport, AbsentGuestOrPictureKeepsWhatTheViewShowed) {
    engine::Asset<GuestCFG> ann = *world->GetContent()->Load<GuestCFG>("Guests/ann.json");
    Pasport::Ref& refs = Large().Refs;
    Large().SetCFG(ann.Get(), {TreatType::Cake});

    // The empty treat list would switch the badge off if it were applied, so a badge still shown
    // proves that the call did nothing.
    Large().SetCFG(nullptr, {});
    EXPECT_EQ(Label(refs.Name), "Name: Ann");
    EXPECT_TRUE(Shown(refs.Lable->GetObject())) << "not even the badge changes";

    GuestCFG other;
    other.Names = {{Language::English, "Other"}};
    // `refs` refers to the panel's own references, so this takes the picture away from the live
    // view.
    refs.View = nullptr;
    Large().SetCFG(&other, {TreatType::Candy});
    EXPECT_EQ(Label(refs.Name), "Name: Ann") << "no picture element: the texts stay";
    EXPECT_TRUE(Shown(*refs.Candy.Get())) << "the badge is updated first";
    EXPECT_FALSE(Shown(*refs.Cake.Get()));

    // The small view in the fixture has only its group: filling it must not fail.
    Small().SetCFG(&other, {TreatType::Candy});
}

TEST_F(Passport, FadeAndShowOnlyAnimateTheOpacity) {
    engine::Group& group = *Small().Refs.ViewGroup.Get();
    // Taken before the fades, so the later check compares with the fixture's own setting, whatever
    // it is.
    const bool touches = group.CatchesTouches;
    Small().Show();
    Run(kFade / 2);
    EXPECT_GT(group.Alpha, 0);
    EXPECT_LT(group.Alpha, 1);
    Run(kFade / 2 + kStep);
    EXPECT_FLOAT_EQ(group.Alpha, 1);
    Small().Fade();
    Run(kFade + kStep);
    EXPECT_FLOAT_EQ(group.Alpha, 0);
    EXPECT_EQ(group.CatchesTouches, touches);
    EXPECT_TRUE(group.Interactable);
    EXPECT_TRUE(SmallButton().Interactable);
}

// The passport opens only for a guest standing at the window: not while a character holds the
// stage, nor for a guest still on the way, nor with no night under way.
TEST_F(Passport, OpensOnlyWhileAGuestIsAtTheWindow) {
    // Each row changes one field of a state in which the passport would open. The first row writes
    // the value the field already has and so serves as the control.
    struct Case {
        const char* name;
        const char* field;
        bool value;
        bool opens;
    } cases[] = {
        {"a guest at the window", "_isBoy", false, true},
        {"a character speaking", "_isBoy", true, false},
        {"the guest walking in", "_isMove", true, false},
        {"the visit over", "_isGuestInterferes", false, false},
        {"no night under way", "_isPlay", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // Brings back a closed panel and fresh fields; otherwise a panel opened by one row would
        // still be open in the next.
        SetUp();
        GuestAtTheWindow();
        SetField(c.field, c.value);
        Tap(SmallButton());
        Run(kMove + kStep);
        if (c.opens) {
            ExpectOpen();
            EXPECT_TRUE(Group().CatchesTouches);
        } else {
            ExpectClosed();
            EXPECT_FALSE(Group().CatchesTouches);
            EXPECT_TRUE(SmallButton().Interactable) << "nothing was opened to close first";
        }
    }
}

TEST_F(Passport, TapsOpenAndCloseThePanel) {
    GuestAtTheWindow();
    ASSERT_FALSE(Group().CatchesTouches);
    // No frame runs between the click and the next two checks, so the buttons must switch over
    // inside the click and not when the animation ends.
    SmallButton().Click();
    EXPECT_FALSE(SmallButton().Interactable) << "at once";
    EXPECT_TRUE(Group().CatchesTouches);
    Run(kMove + kStep);
    ExpectOpen();
    EXPECT_NEAR(Panel().WorldPosition().x, OpenAt().x, 0.01f);
    EXPECT_NEAR(Panel().Size.y, OpenSize().y, 0.01f);

    Large().Button->Click();
    EXPECT_TRUE(SmallButton().Interactable) << "at once";
    EXPECT_FALSE(Group().CatchesTouches);
    Run(kMove + kStep);
    // After `kMove` the shrink is over and the fade has just begun to be due, so the panel is
    // already home but still opaque. Half a fade later the opacity has dropped, and after the rest
    // it is zero.
    EXPECT_NEAR(Panel().WorldPosition().y, HomeAt().y, 0.01f);
    EXPECT_FLOAT_EQ(Group().Alpha, 1) << "shrinks while still opaque";
    Run(kFade / 2);
    EXPECT_LT(Group().Alpha, 1) << "then fades";
    Run(kFade / 2 + kStep);
    ExpectClosed();
}

// Closes the panel halfway through its opening, where both position and opacity lie strictly
// between their ends. The asserts on these make sure there is something to turn back from.
TEST_F(Passport, ClosingDuringTheOpeningTurnsBackFromWhereItIs) {
    GuestAtTheWindow();
    Large().Open();
    Run(kMove / 2);
    const float y = Panel().WorldPosition().y;
    const float alpha = Group().Alpha;
    ASSERT_GT(y, HomeAt().y);
    ASSERT_LT(y, OpenAt().y);
    ASSERT_GT(alpha, 0);
    ASSERT_LT(alpha, 1);

    Large().Button->Click();
    Frames(2);
    EXPECT_LT(Panel().WorldPosition().y, y) << "heads back at once";
    // Equal to the value before the click: the fade-in no longer raises it, and the fade-out waits
    // for the shrink to finish.
    EXPECT_FLOAT_EQ(Group().Alpha, alpha) << "the opening fade stopped where it was";
    Run(kMove + kFade + kStep);
    ExpectClosed();
}

// Reopening at any moment of a close stops it for good: no fade-out and no snap follow.
struct ReopenCase {
    const char* name;
    double after;  // seconds into the close
};

// The two moments, 0.25 s and 0.75 s into the close, fall in the shrink and in the fade, since the
// first takes 0.5 s and the second follows it.
TEST_F(Passport, ReopeningDuringACloseStopsItForGood) {
    const ReopenCase cases[] = {
        {"during the shrink", kMove / 2},
        {"during the fade", kMove + kFade / 2},
    };
    for (const ReopenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GuestAtTheWindow();
        Large().Open();
        Run(kMove + kStep);
        Large().Close();
        Run(c.after);
        ASSERT_TRUE(SmallButton().Interactable);
        SmallButton().Click();
        // Waits 2 s, twice the length of a full close, so any step left over from the cancelled
        // close would have had time to spoil the open panel.
        Run(kMove + kFade + 1);
        ExpectOpen();
        EXPECT_FALSE(SmallButton().Interactable);
        EXPECT_TRUE(Group().CatchesTouches);
    }
}

// The shrink has already ended at the old place when the small passport is moved and resized. The
// panel must still finish on the new rectangle, so the end of the close has to read it afresh.
TEST_F(Passport, CloseEndsExactlyOnTheSmallPassportWhereverItIsThen) {
    GuestAtTheWindow();
    Large().Open();
    Run(kMove + kStep);
    Large().Close();
    Run(kMove + kStep);
    Small().Rect->SetWorldPosition({300, 500, 0});  // moved while the panel fades
    Small().Rect->Size = {120, 90};
    Run(kFade + kStep);
    EXPECT_NEAR(Panel().WorldPosition().x, 300, 0.01f);
    EXPECT_NEAR(Panel().WorldPosition().y, 500, 0.01f);
    EXPECT_NEAR(Panel().Size.x, 120, 0.01f);
    EXPECT_NEAR(Panel().Size.y, 90, 0.01f);
}

// A close without an opening before it must not leave the button disabled or the invisible panel
// catching touches, even after the time a full close takes.
TEST_F(Passport, ClosingAClosedPanelLeavesItClosed) {
    ExpectClosed();
    Large().Close();
    Run(kMove + kFade + kStep);
    ExpectClosed();
    EXPECT_TRUE(SmallButton().Interactable);
    EXPECT_FALSE(Group().CatchesTouches);
}

// Without a target rectangle there is nothing to move towards, but opacity and button state must
// still change.
TEST_F(Passport, WithoutItsRectanglesThePanelStillFadesInAndOut) {
    GuestAtTheWindow();
    Large().OpenRect = nullptr;
    Large().Open();
    Run(kFade + kStep);
    EXPECT_FLOAT_EQ(Group().Alpha, 1);
    Small().Rect = nullptr;
    Large().Close();
    // One fade is enough here: with no rectangle to shrink to, the fade-out doesn't wait for
    // `kMove` first.
    Run(kFade + kStep);
    EXPECT_FLOAT_EQ(Group().Alpha, 0);
    EXPECT_TRUE(SmallButton().Interactable);
}

}  // namespace
