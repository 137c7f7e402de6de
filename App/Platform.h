#pragma once
// The platform services of one run, set up from the command line: the device (language, web
// addresses), sound (the device, or silence headless and when none opens), the stored settings
// of the data folder (memory when the folder cannot be used), a window's log file there and the
// ad stand-in's frame step.
// They end with the Platform object, which must outlive the world's frames.

#include <memory>

#include "App/Options.h"
#include "Engine/Ads/AdFrameSystem.h"
#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/DeferredAudioBackend.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/FolderLock.h"
#include "Engine/Storage/LogFile.h"
#include "Engine/Storage/Settings.h"

namespace app {

// Where the debug log goes when no console takes it.
enum class DebugLog {
    StandardError,
    File  // guestlist.log in the data folder (with --verbose, also standard error)
};

#ifndef __EMSCRIPTEN__
// One game per data folder: the lock on the run's data folder, taken before anything reads or
// writes there and held by the caller for the whole run. Fails, with the line to print, when
// another game holds it. A folder that cannot be locked (read-only, a link or a FIFO where the
// lock file goes) is said once on standard error and played without the lock (null); so is a
// run with no data folder at all.
engine::Result<std::unique_ptr<engine::FolderLock>> LockDataFolder(const Options& options);
#endif

class Platform {
public:
    // A window's run keeps its log in the data folder, a headless one on standard error.
    Platform(const Options& options, engine::World& world);
    Platform(const Options& options, engine::World& world, DebugLog log);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    engine::Settings& Settings() { return *_settings; }
    engine::AudioBackend& Audio() { return *_audio; }
    // A window's sound, whose device opens when the window says (null headless).
    engine::DeferredAudioBackend* WindowSound() { return _deferred; }

private:
    engine::World& _world;
    std::unique_ptr<engine::AudioBackend> _audio;
    engine::DeferredAudioBackend* _deferred = nullptr;
    std::unique_ptr<engine::Settings> _settings;
    std::unique_ptr<engine::LogFile> _log;
    engine::AdFrameSystem _ads;
    // While an advertisement covers the game its sound is held, as its time is.
    class HoldSoundBehindAds final : public engine::FrameSystem {
    public:
        void Step(engine::World&) override;
        engine::DeferredAudioBackend* sound = nullptr;
    } _holdSound;
};

}  // namespace app
