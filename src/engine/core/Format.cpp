/*
 * Turns numbers and texts into strings and puts them into placeholders. FormatList finds each
 * placeholder and passes its pattern to FormatArg::ToText, which tries the general form first,
 * then expands letter patterns and lets ByPattern lay out the digits. Texts, and flags, which are
 * held as texts, ignore the pattern.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Failure.h"

namespace nf {
namespace {

constexpr size_t npos = std::string_view::npos;

/// Spells "F2" and its like as a digit pattern.
std::string Expand(std::string_view pattern) {
    // Only a single digit counts, so "F2" becomes "0.00" and "D3" becomes "000". Without one, F, N
    // and P get two decimals.
    const bool counted = pattern.size() == 2 && pattern[1] >= '0' && pattern[1] <= '9';
    if (pattern.size() != 1 && !counted) return std::string(pattern);
    const std::string zeros(counted ? pattern[1] - '0' : 2, '0');
    switch (pattern[0]) {
        case 'F':
        case 'f': return "0." + zeros;
        case 'N':
        case 'n': return "#,0." + zeros;
        case 'P':
        case 'p': return "0." + zeros + "%";
        case 'D':
        case 'd': return counted ? zeros : "0";
        default: return std::string(pattern);
    }
}

std::string ByPattern(long double number, std::string_view pattern) {
    // The pattern splits into a prefix, the digit places and a suffix; the outer parts are copied
    // as they are. Without a digit place the whole pattern is returned as text.
    const size_t first = pattern.find_first_of("0#.");
    if (first == npos) return std::string(pattern);
    const size_t end = std::min(pattern.find_first_not_of("0#.,", first), pattern.size());
    const std::string_view digits = pattern.substr(first, end - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));
    // With "00%", 0.256 becomes 25.6 and prints as "26%".
    if (pattern.find('%') != npos) number *= 100;

    std::string before = fmt::format("{:.{}f}", std::abs(number), fraction.size());
    // Judged after rounding, so that -0.001 by "0.00" gives "0.00" without a minus.
    const bool negative = number < 0 && before.find_first_of("123456789") != npos;
    // Trailing zeros are dropped down to the number of required places: 1.5 by "0.00#" is first
    // "500" and ends as "50". When nothing is left, the point goes too.
    std::string after;
    if (const size_t point = before.find('.'); point != npos) {
        after = before.substr(point + 1);
        before.resize(point);
    }
    while (after.size() > size_t(std::ranges::count(fraction, '0')) && after.back() == '0') after.pop_back();

    const size_t width = std::ranges::count(whole, '0');
    // A lone zero shows only where a 0 in the pattern asks for it, so 0.5 by "#.##" gives ".5".
    // The padding below puts it back for "0.##".
    if (before == "0") before.clear();
    if (before.size() < width) before.insert(0, width - before.size(), '0');
    if (whole.find(',') != npos) {
        // Working from the right keeps the positions still to come valid: 1234567 gets a comma at
        // 4, then at 1. The index is signed because it starts below zero for short numbers.
        for (int at = static_cast<int>(before.size()) - 3; at > 0; at -= 3) before.insert(at, ",");
    }
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", pattern.substr(0, first), before, after.empty() ? "" : ".",
                       after, pattern.substr(end));
}

/// "G" and "G7": at most that many significant digits (7 for a float and 15 for a double when none is given), without
/// trailing zeros, so that the last bits of a sum of decimals do not show. Nothing for any other pattern.
template <class T>
std::optional<std::string> General(T number, std::string_view pattern) {
    if (pattern.empty() || (pattern[0] != 'G' && pattern[0] != 'g')) return std::nullopt;
    int digits = std::is_same_v<T, float> ? 7 : 15;
    if (pattern.size() > 1) {
        const char* end = pattern.data() + pattern.size();
        // The count must fill the rest of the pattern and be at least 1; otherwise the caller goes
        // on to the digit patterns.
        if (std::from_chars(pattern.data() + 1, end, digits).ptr != end || digits < 1) return std::nullopt;
    }
    // Integers are printed in full, whatever the count says.
    if constexpr (std::is_integral_v<T>) {
        return fmt::to_string(number);
    } else {
        // At 15 digits the double sum 0.1 + 0.2 reads "0.3".
        std::string text = fmt::format("{:.{}g}", number, digits);
        // Rounding can leave a negative zero.
        if (text == "-0") text = "0";
        return text;
    }
}

}  // namespace

std::string FormatArg::ToText(std::string_view pattern) const {
    return std::visit(
        [&]<class T>(const T& held) -> std::string {
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                if (pattern.empty()) return fmt::to_string(held);
                if (std::optional<std::string> general = General(held, pattern)) return *general;
                return ByPattern(held, Expand(pattern));
            }
        },
        value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        const char c = format[at];
        // A doubled brace gives one brace and skips its twin. A single closing brace is copied
        // like any other character.
        const bool doubled = (c == '{' || c == '}') && at + 1 < format.size() && format[at + 1] == c;
        if (c != '{' || doubled) {
            text += c;
            at += doubled;
            continue;
        }
        const size_t close = format.find('}', at);
        if (close == npos) Fail("the format \"{}\" has an open placeholder", format);
        const std::string_view inner = format.substr(at + 1, close - at - 1);
        const std::string_view number = inner.substr(0, inner.find(':'));
        // Starting at npos makes "{}" fail the range check, since from_chars reads nothing there
        // and leaves the index alone. A number too large for size_t fails the same way.
        size_t index = npos;
        const char* numberEnd = number.data() + number.size();
        if (std::from_chars(number.data(), numberEnd, index).ptr != numberEnd || index >= args.size()) {
            Fail("the format \"{}\" has no argument for {{{}}}", format, inner);
        }
        // For "{1:00}" the pattern is "00". The minimum covers a placeholder without a colon,
        // whose pattern is empty.
        text += args[index].ToText(inner.substr(std::min(number.size() + 1, inner.size())));
        at = close;
    }
    return text;
}

}  // namespace nf
