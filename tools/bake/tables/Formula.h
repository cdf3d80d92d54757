// The arithmetic that a cell may hold in braces, so that long regular runs of rows come from a rule.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nf::bake {

/// Gives the text of another column of the same row, or throws.
using ColumnLookup = std::function<std::string(std::string_view name)>;

/// Replaces each "{...}": a lone name by that column's text, anything else by its value to four decimals. Formulas
/// have numbers, columns, + - * / % ^, parentheses, round, floor, min, max, and pick(n, first, second, ...).
std::string ExpandFormulas(std::string_view cell, const ColumnLookup& column);

}  // namespace nf::bake
