// Callbacks that cannot outlive their object, and ordered lists of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Object.h"

namespace nf {

template <class Signature>
class Delegate;

/// `{this, &Door::Open}` or `{this, [this] { ... }}`. Calling one that is empty, or whose owner is dead, does nothing
/// and gives a default result. Two delegates are equal when they name the same method of the same object, or when one
/// is a copy of the other.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, T*, Args...>
    Delegate(T* object, Method method)
        : Delegate(object, [object, method](Args... args) -> Result {
              return static_cast<Result>((object->*method)(std::forward<Args>(args)...));
          }) {
        Identify(method);
    }

    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(const Handle<T>& object, Method method) : Delegate(&*object, method) {}

    template <class Body>
        requires(!std::is_member_pointer_v<Body>) && std::is_invocable_r_v<Result, Body&, Args...>
    Delegate(Handle<Object> owner, Body body) : owner(std::move(owner)), body(Wrap(std::move(body))) {
        if (!this->owner.IsSet()) Fail("a delegate needs an owner");
    }

    /// A free function or a lambda without captures needs no owner.
    template <std::convertible_to<Result (*)(Args...)> Function>
    Delegate(Function function) : body(Wrap(function)) {
        Identify(static_cast<Result (*)(Args...)>(function));
    }

    /// For a body that owns everything it captures.
    template <class Body>
    static Delegate Unowned(Body body) {
        Delegate result;
        result.body = Wrap(std::move(body));
        return result;
    }

    explicit operator bool() const { return body && (owner || !owner.IsSet()); }

    Result operator()(Args... args) const {
        if (!*this) return Result();
        // The call may destroy the owner, or overwrite this very delegate.
        const Ref<Object> pinned = owner.Pin();
        const auto running = body;
        return (*running)(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return body == other.body || (identity != Identity() && identity == other.identity && owner == other.owner);
    }

private:
    using Function = std::function<Result(Args...)>;
    using Identity = std::array<size_t, 2>;

    template <class Body>
    static std::shared_ptr<const Function> Wrap(Body body) {
        return std::make_shared<const Function>(Function(std::move(body)));
    }

    template <class Pointer>
    void Identify(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof identity);
        std::memcpy(identity.data(), &pointer, sizeof pointer);
    }

    Handle<Object> owner;
    std::shared_ptr<const Function> body;
    Identity identity{};
};

template <class... Args>
using Action = Delegate<void(Args...)>;

/// Listeners that run in the order added. A call works on the list as it stood when the call began, and allocates
/// nothing. The list is shared with the calls under way, so a change made while none is running edits it in place;
/// only one made from inside a call copies it.
template <class... Args>
class Event {
public:
    using Listener = Action<Args...>;

    /// Appends, even if the listener is already there.
    void Add(Listener listener) {
        List& list = Writable();
        // Listeners whose owners have died are dropped when the list would grow, which bounds it by twice the living
        // without a pass over it on every change.
        if (list.size() == list.capacity()) std::erase_if(list, [](const Listener& each) { return !each; });
        list.push_back(std::move(listener));
    }

    /// Removes the last occurrence, if there is one.
    void Remove(const Listener& listener) {
        if (!listeners) return;
        const auto last = std::find(listeners->rbegin(), listeners->rend(), listener);
        if (last == listeners->rend()) return;
        const auto index = static_cast<size_t>(std::distance(last, listeners->rend())) - 1;
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Clear() { listeners.reset(); }
    bool IsEmpty() const { return !listeners || listeners->empty(); }
    bool Contains(const Listener& listener) const {
        return listeners && std::find(listeners->begin(), listeners->end(), listener) != listeners->end();
    }

    /// A listener that throws ends the call.
    void operator()(Args... args) const {
        const std::shared_ptr<const List> snapshot = listeners;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    using List = std::vector<Listener>;

    /// The list to change: this event's own when no call is walking it, otherwise a copy for the calls to come.
    List& Writable() {
        if (!listeners) {
            listeners = std::make_shared<List>();
        } else if (listeners.use_count() > 1) {
            auto copy = std::make_shared<List>();
            copy->reserve(listeners->size() + 1);
            copy->assign(listeners->begin(), listeners->end());
            listeners = std::move(copy);
        }
        return *listeners;
    }

    std::shared_ptr<List> listeners;
};

}  // namespace nf
