#pragma once
// The identifier rule of guest records: every guest needs a distinct, non-zero ID, because the
// saved list of guests already seen stores these numbers. When two records share an ID, the
// original keeps it and the copy gets a new one, so players' lists keep meaning the same guests.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace content {

struct GuestId {
    std::string file;  // "Guests/anna.json"
    int id = 0;
    // Already in the repository's history: such a record is an original, a copy is not there yet.
    bool tracked = false;
    int64_t modified = 0;  // the file's modification time; only its order matters
};

struct IdProblem {
    std::string file;
    std::string what;  // "zero ID" or "ID 4 also in Guests/b.json"
};

struct IdFix {
    size_t index;  // into the records given
    int id;        // the new ID
};

// The IDs a record may hold: the saved list stores them as positive ints. 0 (or no ID) asks
// `fix` for one.
inline constexpr int64_t kMaxGuestId = std::numeric_limits<int>::max();

// The ID of a guest record, 0 when it has none. A value that is no whole number, or one outside
// 1 to kMaxGuestId (a negative one, or one an int cannot hold), is an error "<why>" (the caller
// names the file and the field), never read as some other number.
engine::Result<int> ReadGuestId(const engine::Json& record);

// The records whose ID is zero or shared with an earlier or later record.
std::vector<IdProblem> CheckGuestIds(const std::vector<GuestId>& guests);

// The new IDs that make every ID distinct and non-zero; `guests` in file-name order. Of records
// sharing an ID, one keeps it: a tracked one over an untracked one, then the one modified first,
// then the earlier file name. The others, and every zero ID, get the next counter value (from
// 1, in file-name order), skipping values that some record holds, so a fix never makes a new
// duplicate. Fixes come in file-name order.
std::vector<IdFix> PlanGuestIdFixes(const std::vector<GuestId>& guests);

}  // namespace content
