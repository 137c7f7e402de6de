#pragma once
// `guestlist --headless`: the game driven by console commands, no window, no sound device.

#include <string>

#include "App/Options.h"

namespace app {
int RunHeadless(const Options& options, const std::string& contentDir);
}
