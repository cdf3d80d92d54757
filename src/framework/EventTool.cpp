/*
 * Keeps one type-erased handler list per event name, made at the name's first use and shared by
 * the templates in the header.
 */
#include "framework/EventTool.h"

#include <map>

#include "engine/core/Engine.h"

namespace nf {
namespace {

struct Bus {
    struct Unit {
        const std::type_info* signature;
        std::shared_ptr<void> handlers;
    };

    std::map<std::string, Unit, std::less<>> units;
};

}  // namespace

void EventTool::Clear() {
    Engine::Get<Bus>().units.clear();
}

void* EventTool::Lookup(std::string_view name, const std::type_info& signature, UnitFactory create) {
    auto& units = Engine::Get<Bus>().units;
    auto unit = units.find(name);
    if (unit == units.end()) unit = units.emplace(name, Bus::Unit{&signature, create()}).first;
    // The caller casts the returned pointer back to its own Event type, so a mismatch has to stop
    // here.
    if (*unit->second.signature != signature) Fail("the event {} was first used with other arguments", name);
    return unit->second.handlers.get();
}

}  // namespace nf
