// Turns the text of one cell into a field of any kind. docs/content.md describes the notation.
#pragma once

#include <charconv>

#include "config/Record.h"
#include "engine/core/Enums.h"
#include "engine/core/Failure.h"

namespace nf::bake {

std::string_view Trimmed(std::string_view text);
/// The trimmed pieces between the separators. Empty ones are kept.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// Splits only outside parentheses, drops empty pieces, and unwraps a piece that stands in parentheses.
std::vector<std::string_view> SplitGroups(std::string_view text, char separator);

template <class Number>
Number ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end()) {
        Fail("\"{}\" is not a {}", text, std::is_integral_v<Number> ? "whole number in range" : "number");
    }
    return value;
}

template <class T>
concept ListField = std::is_same_v<T, std::vector<typename T::value_type>>;

/// An empty cell leaves the field as it is.
template <class T>
void ParseCell(std::string_view text, T& field) {
    if (text.empty()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        field = text;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text != "true" && text != "false") Fail("\"{}\" is neither true nor false", text);
        field = text == "true";
    } else if constexpr (std::is_arithmetic_v<T>) {
        field = ParseNumber<T>(text);
    } else if constexpr (std::is_enum_v<T>) {
        const std::optional<T> named = ParseEnum<T>(text);
        field = named ? *named : static_cast<T>(ParseNumber<int>(text));
    } else if constexpr (ListField<T>) {
        constexpr bool isNested = ListField<typename T::value_type> || ConfigRecord<typename T::value_type>;
        for (const std::string_view piece : SplitGroups(text, isNested ? ',' : ' '))
            ParseCell(piece, field.emplace_back());
    } else {
        field.VisitFields([&](auto&... parts) {
            const auto pieces = sizeof...(parts) == 1 ? std::vector{text} : SplitGroups(text, ' ');
            if (pieces.size() != sizeof...(parts)) Fail("\"{}\" does not give {}", text, T::kFieldNames);
            size_t next = 0;
            (ParseCell(pieces[next++], parts), ...);
        });
    }
}

}  // namespace nf::bake
