#pragma once
// Opening a web address in the player's browser. Only http and https addresses are opened;
// the address goes to the launcher (xdg-open) as one argument, with no shell in between, so
// nothing in it can become a command or an option.

#include <string_view>

#include "Engine/Core/Result.h"

namespace engine {

// Ok for an http or https address with a host and no spaces, control characters, quotes,
// backslashes or angle brackets; an address starting with '-' is refused outright.
Status CheckWebAddress(std::string_view address);

}  // namespace engine
