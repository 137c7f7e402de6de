#pragma once
// `guestlist-content fix`: gives guest records the IDs that GuestIds.h plans, and writes them
// back. Records are read the way the game reads content, so a link that leads out of the
// content folder is refused before anything is written, and every file is replaced whole: an
// author's record is never left half written, whatever the disk does.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Result.h"

namespace content {

struct FixReport {
    std::vector<std::string> lines;  // "Guests/zoe.json: ID 1" per record changed, then a summary
    std::string error;               // the one line that stopped the fix; empty when it ran through
};

// Reads every record of `contentDir`/Guests, refuses the lot when one cannot be read as the game
// reads it (a link leading out, not JSON, an ID out of range), and otherwise writes each new ID.
FixReport FixGuestIds(const std::filesystem::path& contentDir);

// Replaces `file` with `text` by way of a temporary file in the same folder, synced and then
// renamed over it, so a crash or a full disk leaves the old file or the new one. The file keeps
// its permissions. An error "<why>; the file is as it was" leaves no temporary file behind; only
// a folder that will not sync after the rename is an error with the new file in place.
engine::Status ReplaceFile(const std::filesystem::path& file, std::string_view text);

}  // namespace content
