/*
 * Parses the rows of each table, checks them and encodes them as one file for each table.
 * CompileTables passes a single source map through both registries, and each takes out the records
 * it has a table for, so rows left at the end belong to no table and fail the bake. ParseRow uses
 * the same method on a row's cells.
 */
#include "bake/tables/TableCompiler.h"

#include "bake/Bake.h"
#include "bake/tables/Cells.h"
#include "bake/tables/TableWriter.h"
#include "config/Tables.h"

namespace nf::bake {
namespace {

constexpr std::string_view kExtension = ".bytes";

template <class Row>
Row ParseRow(SourceRow& source) {
    Row row;
    ForEachField(row, [&](std::string_view column, auto& field) {
        // A column without a cell is no error: the field keeps the value that Row's construction
        // gave it.
        const auto cell = source.cells.find(column);
        if (cell == source.cells.end()) return;
        Within(column, [&] { ParseCell(cell->second, field); });
        source.cells.erase(cell);
    });
    if (!source.cells.empty()) Fail("the record has no field {}", source.cells.begin()->first);
    return row;
}

template <class Row>
std::string CompileTable(std::vector<SourceRow> sources) {
    std::vector<Row> rows;
    std::map<int, std::string> places;
    for (SourceRow& source : sources) {
        rows.push_back(Within(source.place, [&] { return ParseRow<Row>(source); }));
        // try_emplace keeps the earlier entry when the id is taken, which lets the message name
        // both places.
        const auto [first, isNew] = places.try_emplace(IdOf(rows.back()), source.place);
        if (!isNew) Fail("{}: the id {} is already taken at {}", source.place, first->first, first->second);
    }
    return TableWriter::Encode(std::move(rows));
}

/// Takes the rows of the registry's tables out of `sources`.
template <class Registry>
void CompileRegistry(SourceTables& sources, std::map<std::string, std::string>& files) {
    // The registry is built only so that its fields can be visited. Encode(0) is a single zero
    // byte, which is also how a list of no rows begins.
    Registry empty([](const std::string&) { return TableByteReader(TableWriter::Encode(0)); });
    ForEachField(empty, [&]<class Row>(std::string_view name, ConfigTable<Row>&) {
        const std::string record(name.substr(std::string_view("Tb").size()));
        const std::string file = fmt::format("{}{}{}", Registry::kFolder, TableFileName(name), kExtension);
        // A record without sources gets an empty list from the map, so its table is still written.
        files[file] = CompileTable<Row>(std::move(sources[record]));
        sources.erase(record);
    });
}

}  // namespace

std::map<std::string, std::string> CompileTables(SourceTables sources) {
    std::map<std::string, std::string> files;
    CompileRegistry<Tables>(sources, files);
    CompileRegistry<TablesAOT>(sources, files);
    for (const auto& [record, rows] : sources) {
        if (!rows.empty()) Fail("{}: there is no table of {}", rows.front().place, record);
    }
    return files;
}

void BakeTables(Bake& bake) {
    std::set<std::string> made;
    for (const std::string& path : bake.ListAssets(kExtension)) {
        if (path.starts_with(Tables::kFolder)) made.insert(path + std::string(kExtension));
    }
    // The count in the name runs the job again when another step takes a table over.
    bake.Add(made.empty() ? "tables" : fmt::format("tables (but {})", made.size()), [made](Job& job) {
        SourceTables sources;
        for (const std::string& file : job.List("tables")) ReadRowFile(file, job.Read(file), sources);
        for (const std::string& file : job.List("texts")) ReadTextFile(file, job.Read(file), sources);
        for (const auto& [file, bytes] : CompileTables(std::move(sources))) {
            // Tables made elsewhere are compiled too, so faults in their rows still stop the bake;
            // only the writing is skipped.
            if (!made.contains(file)) job.Write(file, bytes);
        }
    });
}

}  // namespace nf::bake
