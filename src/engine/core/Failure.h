// How things fail: code throws, and the engine catches at each boundary (a hook, a task's step, a click, a reply),
// logs what and where, and goes on with the frame.
#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"

namespace nf {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void FailWith(fmt::string_view format, fmt::format_args args);

/// Throws an Error with the formatted message.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    FailWith(format, fmt::make_format_args(args...));
}

namespace detail {

template <class Where>
std::string Locate(const Where& where, const std::exception& error) {
    if constexpr (std::is_invocable_v<Where>) {
        return Locate(where(), error);
    } else {
        return std::string(where) + ": " + error.what();
    }
}

}  // namespace detail

/// A failure boundary: runs `body`, and logs whatever it throws. Returns whether it ran to its end. `where` is a text,
/// or a function that gives one and is only called on failure.
template <class Where, class Body>
bool Guarded(const Where& where, Body&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        Log::Error(detail::Locate(where, error));
        return false;
    }
}

/// Runs `body`, and passes on whatever it throws with `where` in front, so that messages read "file: field: fault".
template <class Where, class Body>
decltype(auto) Within(const Where& where, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        throw Error(detail::Locate(where, error));
    }
}

/// A class's name as written in the source, without its namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace nf
