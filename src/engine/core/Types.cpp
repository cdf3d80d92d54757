/*
 * Keeps one table from class names to factory functions, which registration fills and creation
 * reads. Nothing locks it, so registration has to be over before several threads look names up.
 */
#include "engine/core/Types.h"

#include <map>
#include <string>

#include "engine/core/Failure.h"

namespace nf {
namespace {

struct Registered {
    const std::type_info* type;
    Ref<Object> (*create)();
};

std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> registry;
    return registry;
}

}  // namespace

Ref<Object> Types::Create(std::string_view name) {
    const auto found = Registry().find(name);
    if (found == Registry().end()) Fail("unknown type {}", name);
    return found->second.create();
}

bool Types::IsRegistered(std::string_view name) {
    return Registry().contains(name);
}

void Types::Add(const std::type_info& type, Ref<Object> (*create)()) {
    // An existing entry stays: a class added twice changes nothing, while another class of that
    // name fails.
    const auto [entry, added] = Registry().try_emplace(TypeName(type), Registered{&type, create});
    if (!added && *entry->second.type != type) Fail("two classes are named {}", entry->first);
}

}  // namespace nf
