// The names of an `enum class`'s values, for templates, data files and logs.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace nf {

/// Values from 0 to this have names. Specialise it beside an enumeration that goes higher.
template <class E>
inline constexpr int kHighestNamed = 63;

namespace detail {

template <auto Value>
constexpr std::string_view EnumeratorName() {
    // Ends in "[Value = nf::Phase::Input]", or in "[Value = (nf::Phase)40]" for a number without an enumerator.
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    text.remove_prefix(text.find_last_of(":) ") + 1);
    return text.front() >= '0' && text.front() <= '9' ? std::string_view() : text;
}

template <class E, int... Values>
constexpr std::array<std::string_view, sizeof...(Values)> EnumeratorNames(std::integer_sequence<int, Values...>) {
    return {EnumeratorName<static_cast<E>(Values)>()...};
}

}  // namespace detail

/// Indexed by value; a number without an enumerator has an empty name.
template <class E>
std::span<const std::string_view> NamesOf() {
    static constexpr auto names = detail::EnumeratorNames<E>(std::make_integer_sequence<int, kHighestNamed<E> + 1>());
    return names;
}

template <class E>
    requires std::is_enum_v<E>
std::string_view NameOf(E value) {
    const auto names = NamesOf<E>();
    return static_cast<size_t>(value) < names.size() ? names[static_cast<size_t>(value)] : std::string_view();
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto names = NamesOf<E>();
    for (size_t value = 0; value < names.size() && !name.empty(); ++value) {
        if (names[value] == name) return static_cast<E>(value);
    }
    return std::nullopt;
}

}  // namespace nf
