// Every label the game ships, laid out with the real font and text module in each language:
// a line that crosses its rectangle, or lines taller than it, fail here rather than on a phone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Render/TextRasterizer.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/UI/Pasport.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

namespace {

namespace fs = std::filesystem;

struct LanguageCase {
    const char* option;  // the device language the game starts in
    const char* initer;  // the same as the bootstrap names it
};

class ShippedLabels : public game_world::ShippedGame, public testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override { Start(GetParam().option); }
    void Load(int scene) { LoadScene(scene); }

    // Lays the label out as the painter would at the canvas's own size.
    void ExpectFits(const engine::Text& text, const std::string& where) {
        if (text.Value.empty() || !text.Font) return;
        // Without a rectangle of its own a label is not drawn at all.
        const engine::Rect* rect = text.GetObject().GetComponent<engine::Rect>();
        if (!rect) return;
        float scale = 1;
        for (const engine::Object* o = &text.GetObject(); o; o = o->Parent())
            if (const auto* r = o->GetComponent<engine::Rect>()) scale *= r->Scale.y;
        const engine::Vec2 size = rect->WorldSize();
        const auto box =
            text.Box(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
        auto layout = engine::DefaultTextRasterizer().Measure(text.Faces(), text.Spans(scale), box);
        ASSERT_TRUE(layout) << where << ": " << layout.error().message;
        EXPECT_FALSE(layout->overflows)
            << where << " in " << GetParam().option << ": \"" << text.Value << "\" takes " << layout->width
            << " x " << layout->height << " px at " << layout->scale << " of its size in a " << box.width
            << " x " << box.height << " box";
    }

    void ExpectSceneFits(int scene) {
        for (size_t i = 0; i < world->RootCount(); ++i)
            for (engine::Text* text : world->Root(i)->GetComponentsInChildren<engine::Text>(true))
                ExpectFits(*text, "scene " + std::to_string(scene) + " " + text->GetObject().Path());
    }
};

TEST_P(ShippedLabels, EveryAuthoredLabelFitsItsBox) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Load(scene);
        if (HasFatalFailure()) return;
        ExpectSceneFits(scene);
    }
}

// Each guest's passport as the open card shows it: captions and values as the passport joins
// them, in the rectangle the card opens to.
TEST_P(ShippedLabels, EveryGuestsPassportFitsTheOpenCard) {
    Load(0);
    Load(2);
    if (HasFatalFailure()) return;
    SetPathValue(*world, "/Initer:Initer._currentLanguage", GetParam().initer);
    PassportMB* passport = EntryPoint::Instance->Refs.PasportView.Get();
    ASSERT_NE(passport, nullptr);
    passport->Rect->Size = passport->OpenRect->Size;
    Pasport::Ref& refs = passport->Refs;
    int guests = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "Guests")) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "Guests/" + entry.path().filename().string();
        auto guest = world->GetContent()->Load<GuestCFG>(file);
        ASSERT_TRUE(guest) << file << ": " << guest.error().message;
        passport->SetCFG(guest->Get(), {});
        for (engine::Ref<engine::Text>* label : {&refs.Title, &refs.Name, &refs.Purpose, &refs.Place}) {
            ASSERT_NE(label->Get(), nullptr);
            EXPECT_FALSE((*label)->Value.empty()) << file << " " << (*label)->GetObject().Path();
            ExpectFits(**label, file + " on " + (*label)->GetObject().Path());
        }
        ++guests;
    }
    EXPECT_GT(guests, 0) << "no guest records found";
}

// A scan stamp is a badge (a circle with a tick or a cross at its left end) and a word beside
// it: the word's box must start past the badge and stay inside the stamp's dashed frame, or the
// cross covers the first letter and the last one runs off the edge.
TEST_P(ShippedLabels, EveryScanStampWordSitsBesideItsBadge) {
    Load(0);
    Load(2);
    if (HasFatalFailure()) return;
    // Of the stamp's 290 x 170 (Art/Desk/scan-*.svg): the badge's circle ends at x 82, the dashed
    // frame's inside runs from 18 to 272 and from 18 to 152.
    constexpr float kBadgeEnd = 82.0f / 290.0f, kFrameRight = 272.0f / 290.0f;
    constexpr float kFrameBottom = 18.0f / 170.0f, kFrameTop = 152.0f / 170.0f;
    const bool russian = std::string(GetParam().option) == "ru";
    const struct {
        const char* stamp;
        const char* english;
        const char* russian;
    } stamps[] = {{"/Canvas/Desk/Scanner/True", "FRIEND", "СВОЙ"},
                  {"/Canvas/Desk/Scanner/False", "STRANGER", "ЧУЖОЙ"}};
    // Shown as a scan shows them, so that each word is in the game's language.
    for (const auto& s : stamps) {
        engine::Object* stamp = world->FindObject(s.stamp);
        ASSERT_NE(stamp, nullptr) << s.stamp;
        stamp->SetActive(true);
    }
    Frames(1);
    for (const auto& s : stamps) {
        SCOPED_TRACE(s.stamp);
        const engine::Object* stamp = world->FindObject(s.stamp);
        const engine::Object* word = world->FindObject(std::string(s.stamp) + "/Text");
        ASSERT_NE(word, nullptr);
        const engine::Text* text = word->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Value, russian ? s.russian : s.english);
        const auto outer = stamp->GetComponent<engine::Rect>()->WorldCorners();
        const auto inner = word->GetComponent<engine::Rect>()->WorldCorners();
        const auto along = [&](int axis, float fraction) {
            const float low = axis == 0 ? outer[0].x : outer[0].y;
            const float high = axis == 0 ? outer[1].x : outer[2].y;
            return low + (high - low) * fraction;
        };
        EXPECT_GE(inner[0].x, along(0, kBadgeEnd)) << "the word's box starts under the badge";
        EXPECT_LE(inner[1].x, along(0, kFrameRight)) << "the word's box crosses the frame's right side";
        EXPECT_GE(inner[0].y, along(1, kFrameBottom)) << "the word's box crosses the frame's bottom";
        EXPECT_LE(inner[2].y, along(1, kFrameTop)) << "the word's box crosses the frame's top";
        ExpectFits(*text, s.stamp);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLabels,
                         testing::Values(LanguageCase{"en", "English"}, LanguageCase{"ru", "Russian"}),
                         [](const auto& info) { return std::string(info.param.option); });

}  // namespace
