#include "App/Platform.h"

#include "Engine/Ads/AdStandIn.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/LogFile.h"
#include "Engine/Storage/Storage.h"
#ifdef __EMSCRIPTEN__
#include "Engine/Storage/WebSettings.h"
#endif

#include <cstdio>

namespace app {

#ifndef __EMSCRIPTEN__
namespace {
// Headless runs never read the wall clock, so even the name of a file moved aside repeats.
engine::FileSettings::Clock SettingsClock(const Options& o) {
    if (o.headless) return [] { return std::time_t(0); };
    return {};
}
}  // namespace

engine::Result<std::unique_ptr<engine::FolderLock>> LockDataFolder(const Options& o) {
    auto folder = engine::DataFolder(o.dataDir);
    if (!folder) return std::unique_ptr<engine::FolderLock>();  // the settings say so, in memory
    engine::FolderLockFailure failure = engine::FolderLockFailure::None;
    auto lock = engine::FolderLock::Take(*folder, &failure);
    if (lock) return lock;
    if (failure == engine::FolderLockFailure::Busy) return lock.error();
    std::fprintf(stderr, "guestlist: %s; playing without the lock that keeps a second game off this folder\n",
                 lock.error().message.c_str());
    return std::unique_ptr<engine::FolderLock>();
}
#endif

Platform::Platform(const Options& o, engine::World& world)
    : Platform(o, world, o.headless ? DebugLog::StandardError : DebugLog::File) {}

Platform::Platform(const Options& o, engine::World& world, [[maybe_unused]] DebugLog log) : _world(world) {
#ifndef __EMSCRIPTEN__
    auto folder = engine::DataFolder(o.dataDir);
    // A window's debug log goes to its file, not the terminal (with --verbose, to both); a
    // headless run keeps its lines on standard error, where its scripts' callers read them.
    if (log == DebugLog::File && folder) {
        if (auto file = engine::LogFile::Open(*folder); !file) {
            engine::Log("log: " + file.error().message +
                        "; running without a log file: the debug log goes to standard error");
        } else {
            _log = std::move(*file);
            engine::SetLogSink([log = _log.get(), verbose = o.verbose](std::string_view line) {
                log->Write(line);
                if (verbose) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            });
        }
    }
#endif

    engine::Device::Configure({.headless = o.headless, .languageOption = o.language, .launcher = "xdg-open"});

    // Headless runs never touch a sound device; a window tries one (once its first picture is
    // up) and falls back to silence.
    if (o.headless) {
        _audio = std::make_unique<engine::SilentAudioBackend>();
    } else {
        auto deferred = std::make_unique<engine::DeferredAudioBackend>(engine::AudioOutput::OpenDevice);
        _deferred = deferred.get();
        _audio = std::move(deferred);
    }
    engine::AudioOutput::Use(_audio.get());
    engine::RegisterAudioComponents();
    if (engine::Content* content = world.GetContent()) engine::RegisterAudioLoader(*content);

#ifdef __EMSCRIPTEN__
    // In the browser the page's local storage is the data folder; the builds before the prefix
    // stored the progress under its plain name.
    _settings = engine::WebSettings::Open({"Progress"});
#else
    if (!folder) {
        engine::Log("settings: " + folder.error().message + "; settings last only for this run");
    } else if (auto store = engine::FileSettings::Open(*folder, SettingsClock(o)); !store) {
        engine::Log("settings: " + store.error().message + "; settings last only for this run");
    } else {
        _settings = std::move(*store);
    }
#endif
    if (!_settings) _settings = std::make_unique<engine::MemorySettings>();
    engine::StoredSettings::Use(_settings.get());

    world.AddSystem(engine::FrameStage::Input, &_ads);
    if (_deferred) {
        _holdSound.sound = _deferred;
        world.AddSystem(engine::FrameStage::Input, &_holdSound);
    }
}

void Platform::HoldSoundBehindAds::Step(engine::World&) {
    sound->SetHeld(engine::AdStandIn::Covering());
}

Platform::~Platform() {
    if (_deferred) _world.RemoveSystem(&_holdSound);
    _world.RemoveSystem(&_ads);
    engine::StoredSettings::Use(nullptr);
    engine::AudioOutput::Use(nullptr);
    if (_log) engine::SetLogSink({});
}

}  // namespace app
