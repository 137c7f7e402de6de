// The game binary. With --headless it is driven by console commands (App/Headless.cpp); with a
// display it opens the window (App/Window.h), and without one it fails, saying why. Only when
// SDL_VIDEODRIVER names a driver that shows nothing does the scene load with the frames run on
// fixed 1/60 s steps, a summary on standard output.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/AdPreview.h"
#include "App/ContentFolder.h"
#include "App/Headless.h"
#include "App/Options.h"
#include "App/Platform.h"
#include "App/Window.h"
#include "Engine/Core/Core.h"
#include "Engine/UI/UI.h"
#include "Scripts/Game.h"

#ifndef GUESTLIST_DEFAULT_CONTENT
#define GUESTLIST_DEFAULT_CONTENT "Content"
#endif
#ifndef GUESTLIST_BUILD_TREE
#define GUESTLIST_BUILD_TREE ""
#endif

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr int64_t kDefaultHeadlessFrames = 180;

std::string ContentFolder(const app::Options& o) {
    app::ContentPlaces places;
    std::error_code ec;
    places.self = std::filesystem::read_symlink("/proc/self/exe", ec);
    places.buildTree = GUESTLIST_BUILD_TREE;
    places.workingFolder = std::filesystem::current_path(ec);
    places.builtWith = GUESTLIST_DEFAULT_CONTENT;
    return app::ChooseContentFolder(o.contentDir, places);
}

size_t CountObjects(const engine::Object& o, size_t& components) {
    size_t n = 1;
    components += o.ComponentCount();
    for (size_t i = 0; i < o.ChildCount(); ++i)
        n += CountObjects(*o.Child(i), components);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "guestlist: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("guestlist %s\n", GUESTLIST_VERSION);
        return 0;
    }

    // Before anything reads or writes the data folder: a second game there would lose saves.
    auto folderLock = app::LockDataFolder(o);
    if (!folderLock) {
        std::fprintf(stderr, "guestlist: %s\n", folderLock.error().message.c_str());
        return 1;
    }

    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    game::RegisterGameComponents();
    std::string contentDir = ContentFolder(o);
    if (o.headless) return app::RunHeadless(o, contentDir);
    auto video = app::StartVideo();
    if (!video) {
        std::fprintf(stderr, "guestlist: no window: %s; --headless plays without one\n",
                     video.error().message.c_str());
        return 1;
    }
    const bool window = *video == app::Video::Window;
    auto content = std::make_unique<engine::FolderContent>(contentDir);
    content->TrustLinksInto(app::SystemFontFolder());
    engine::RegisterUiLoaders(*content);
    game::RegisterGameLoaders(*content);
    engine::World world(std::move(content));
    engine::Input input(world);
    if (o.seed) world.Rng().Seed(*o.seed);
    // Without a window the run is a headless one, and its log stays on standard error.
    app::Platform platform(o, world, window ? app::DebugLog::File : app::DebugLog::StandardError);
    std::unique_ptr<app::AdPreview> adPreview;
    if (!o.testAd.empty()) adPreview = std::make_unique<app::AdPreview>(o.testAd);

    if (engine::Status s = world.LoadSceneNow(game::kBootstrapScene); !s) {
        std::fprintf(stderr, "content error: %s\n", s.message().c_str());
        return 1;
    }
    if (window)
        return app::RunWindow(world, input, platform.Settings(), o.frames, platform.WindowSound(), o.drawing);
    // A driver that shows nothing: the frames run without a window.
    size_t objects = 0, components = 0;
    for (size_t i = 0; i < world.RootCount(); ++i)
        objects += CountObjects(*world.Root(i), components);
    std::printf("guestlist %s: scene 0 loaded from %s (%zu objects, %zu components)\n", GUESTLIST_VERSION,
                contentDir.c_str(), objects, components);

    int64_t frames = o.frames.value_or(kDefaultHeadlessFrames);
    for (int64_t f = 0; f < frames; ++f) {
        if (engine::Status s = world.Frame(kHeadlessStep); !s) {
            std::fprintf(stderr, "content error: %s\n", s.message().c_str());
            return 1;
        }
    }
    std::printf("ran %lld frames (%.2f s of game time); scene %d is loaded\n", static_cast<long long>(frames),
                world.Time().time, world.SceneIndex());
    return 0;
}
