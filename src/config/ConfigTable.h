// One table: its rows in file order and by id. It never changes once read, so references to rows last as long as it.
#pragma once

#include <unordered_map>

#include "config/Record.h"
#include "config/TableByteReader.h"

namespace nf {

/// The half of a table that is the same for every kind of row.
class RowIndex {
public:
    const std::string& Name() const { return name; }
    bool Contains(int id) const { return places.contains(id); }

protected:
    explicit RowIndex(std::string_view name = {}) : name(name) {}

    /// Gives the id the next place. Throws if it has one already.
    void Add(int id);
    /// Throws, naming table and id, if there is no such row.
    size_t PlaceOf(int id) const;

private:
    std::string name;
    std::unordered_map<int, size_t> places;
};

template <class Row>
class ConfigTable : public RowIndex {
public:
    ConfigTable() = default;

    /// `name` is for messages. Throws a TableError if the file is short or repeats an id.
    ConfigTable(std::string_view name, TableByteReader reader) : RowIndex(name) {
        // Nothing is reserved: the count of a damaged file can be anything.
        for (int32_t left = reader.ReadCount(); left > 0; --left) {
            reader.Read(rows.emplace_back());
            Add(IdOf(rows.back()));
        }
    }

    const std::vector<Row>& DataList() const { return rows; }
    /// Throws a TableError if there is no such row.
    const Row& Get(int id) const { return rows[PlaceOf(id)]; }
    const Row& operator[](int id) const { return Get(id); }
    const Row* GetOrDefault(int id) const { return Contains(id) ? &Get(id) : nullptr; }

private:
    std::vector<Row> rows;
};

}  // namespace nf
