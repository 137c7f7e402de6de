// Every label the game ships, laid out with the real font and text module in each language and
// at each of the reader's text sizes: a line that crosses its rectangle, lines taller than it,
// or type too small to read on a phone fail here rather than on the phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Render/TextRasterizer.h"
#include "Engine/Storage/MemorySettings.h"
#include "Engine/Storage/StoredSettings.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/UI/Pasport.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Tests/Scripts/Frame.h"
#include "Tests/Scripts/GameWorld.h"
#include "Tests/Scripts/ScenePaths.h"

namespace {

namespace fs = std::filesystem;

struct LanguageCase {
    const char* option;   // the device language the game starts in
    const char* initer;   // the same as the bootstrap names it
    float textScale = 1;  // the reader's text size
    const char* sizeName = "Normal";
};

// The smallest type a player must read: 14 px on a phone 390 pixels wide, which shows the
// 1080-unit canvas across its width.
constexpr float kPhoneWidth = 390, kCanvasWidth = 1080, kSmallestType = 14;

std::string ReadContentText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every line a guest or a scripted character speaks in `language`: the texts of any list whose
// field name ends in "Monologues", wherever a record holds one.
void CollectSpokenLines(const nlohmann::json& value, bool spoken, const std::string& language,
                        std::vector<std::string>& out) {
    if (value.is_object()) {
        if (spoken && value.contains("translation") && value.value("language", "") == language &&
            value["translation"].is_string())
            out.push_back(value["translation"].get<std::string>());
        for (const auto& [key, item] : value.items()) {
            const bool lines = key.size() >= 10 && key.compare(key.size() - 10, 10, "Monologues") == 0;
            CollectSpokenLines(item, spoken || lines, language, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value)
            CollectSpokenLines(item, spoken, language, out);
    }
}

class ShippedLabels : public game_world::ShippedGame, public testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        Start(GetParam().option);
        engine::SetTextScale(GetParam().textScale);
    }
    void TearDown() override {
        engine::SetTextScale(1);
        ShippedGame::TearDown();
    }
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
        const auto spans = text.Spans(scale);
        auto layout = engine::DefaultTextRasterizer().Measure(text.Faces(), spans, box);
        ASSERT_TRUE(layout) << where << ": " << layout.error().message;
        float smallest = spans.front().size;
        for (const auto& span : spans)
            smallest = std::min(smallest, span.size);
        const float onPhone = smallest * layout->scale * kPhoneWidth / kCanvasWidth;
        EXPECT_GE(onPhone, kSmallestType - 0.05f)
            << where << " in " << GetParam().option << " at " << GetParam().sizeName << ": \"" << text.Value
            << "\" is drawn at " << onPhone << " px on a 390-pixel-wide phone";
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

// Every spoken line as the subtitles show it whole, at the top of the room.
TEST_P(ShippedLabels, EverySpokenLineFitsTheSubtitles) {
    Load(0);
    Load(2);
    if (HasFatalFailure()) return;
    Subtitles* subtitles = EntryPoint::Instance->Refs.Subtitles.Get();
    ASSERT_NE(subtitles, nullptr);
    engine::Text* label = subtitles->Text.Get();
    ASSERT_NE(label, nullptr);
    std::vector<fs::path> files{kContent / "Scenes" / "2.json"};
    for (const auto& entry : fs::directory_iterator(kContent / "Guests"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    int lines = 0;
    for (const fs::path& file : files) {
        std::vector<std::string> spoken;
        CollectSpokenLines(nlohmann::json::parse(ReadContentText(file)), false, GetParam().initer, spoken);
        for (const std::string& line : spoken) {
            label->Value = line;
            label->VisibleLetters = -1;
            ExpectFits(*label, file.filename().string() + " line \"" + line.substr(0, 24) + "\" on " +
                                   label->GetObject().Path());
            ++lines;
        }
    }
    EXPECT_GT(lines, 40) << "the guests' and characters' lines were not found";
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
    // The stamp's word in each shipped language, as the device option names it.
    const struct {
        const char* stamp;
        std::map<std::string, std::string> words;
    } stamps[] = {
        {"/Canvas/Desk/Scanner/True",
         {{"en", "FRIEND"}, {"ru", "СВОЙ"}, {"es", "AMIGO"}, {"pt", "AMIGO"}, {"de", "FREUND"}}},
        {"/Canvas/Desk/Scanner/False",
         {{"en", "STRANGER"}, {"ru", "ЧУЖОЙ"}, {"es", "INTRUSO"}, {"pt", "INTRUSO"}, {"de", "FREMDER"}}}};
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
        ASSERT_TRUE(s.words.contains(GetParam().option)) << "no stamp word for " << GetParam().option;
        EXPECT_EQ(text->Value, s.words.at(GetParam().option));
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

// Every shipped language, at each of the reader's text sizes.
std::vector<LanguageCase> ShippedLanguageCases() {
    const std::pair<const char*, const char*> languages[] = {
        {"en", "English"}, {"ru", "Russian"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"de", "German"}};
    const std::pair<float, const char*> sizes[] = {{1.0f, "Normal"}, {1.3f, "Large"}, {1.6f, "Largest"}};
    std::vector<LanguageCase> cases;
    for (const auto& [scale, sizeName] : sizes)
        for (const auto& [option, initer] : languages)
            cases.push_back(LanguageCase{option, initer, scale, sizeName});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLabels, testing::ValuesIn(ShippedLanguageCases()),
                         [](const auto& info) {
                             return std::string(info.param.option) +
                                    (info.param.textScale == 1 ? "" : info.param.sizeName);
                         });

}  // namespace
