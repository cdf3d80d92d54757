/*
 * Cuts cell and line text into trimmed views. The pieces point into the caller's text, which must
 * outlive them. Split cuts at each separator, while SplitGroups also tracks the depth of
 * parentheses to keep a group whole.
 */
#include "bake/tables/Cells.h"

namespace nf::bake {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The <= allows a last pass at the very end, so "a|" gives "a" and "", and an empty text gives
    // one empty piece.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string_view> SplitGroups(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    int depth = 0;
    for (size_t start = 0, i = 0; i <= text.size() && depth >= 0; ++i) {
        // The end of the text counts as a separator: "(1 2),(3 4)" cut at ',' gives "1 2" and "3
        // 4".
        if (i < text.size() && (text[i] != separator || depth > 0)) {
            depth += (text[i] == '(') - (text[i] == ')');
            continue;
        }
        const std::string_view piece = Trimmed(text.substr(start, i - start));
        const bool isWrapped = piece.starts_with('(') && piece.ends_with(')');
        if (!piece.empty()) pieces.push_back(isWrapped ? piece.substr(1, piece.size() - 2) : piece);
        start = i + 1;
    }
    if (depth != 0) Fail("the parentheses of \"{}\" do not match", text);
    return pieces;
}

}  // namespace nf::bake
