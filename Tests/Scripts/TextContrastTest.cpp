// Every label of the menu and the game scene, painted offscreen in each language over what the
// screen draws behind it: its letters stand out by at least 4.5:1 (3:1 for type of 24 px and
// more on a 390-pixel-wide phone), as the common guidance for readable text asks. The label is
// painted once with and once without its text; the pixels that change most are its letters,
// and the same pixels without the text are what lies behind them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Engine/Render/Pixels.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/TextRasterizer.h"
#include "Scripts/EntryPoint.h"
#include "Scripts/GamePlay/Guest/GuestCFG.h"
#include "Scripts/GamePlay/Hint/HintMB.h"
#include "Scripts/GamePlay/UI/PassportMB.h"
#include "Scripts/GamePlay/UI/Subtitles.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

constexpr int kPaintWidth = 540, kPaintHeight = 960;
constexpr float kPhoneUnitsToPixels = 390.0f / 1080.0f;

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const uint8_t* p) {
    return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}

double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct LabelContrast {
    bool drawn = false;
    double ratio = 0;
};

// The contrast of the letters: over the pixels the text changes most (its fully covered
// letters, not their soft edges), the median ratio between the text and what was there before.
LabelContrast Measure(const engine::Pixels& with, const engine::Pixels& without) {
    std::vector<std::pair<int, size_t>> changed;
    for (size_t i = 0; i + 3 < with.rgba.size(); i += 4) {
        int diff = 0;
        for (int c = 0; c < 3; ++c)
            diff = std::max(diff, std::abs(int(with.rgba[i + c]) - int(without.rgba[i + c])));
        if (diff > 8) changed.emplace_back(diff, i);
    }
    LabelContrast result;
    if (changed.empty()) return result;
    result.drawn = true;
    const int strongest = std::ranges::max_element(changed)->first;
    std::vector<double> ratios;
    for (const auto& [diff, i] : changed)
        if (diff * 10 >= strongest * 8)
            ratios.push_back(ContrastRatio(Luminance(&with.rgba[i]), Luminance(&without.rgba[i])));
    std::ranges::nth_element(ratios, ratios.begin() + static_cast<long>(ratios.size() / 2));
    result.ratio = ratios[ratios.size() / 2];
    return result;
}

struct ContrastCase {
    const char* option;
    const char* initer;
};

class ShippedContrast : public game_world::ShippedGame, public testing::WithParamInterface<ContrastCase> {
protected:
    void SetUp() override {
        Start(GetParam().option);
        auto renderer = engine::SdlRenderer::Offscreen(kPaintWidth, kPaintHeight);
        ASSERT_TRUE(renderer) << renderer.error().message;
        output = std::move(*renderer);
        painter = std::make_unique<engine::UiPainter>(*output, engine::DefaultTextRasterizer());
    }
    void TearDown() override {
        painter.reset();
        output.reset();
        ShippedGame::TearDown();
    }

    engine::Result<engine::Pixels> Paint() {
        painter->Paint(*world);
        return output->ReadPixels();
    }

    // The size the label's smallest run comes out at on a phone, fitted as the painter fits it.
    float PhonePixels(const engine::Text& text) {
        const engine::Vec2 size = text.GetObject().GetComponent<engine::Rect>()->WorldSize();
        const auto spans = text.Spans(1);
        auto layout = engine::DefaultTextRasterizer().Measure(
            text.Faces(), spans,
            text.Box(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))));
        float smallest = spans.front().size;
        for (const auto& s : spans)
            smallest = std::min(smallest, s.size);
        return smallest * (layout ? layout->scale : 1) * kPhoneUnitsToPixels;
    }

    // The part of the screen an object belongs to: the canvas's child it lies in.
    static const engine::Object* PartOf(const engine::Object& o) {
        const engine::Object* part = &o;
        while (part->Parent() && part->Parent()->Parent())
            part = part->Parent();
        return part;
    }

    // The label painted with its text and without, `hidden` switched off meanwhile.
    std::pair<engine::Result<engine::Pixels>, engine::Result<engine::Pixels>> PaintWithAndWithout(
        engine::Text& text, const std::vector<engine::Graphic*>& hidden) {
        for (engine::Graphic* g : hidden)
            g->SetEnabled(false);
        const bool enabled = text.Enabled();
        text.SetEnabled(true);
        auto with = Paint();
        text.SetEnabled(false);
        auto without = Paint();
        text.SetEnabled(enabled);
        for (engine::Graphic* g : hidden)
            g->SetEnabled(true);
        return {std::move(with), std::move(without)};
    }

    // Shows the label as its screen shows it (its panel switched on and fully faded in), paints
    // it with and without its text and checks the letters against what lies behind them.
    void ExpectReadable(engine::Text& text, const std::string& where) {
        if (text.Value.empty() || !text.Font || !text.GetObject().GetComponent<engine::Rect>()) return;
        struct Shown {
            engine::Object* object;
            bool active;
        };
        struct Faded {
            engine::Group* group;
            float alpha;
        };
        std::vector<Shown> shown;
        std::vector<Faded> faded;
        for (engine::Object* o = &text.GetObject(); o; o = o->Parent())
            shown.push_back({o, o->ActiveSelf()});
        // From the outside in, so that a panel switching on does not switch its insides back off.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            it->object->SetActive(true);
            if (auto* group = it->object->GetComponent<engine::Group>()) {
                faded.push_back({group, group->Alpha});
                group->Alpha = 1;
            }
        }
        // Painted as it is first; a label that another part of the screen covers whole (the
        // desk under the open passport) is painted again with the other parts' drawing over it
        // left out. What its own part lays over it (the scanner's glow) stays: it dims the
        // letters wherever the label shows.
        auto [with, without] = PaintWithAndWithout(text, {});
        if (with && without && !Measure(*with, *without).drawn) {
            std::vector<engine::Graphic*> over;
            const engine::Object* part = PartOf(text.GetObject());
            const auto at = std::ranges::find(paintOrder, &text);
            for (auto it = at == paintOrder.end() ? at : at + 1; it != paintOrder.end(); ++it)
                if (PartOf((*it)->GetObject()) != part && (*it)->Enabled()) over.push_back(*it);
            std::tie(with, without) = PaintWithAndWithout(text, over);
        }
        for (const Faded& f : faded)
            f.group->Alpha = f.alpha;
        for (const Shown& o : shown)
            o.object->SetActive(o.active);
        ASSERT_TRUE(with && without);
        const LabelContrast contrast = Measure(*with, *without);
        const float pixels = PhonePixels(text);
        const double needed = pixels >= 24 ? 3.0 : 4.5;
        EXPECT_TRUE(contrast.drawn) << where << " in " << GetParam().option << " draws nothing";
        EXPECT_GE(contrast.ratio, needed)
            << where << " in " << GetParam().option << ": \"" << text.Value << "\" (" << pixels
            << " px on a phone) stands out by " << contrast.ratio << ":1";
    }

    void CollectPaintOrder(engine::Object& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* g = dynamic_cast<engine::Graphic*>(o.ComponentAt(i))) paintOrder.push_back(g);
        for (size_t i = 0; i < o.ChildCount(); ++i)
            CollectPaintOrder(*o.Child(i));
    }

    void ExpectSceneReadable(int scene) {
        paintOrder.clear();
        for (size_t i = 0; i < world->RootCount(); ++i)
            CollectPaintOrder(*world->Root(i));
        std::vector<engine::Text*> labels;
        for (engine::Graphic* g : paintOrder)
            if (auto* text = dynamic_cast<engine::Text*>(g)) labels.push_back(text);
        for (engine::Text* text : labels)
            ExpectReadable(*text, "scene " + std::to_string(scene) + " " + text->GetObject().Path());
    }

    std::unique_ptr<engine::SdlRenderer> output;
    std::unique_ptr<engine::UiPainter> painter;
    std::vector<engine::Graphic*> paintOrder;
};

TEST_P(ShippedContrast, EveryLabelOfTheMenuStandsOutFromWhatIsBehindIt) {
    LoadScene(0);
    LoadScene(1);
    if (HasFatalFailure()) return;
    // A grid arranges only the buttons it shows: paint them where it puts them all.
    for (size_t i = 0; i < world->RootCount(); ++i)
        for (engine::GridLayout* grid : world->Root(i)->GetComponentsInChildren<engine::GridLayout>(true))
            for (size_t c = 0; c < grid->GetObject().ChildCount(); ++c)
                grid->GetObject().Child(c)->SetActive(true);
    Frames(1);
    ExpectSceneReadable(1);
}

TEST_P(ShippedContrast, EveryLabelOfTheNightStandsOutFromWhatIsBehindIt) {
    LoadScene(0);
    LoadScene(2);
    if (HasFatalFailure()) return;
    ASSERT_NE(EntryPoint::Instance, nullptr);
    // The labels the night fills in as it goes, each with what the game puts there: a spoken
    // line, a guest's passport, the how-to-play card and a scan's stamp.
    EntryPoint::Ref& refs = EntryPoint::Instance->Refs;
    Subtitles* subtitles = refs.Subtitles.Get();
    ASSERT_NE(subtitles, nullptr);
    subtitles->SetText("I live upstairs. If it gets loud, I'm already here.");
    PassportMB* passport = refs.PasportView.Get();
    ASSERT_NE(passport, nullptr);
    auto guest = world->GetContent()->Load<GuestCFG>("Guests/anna.json");
    ASSERT_TRUE(guest) << guest.error().message;
    passport->SetCFG(guest->Get(), {});
    passport->Open();
    HintMB* howToPlay = world->FindObject("/Canvas/HowToPlay")->GetComponent<HintMB>();
    ASSERT_NE(howToPlay, nullptr);
    howToPlay->Open();
    // The glow a scan leaves over the scanner, under which its stamp is read.
    engine::Object* glow = world->FindObject("/Canvas/Desk/Scanner/Effect");
    ASSERT_NE(glow, nullptr);
    glow->SetActive(true);
    Frames(240);
    if (HasFatalFailure()) return;
    ExpectSceneReadable(2);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedContrast,
                         testing::Values(ContrastCase{"en", "English"}, ContrastCase{"ru", "Russian"},
                                         ContrastCase{"es", "Spanish"}, ContrastCase{"pt", "Portuguese"},
                                         ContrastCase{"de", "German"}),
                         [](const auto& info) { return std::string(info.param.option); });

}  // namespace
