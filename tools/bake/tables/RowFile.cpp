/*
 * Turns row files and text files into rows of plain text, with ranges and formulas already worked
 * out. ReadRowFile passes the lines below a [Record] line to a Section, which expects shared
 * settings first, then the heading, then the rows. ReadTextFile gathers the wordings of an id,
 * which may span several lines, and checks them once the whole file is read. Headings and wordings
 * are views into `text`, so it must stay alive until the call returns.
 */
#include "bake/tables/RowFile.h"

#include <array>
#include <set>

#include "bake/tables/Cells.h"
#include "bake/tables/Formula.h"

namespace nf::bake {
namespace {

using Cells = decltype(SourceRow::cells);

/// In the order in which a text is written.
constexpr std::array kLanguageColumns = {"En", "Es", "Pt", "Fr", "De", "Ch", "Tw", "Ja", "Ko"};
// Ends a cycle such as A = {B} with B = {A}, which would otherwise recurse without end.
constexpr int kMaxFormulaDepth = 16;

/// Calls `visit(place, trimmedLine, isIndented)` for each line that is neither blank nor a comment.
template <class Visit>
void ForEachLine(const std::string& file, std::string_view text, const Visit& visit) {
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that a place gives the true
        // line.
        ++number;
        if (Trimmed(line).empty() || Trimmed(line).starts_with('#')) continue;
        const std::string place = fmt::format("{}:{}", file, number);
        // The indent is read from the untrimmed line, since trimming removes it.
        Within(place, [&] { visit(place, Trimmed(line), line.starts_with(' ') || line.starts_with('\t')); });
    }
}

std::string Expanded(const Cells& cells, std::string_view column, int depth = 0) {
    const auto cell = cells.find(column);
    if (cell == cells.end()) Fail("there is no column {}", column);
    if (depth > kMaxFormulaDepth) Fail("{} depends on itself", column);
    return ExpandFormulas(cell->second, [&](std::string_view other) { return Expanded(cells, other, depth + 1); });
}

/// One section of a row file: the shared cells, the heading, and the rows so far.
class Section {
public:
    explicit Section(std::vector<SourceRow>& rows) : rows(rows) {}

    void Read(const std::string& place, std::string_view line) {
        // Only a line above the heading can be a setting. Below it, "=" is ordinary text in a
        // cell.
        if (heading.empty() && line.find('=') != line.npos) return ReadShared(line);
        const std::vector<std::string_view> pieces = Split(line, '|');
        if (heading.empty()) {
            if (std::set(pieces.begin(), pieces.end()).size() != pieces.size()) Fail("a column is named twice");
            heading = pieces;
            return;
        }
        if (pieces.size() != heading.size()) Fail("{} cells under {} columns", pieces.size(), heading.size());
        Cells cells = shared;
        for (size_t i = 0; i < pieces.size(); ++i) {
            std::string& cell = cells[std::string(heading[i])];
            // An empty cell keeps the shared value of its column, and a filled one replaces it.
            if (!pieces[i].empty()) cell = pieces[i];
        }
        Add(place, std::move(cells));
    }

private:
    void ReadShared(std::string_view line) {
        for (const std::string_view setting : Split(line, '|')) {
            const std::vector<std::string_view> sides = Split(setting, '=');
            if (sides.size() != 2) Fail("\"{}\" is not of the form Column = value", setting);
            shared[std::string(sides[0])] = sides[1];
        }
    }

    /// A variable that holds a range, "1..30", makes one row for each of its values.
    void Add(const std::string& place, Cells cells) {
        // Handles the first range in column order. The inner call finds that cell turned into a
        // plain number and goes on to the next range, so a = 1..2 with b = 1..3 makes 6 rows, b
        // changing fastest. A range that ends below its start makes none.
        for (auto& [column, cell] : cells) {
            if (!IsVariable(column) || cell.find("..") == cell.npos) continue;
            // The bounds may hold formulas, as in 1..{count}, so they are expanded before the text
            // is cut at the dots.
            const std::string range = Expanded(cells, column);
            const size_t dots = range.find("..");
            const int last = ParseNumber<int>(range.substr(dots + 2));
            for (int value = ParseNumber<int>(range.substr(0, dots)); value <= last; ++value) {
                cell = std::to_string(value);
                Add(place, cells);
            }
            return;
        }
        SourceRow& row = rows.emplace_back(place);
        for (const auto& [column, cell] : cells) {
            // Formulas read the raw cells and not row.cells, so the order of the columns does not
            // matter.
            if (!IsVariable(column)) row.cells[column] = Within(column, [&] { return Expanded(cells, column); });
        }
    }

    std::vector<SourceRow>& rows;
    Cells shared;
    std::vector<std::string_view> heading;
};

std::string Unescaped(std::string_view written) {
    std::string text(written);
    for (size_t at = 0; (at = text.find('\\', at)) != text.npos; ++at) {
        // For a backslash at the very end this reads the string's terminating null, which the next
        // check refuses.
        const char code = text[at + 1];
        if (code != 'n' && code != 's') Fail("a backslash must be followed by n or s");
        text.replace(at, 2, code == 'n' ? "\n" : " ");
    }
    return text;
}

// Gives a set, so a translation may reorder or repeat placeholders. What follows the number counts
// too: {0:F1} and {0} differ.
std::set<std::string_view> Placeholders(std::string_view text) {
    std::set<std::string_view> found;
    for (size_t open = 0; (open = text.find('{', open)) != text.npos; ++open) {
        found.insert(text.substr(open, text.find('}', open) - open));
    }
    return found;
}

void FillLanguages(SourceRow& row, const std::vector<std::string_view>& wordings) {
    if (wordings.size() != kLanguageColumns.size()) {
        Fail("{} wordings, where en, es, pt, fr, de, zh, tw, ja and ko are needed", wordings.size());
    }
    for (size_t i = 0; i < wordings.size(); ++i) {
        if (wordings[i].empty()) Fail("{} is empty", kLanguageColumns[i]);
        if (Placeholders(wordings[i]) != Placeholders(wordings[0])) {
            Fail("the placeholders of {} differ from the English ones", kLanguageColumns[i]);
        }
        // Escapes are replaced after Split has trimmed the wording, so "\s" can keep a blank at
        // either end.
        row.cells[kLanguageColumns[i]] = Unescaped(wordings[i]);
    }
}

}  // namespace

bool IsVariable(std::string_view column) {
    return !column.empty() && column.front() >= 'a' && column.front() <= 'z';
}

void ReadRowFile(const std::string& file, std::string_view text, SourceTables& tables) {
    std::optional<Section> section;
    ForEachLine(file, text, [&](const std::string& place, std::string_view line, bool) {
        if (line.starts_with('[') && line.ends_with(']')) {
            // Starts again without shared cells or heading. The Section may keep a reference to
            // the rows, because a std::map does not move its values when it grows.
            section.emplace(tables[std::string(line.substr(1, line.size() - 2))]);
        } else {
            if (!section) Fail("rows must follow the name of their record, such as [ItemConfig]");
            section->Read(place, line);
        }
    });
}

void ReadTextFile(const std::string& file, std::string_view text, SourceTables& tables) {
    std::vector<std::pair<SourceRow, std::vector<std::string_view>>> texts;
    ForEachLine(file, text, [&](const std::string& place, std::string_view line, bool isIndented) {
        if (!isIndented) {
            const std::string_view id = line.substr(0, line.find(' '));
            texts.emplace_back().first = {place, {{"Id", std::string(id)}}};
            line.remove_prefix(id.size());
        }
        if (texts.empty()) Fail("a text must begin with its id");
        // Empty pieces count as wordings and are refused later. The English wording must therefore
        // follow its id on the same line, and no line may end with "|".
        for (const std::string_view wording : Split(line, '|')) texts.back().second.push_back(wording);
    });
    for (auto& [row, wordings] : texts) {
        Within(row.place, [&] { FillLanguages(row, wordings); });
        tables["LangConfig"].push_back(std::move(row));
    }
}

}  // namespace nf::bake
