// Nothing on the shipped screens flashes more than three times in any second: a night played
// through its host, guests, passport, scanner, the clock's last seconds and the creature's
// scream (as authored and in the calm mode), painted small thirty times a second. A flash is a
// pair of opposing changes of a screen cell's relative luminance by a tenth or more with the
// darker side below 0.8, the common threshold for general flashes; a cell is a 24th of the
// screen, about the smallest area that threshold counts.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Automation/Console.h"
#include "Engine/Automation/HeadlessHost.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/TextRasterizer.h"
#include "Engine/UI/Input.h"
#include "Engine/UI/UiPainter.h"
#include "Tests/Scripts/GameWorld.h"

namespace {

constexpr int kCellsX = 4, kCellsY = 6;
constexpr int kWidth = 108, kHeight = 192;

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The console's screenshots, taken as frames of cell luminances instead of files.
class FlashRecorder final : public engine::ConsoleHost {
public:
    explicit FlashRecorder(engine::World& world) : _world(world), _inner(world) {}

    engine::Result<engine::TapOutcome> Tap(engine::Object& target, engine::Component* button) override {
        return _inner.Tap(target, button);
    }
    engine::Status TapAt(engine::Vec2 canvas) override { return _inner.TapAt(canvas); }
    std::optional<std::string> Pref(const std::string& key) override { return _inner.Pref(key); }
    engine::Status SetPref(const std::string& key, const std::string& text) override {
        return _inner.SetPref(key, text);
    }
    engine::Status SetAdOutcome(engine::AdOutcome outcome) override { return _inner.SetAdOutcome(outcome); }

    engine::Status Screenshot(const std::string&) override {
        if (!_renderer) {
            auto made = engine::SdlRenderer::Offscreen(kWidth, kHeight);
            if (!made) return made.error();
            _renderer = std::move(*made);
        }
        engine::UiPainter painter(*_renderer, engine::DefaultTextRasterizer());
        painter.Paint(_world);
        auto pixels = _renderer->ReadPixels();
        if (!pixels) return pixels.error();
        std::vector<double> cells(kCellsX * kCellsY, 0.0);
        for (int y = 0; y < pixels->height; ++y)
            for (int x = 0; x < pixels->width; ++x) {
                const uint8_t* p = pixels->At(x, y);
                const double l = 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
                cells[(y * kCellsY / pixels->height) * kCellsX + x * kCellsX / pixels->width] += l;
            }
        const double perCell = double(pixels->width) * pixels->height / (kCellsX * kCellsY);
        for (double& c : cells)
            c /= perCell;
        frames.push_back({_world.Time().unscaledTime, std::move(cells)});
        return {};
    }

    struct Frame {
        double time;
        std::vector<double> cells;
    };
    std::vector<Frame> frames;

private:
    engine::World& _world;
    engine::HeadlessHost _inner;
    std::unique_ptr<engine::SdlRenderer> _renderer;
};

struct Worst {
    int flashes = 0;
    int cell = -1;
    double at = 0;
};

// The most flashes any cell shows within one second.
Worst MostFlashesInASecond(const std::vector<FlashRecorder::Frame>& frames) {
    Worst worst;
    for (int cell = 0; cell < kCellsX * kCellsY; ++cell) {
        // The times of the changes that count, each with its direction.
        std::vector<std::pair<double, int>> changes;
        double settled = frames.empty() ? 0 : frames[0].cells[cell];
        for (const auto& f : frames) {
            const double now = f.cells[cell];
            if (std::abs(now - settled) >= 0.1 && std::min(now, settled) < 0.8) {
                changes.push_back({f.time, now > settled ? 1 : -1});
                settled = now;
            }
        }
        // A run of changes the same way is one transition; a flash is two opposing ones.
        std::vector<double> transitions;
        for (size_t i = 0; i < changes.size(); ++i)
            if (i == 0 || changes[i].second != changes[i - 1].second) transitions.push_back(changes[i].first);
        for (size_t i = 0; i < transitions.size(); ++i) {
            size_t j = i;
            while (j < transitions.size() && transitions[j] - transitions[i] < 1.0)
                ++j;
            if (int n = static_cast<int>(j - i) / 2; n > worst.flashes) worst = {n, cell, transitions[i]};
        }
    }
    return worst;
}

class FlashRate : public game_world::ShippedGame {};

TEST_F(FlashRate, NoCellOfTheScreenFlashesMoreThanThreeTimesASecond) {
    struct Row {
        const char* what;
        bool calm;
    };
    for (const Row row : {Row{"as authored", false}, Row{"calm mode", true}}) {
        SCOPED_TRACE(row.what);
        Start("en");
        auto input = std::make_unique<engine::Input>(*world);
        FlashRecorder recorder(*world);
        engine::Console console(*world, recorder);
        ASSERT_TRUE(world->LoadSceneNow(0));
        std::ostringstream script;
        // Thirty looks a second over `seconds`.
        auto watch = [&script](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
                script << "frames 2\nscreenshot x\n";
        };
        script << "frames 30\n"
               << "set Initer.SaveLoad.Progress.Tutor.IsPassed true\n"
               << "call Initer.SaveLoad.SaveProgress\n"
               << "call Initer.Access.SetCalm " << (row.calm ? "true" : "false") << "\n"
               << "load 1\n"
               << "tap /Canvas/Play\nframes 2\nseed 11\n"
               << "call /Canvas/Hud/Wallet:WalletMB.SetTextToValue 1000\n"
               << "set /Controller:GamePlayController._settings.ChanceTreat 0\n"
               << "set /Controller:GamePlayController._poolCFG [\"asset:Guests/anna.json\"]\n"
               << "tap /Canvas/Shop/NextDay\n";
        watch(12);  // the host walks in and speaks, the first guest walks up
        script << "tap /Canvas/Desk/SmallPassport\n";
        watch(1.5);
        script << "tap /Canvas/Passport\n";
        watch(1.5);
        script << "tap /Canvas/Desk/Scanner/Tap\n";
        watch(2);
        script << "tap /Canvas/Desk/LetIn\n";
        watch(6);
        script << "set /Canvas/Screamer.active true\n";
        watch(18);  // the creature creeps in and screams
        script << "tap /Canvas/Screamer/Scream\nset /Canvas/Screamer.active false\n"
               << "set /Canvas/Hud/Timer:TimerMB._timeRemaining 11\n";
        watch(12);  // the clock's last seconds and the night's end
        std::istringstream in(script.str());
        std::ostringstream out;
        ASSERT_EQ(console.Run(in, out), 0) << out.str();
        ASSERT_GT(recorder.frames.size(), 1500u);
        const Worst worst = MostFlashesInASecond(recorder.frames);
        EXPECT_LE(worst.flashes, 3) << "cell " << worst.cell % kCellsX << "," << worst.cell / kCellsX
                                    << " (from the top left) flashes " << worst.flashes
                                    << " times in the second from " << worst.at << " s";
        input.reset();
        world.reset();
    }
}

// The measure itself: a cell that turns bright and dark four times a second is caught, three
// times is the most allowed, and changes smaller than a tenth are no flash.
TEST(FlashCount, CountsPairsOfOpposingChangesWithinASecond) {
    auto blinking = [](int perSecond, double bright, double dark) {
        std::vector<FlashRecorder::Frame> frames;
        for (int i = 0; i < 120; ++i) {
            const double t = i / 60.0;
            const bool on = static_cast<int>(t * perSecond * 2) % 2 == 1;
            frames.push_back({t, std::vector<double>(kCellsX * kCellsY, on ? bright : dark)});
        }
        return frames;
    };
    struct Row {
        const char* what;
        int perSecond;
        double bright, dark;
        int flashes;
    };
    const Row rows[] = {
        {"four a second", 4, 0.6, 0.05, 4},
        {"three a second", 3, 0.6, 0.05, 3},
        {"a dim blink", 4, 0.12, 0.05, 0},
        {"bright on bright", 4, 1.0, 0.85, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MostFlashesInASecond(blinking(row.perSecond, row.bright, row.dark)).flashes, row.flashes)
            << row.what;
}

}  // namespace
