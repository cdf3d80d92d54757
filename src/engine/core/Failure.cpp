/*
 * Holds the untemplated part of throwing, and makes readable class names for messages.
 */
#include "engine/core/Failure.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace nf {

void FailWith(fmt::string_view format, fmt::format_args args) {
    throw Error(fmt::vformat(format, args));
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();
    if (name.ends_with('*')) name.pop_back();
    // Searching back from the first '<' leaves template arguments whole: nf::Handle<nf::Door>
    // becomes Handle<nf::Door>.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace nf
