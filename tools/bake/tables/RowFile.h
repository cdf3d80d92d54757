// Reads the two kinds of file that hold rows, content/tables/ and content/texts/, as cells of text by column.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nf::bake {

struct SourceRow {
    std::string place;  ///< "file:line"
    std::map<std::string, std::string, std::less<>> cells;
};

/// By record name, such as "ItemConfig".
using SourceTables = std::map<std::string, std::vector<SourceRow>, std::less<>>;

/// A column whose name begins in lower case is only a variable for the row's formulas.
bool IsVariable(std::string_view column);

/// Both append to `tables`, and throw with file and line.
void ReadRowFile(const std::string& file, std::string_view text, SourceTables& tables);
void ReadTextFile(const std::string& file, std::string_view text, SourceTables& tables);

}  // namespace nf::bake
