#pragma once
// The identifier rule of guest records: every guest needs a distinct, non-zero ID, because the
// saved list of guests already seen stores these numbers. Records are taken in file-name order.

#include <string>
#include <vector>

namespace content {

struct GuestId {
    std::string file;
    int id = 0;
};

struct IdProblem {
    std::string file;
    std::string what;  // "zero ID" or "ID 4 also in Guests/b.json"
};

// The records whose ID is zero or shared with an earlier or later record.
std::vector<IdProblem> CheckGuestIds(const std::vector<GuestId>& guests);

// Keeps every ID that is non-zero and unique; gives each other record the next counter value
// (starting at 1). A counter value some record already holds is skipped, so a fix never
// creates a new duplicate. Returns the indices of the records that changed.
std::vector<size_t> FixGuestIds(std::vector<GuestId>& guests);

}  // namespace content
