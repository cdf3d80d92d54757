/*
 * Gives each id the map's size before insertion, so places count from 0 in step with the table's
 * rows.
 */
#include "config/ConfigTable.h"

namespace nf {

void RowIndex::Add(int id) {
    if (!places.try_emplace(id, places.size()).second) throw TableError("two rows have the id " + std::to_string(id));
}

size_t RowIndex::PlaceOf(int id) const {
    const auto found = places.find(id);
    if (found == places.end()) throw TableError(name + " has no row " + std::to_string(id));
    return found->second;
}

}  // namespace nf
