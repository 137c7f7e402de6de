#pragma once
// Engine/Device: what the game asks of the device: the system language and opening a web
// address. The debug log is Engine/Core/Log.h.
//
// Rules of use:
// - The application calls Device::Configure once at start-up (headless or not, the --lang
//   value); before that the device behaves as headless with the environment's language.
// - Headless, web addresses are only logged. In a window, an accepted address is handed to
//   xdg-open, started directly with an argument vector; a refused one is logged and not opened.
// - Everything runs on the main thread; launched browsers are reaped without waiting for them.

#include <string>
#include <string_view>

#include "Engine/Core/Result.h"
#include "Engine/Device/SystemLanguage.h"
#include "Engine/Device/WebAddress.h"

namespace engine {

struct DeviceSettings {
    bool headless = true;
    std::string languageOption;         // the --lang value; empty: from the environment
    std::string launcher = "xdg-open";  // looked up on PATH unless it names a path
};

class Device {
public:
    static void Configure(DeviceSettings settings);
    static SystemLanguage Language();
    // Opens `address` (or, headless, logs it). Refused addresses and launch failures are
    // logged and returned as errors; the game ignores them.
    static Status OpenWebAddress(std::string_view address);
    // Waits for every launched browser process to end; for tests.
    static void WaitForLaunched();
};

}  // namespace engine
