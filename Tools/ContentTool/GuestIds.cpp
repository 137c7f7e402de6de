#include "Tools/ContentTool/GuestIds.h"

#include <set>

namespace content {
namespace {
bool IsUniqueId(const std::vector<GuestId>& guests, size_t self, int id) {
    for (size_t i = 0; i < guests.size(); ++i)
        if (i != self && guests[i].id == id) return false;
    return true;
}
}  // namespace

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

std::vector<size_t> FixGuestIds(std::vector<GuestId>& guests) {
    std::vector<size_t> changed;
    int nextId = 1;
    for (size_t i = 0; i < guests.size(); ++i) {
        if (guests[i].id != 0 && IsUniqueId(guests, i, guests[i].id)) continue;
        std::set<int> used;
        for (const auto& g : guests)
            used.insert(g.id);
        while (used.count(nextId))
            ++nextId;
        guests[i].id = nextId++;
        changed.push_back(i);
    }
    return changed;
}

}  // namespace content
