// The event bus, for components that hold no references to each other. EventKey.h lists the events.
//
//     EventTool::Reg(EventKey::OnAim, {this, &Crosshair::OnAim});
//     EventTool::Send(EventKey::OnAim, true);
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Delegate.h"
#include "framework/EventKey.h"

namespace nf {

/// The first use of a name fixes its arguments; a key of that name with other arguments throws.
class EventTool {
public:
    /// A handler that is already registered moves to the end. One whose owner has died is skipped.
    template <class... Args>
    static void Reg(EventName<Args...> key, std::type_identity_t<Action<Args...>> handler) {
        Event<Args...>& unit = UnitOf(key);
        unit.Remove(handler);
        unit.Add(std::move(handler));
    }

    template <class... Args>
    static void UnReg(EventName<Args...> key, const std::type_identity_t<Action<Args...>>& handler) {
        UnitOf(key).Remove(handler);
    }

    /// Calls, in order and at once, the handlers that are registered now. One that throws ends the send.
    template <class... Args>
    static void Send(EventName<Args...> key, std::type_identity_t<Args>... args) {
        UnitOf(key)(args...);
    }

    /// Forgets every handler and every name.
    static void Clear();

private:
    using UnitFactory = std::shared_ptr<void> (*)();

    template <class... Args>
    static Event<Args...>& UnitOf(EventName<Args...> key) {
        const UnitFactory create = []() -> std::shared_ptr<void> { return std::make_shared<Event<Args...>>(); };
        return *static_cast<Event<Args...>*>(Lookup(key.name, typeid(Event<Args...>), create));
    }

    static void* Lookup(std::string_view name, const std::type_info& signature, UnitFactory create);
};

}  // namespace nf
