#include "Tools/ContentTool/GuestIds.h"

#include <map>
#include <set>

namespace content {
namespace {

// True when `a` is more likely the original of the two: what the history already holds was
// there first; otherwise the older file; a tie leaves the earlier name alone.
bool IsOriginalOf(const GuestId& a, const GuestId& b) {
    if (a.tracked != b.tracked) return a.tracked;
    if (a.modified != b.modified) return a.modified < b.modified;
    return a.file < b.file;
}

}  // namespace

engine::Result<int> ReadGuestId(const engine::Json& record) {
    if (!record.is_object() || !record.contains("ID")) return 0;
    const engine::Json& id = record["ID"];
    if (!id.is_number_integer()) return engine::MakeError("expected a whole number");
    // Read at full width first: 4294967297 must not pass for 1.
    const bool fits = id.is_number_unsigned() ? id.get<uint64_t>() <= static_cast<uint64_t>(kMaxGuestId)
                                              : id.get<int64_t>() >= 0 && id.get<int64_t>() <= kMaxGuestId;
    if (!fits)
        return engine::MakeError(id.dump() + " is outside its range, 1 to " + std::to_string(kMaxGuestId));
    return static_cast<int>(id.get<int64_t>());
}

std::vector<IdProblem> CheckGuestIds(const std::vector<GuestId>& guests) {
    std::vector<IdProblem> problems;
    for (size_t i = 0; i < guests.size(); ++i) {
        if (guests[i].id == 0) {
            problems.push_back({guests[i].file, "zero ID"});
            continue;
        }
        for (size_t j = 0; j < guests.size(); ++j)
            if (j != i && guests[j].id == guests[i].id) {
                problems.push_back(
                    {guests[i].file, "ID " + std::to_string(guests[i].id) + " also in " + guests[j].file});
                break;
            }
    }
    return problems;
}

std::vector<IdFix> PlanGuestIdFixes(const std::vector<GuestId>& guests) {
    std::map<int, size_t> keeper;  // each non-zero ID and the record that keeps it
    for (size_t i = 0; i < guests.size(); ++i) {
        if (guests[i].id == 0) continue;
        auto [it, first] = keeper.try_emplace(guests[i].id, i);
        if (!first && IsOriginalOf(guests[i], guests[it->second])) it->second = i;
    }
    std::set<int> used;
    for (const auto& [id, index] : keeper)
        used.insert(id);
    std::vector<IdFix> fixes;
    int next = 1;
    for (size_t i = 0; i < guests.size(); ++i) {
        if (guests[i].id != 0 && keeper[guests[i].id] == i) continue;
        while (used.count(next))
            ++next;
        fixes.push_back({i, next});
        used.insert(next);
    }
    return fixes;
}

}  // namespace content
