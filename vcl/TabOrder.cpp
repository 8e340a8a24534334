/*
 * Keeps one vector sorted by tab order, with at most one entry per ID. Place takes out an older
 * entry before it inserts, so the order holds without sorting.
 */
#include "TabOrder.h"

#include <algorithm>

namespace vcl {

std::optional<int> TabOrder::Place(int id, int tabOrder) {
    Remove(id);
    // Stopping at the first higher tab order puts equals in placing order: a 5 placed into 1, 5, 9
    // goes just before the 9.
    const auto after =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.tabOrder > tabOrder; });
    const auto placed = entries_.insert(after, {.tabOrder = tabOrder, .id = id});
    if (placed == entries_.begin()) return std::nullopt;
    return std::prev(placed)->id;
}

void TabOrder::Remove(int id) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.id == id; });
}

std::vector<int> TabOrder::Ids() const {
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const Entry& entry : entries_) ids.push_back(entry.id);
    return ids;
}

}  // namespace vcl
