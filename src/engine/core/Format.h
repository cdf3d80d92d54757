// Positional formatting for texts that players see: "{0} of {1:00}". Always en-US, whatever the locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace nf {

/// One argument of Format().
class FormatArg {
public:
    FormatArg(std::integral auto number) : value(static_cast<int64_t>(number)) {}
    FormatArg(bool flag) : value(flag ? "True" : "False") {}
    FormatArg(float number) : value(number) {}
    FormatArg(double number) : value(number) {}
    FormatArg(const char* text) : value(std::string(text)) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(std::string text) : value(std::move(text)) {}

    std::string ToText(std::string_view pattern = {}) const;

private:
    std::variant<int64_t, float, double, std::string> value;
};

/// A number by a pattern of required (0) and optional (#) digits, such as "00", "0.00", "0.##", "#,0" or "00%", or by a
/// letter and a count: "F2" decimals, "N0" grouped, "D2" padded, "P1" percent, "G" general (7 significant digits for a
/// float, 15 for a double; "G4" four). With no pattern, its shortest form.
inline std::string ToText(const FormatArg& value, std::string_view pattern = {}) {
    return value.ToText(pattern);
}

/// Fills "{index}" and "{index:pattern}"; "{{" and "}}" are braces. Throws if a placeholder is broken or has no
/// argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatList(format, list);
}

}  // namespace nf
