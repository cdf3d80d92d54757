/*
 * Works out the formulas of a cell while parsing them, without building a tree. ExpandFormulas
 * finds the braces, Expand tells a lone name from arithmetic, and Formula consumes `rest` from the
 * front by recursive descent. Sum calls Product, Product calls Power and Power calls Operand, so
 * the deeper the method, the tighter its operators bind. Inside arithmetic, a column's text must
 * parse as a number.
 */
#include "bake/tables/Formula.h"

#include <cctype>
#include <cmath>

#include "bake/tables/Cells.h"

namespace nf::bake {
namespace {

bool IsWordLetter(unsigned char letter) {
    return std::isalnum(letter) || letter == '_' || letter == '.';
}

bool IsName(std::string_view word) {
    return !word.empty() && std::isalpha(static_cast<unsigned char>(word.front())) &&
           std::ranges::all_of(word, IsWordLetter);
}

class Formula {
public:
    Formula(std::string_view text, const ColumnLookup& column) : rest(text), column(column) {}

    double Evaluate() {
        const double value = Sum();
        // Text is left over when Sum stops early, as in "2 3", where no operator follows the 2.
        if (!Trimmed(rest).empty()) Fail("unexpected \"{}\"", rest);
        // Catches a division by zero, which yields infinity or NaN instead of throwing.
        if (!std::isfinite(value)) Fail("the result is not a number");
        return value;
    }

private:
    bool Accept(char symbol) {
        rest = Trimmed(rest);
        if (!rest.starts_with(symbol)) return false;
        rest.remove_prefix(1);
        return true;
    }

    void Expect(char symbol) {
        if (!Accept(symbol)) Fail("\"{}\" is missing", symbol);
    }

    double Sum() {
        for (double value = Product();;) {
            if (Accept('+'))
                value += Product();
            else if (Accept('-'))
                value -= Product();
            else
                return value;
        }
    }

    double Product() {
        for (double value = Power();;) {
            if (Accept('*'))
                value *= Power();
            else if (Accept('/'))
                value /= Power();
            else if (Accept('%'))
                value = std::fmod(value, Power());
            else
                return value;
        }
    }

    double Power() {
        // The sign is taken before the power, so -2^2 is -(2^2) = -4. The exponent is a Power
        // again, so 2^3^2 is 2^9 = 512 and 2^-1 is 0.5.
        if (Accept('-')) return -Power();
        const double base = Operand();
        return Accept('^') ? std::pow(base, Power()) : base;
    }

    double Operand() {
        if (Accept('(')) {
            const double value = Sum();
            Expect(')');
            return value;
        }
        const std::string_view word(rest.begin(), std::ranges::find_if_not(rest, IsWordLetter));
        rest.remove_prefix(word.size());
        // An empty word, as after a trailing operator, is no name either and fails in ParseNumber.
        if (!IsName(word)) return ParseNumber<double>(word);
        return Accept('(') ? Call(word) : ParseNumber<double>(column(word));
    }

    double Call(std::string_view function) {
        std::vector<double> values{Sum()};
        while (Accept(',')) values.push_back(Sum());
        Expect(')');
        if (function == "round" && values.size() == 1) return std::round(values[0]);
        if (function == "floor" && values.size() == 1) return std::floor(values[0]);
        if (function == "min") return std::ranges::min(values);
        if (function == "max") return std::ranges::max(values);
        // The first value is itself the index: pick(2, 10, 20) gives values[2] = 20. A fraction is
        // cut off.
        if (function == "pick" && values[0] >= 1 && values[0] < values.size()) return values[size_t(values[0])];
        Fail("{} is no function of these values", function);
    }

    std::string_view rest;
    const ColumnLookup& column;
};

std::string Expand(std::string_view formula, const ColumnLookup& column) {
    // The text is passed on unparsed, so a lone name may also stand for words.
    if (IsName(formula)) return column(formula);
    std::string text = fmt::format("{:.4f}", Formula(formula, column).Evaluate());
    // "2.5000" becomes "2.5", and "100.0000" becomes "100." and then "100". The point keeps the
    // zeros before it from being erased.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

}  // namespace

std::string ExpandFormulas(std::string_view cell, const ColumnLookup& column) {
    std::string text;
    for (size_t open; (open = cell.find('{')) != cell.npos;) {
        const size_t close = cell.find('}', open);
        if (close == cell.npos) Fail("a brace is not closed");
        text += cell.substr(0, open);
        text += Expand(Trimmed(cell.substr(open + 1, close - open - 1)), column);
        // The search goes on behind the brace, so braces in inserted text are not expanded here
        // again.
        cell.remove_prefix(close + 1);
    }
    return text += cell;
}

}  // namespace nf::bake
