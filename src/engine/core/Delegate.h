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
/// nothing.
template <class... Args>
class Event {
public:
    using Listener = Action<Args...>;

    /// Appends, even if the listener is already there.
    void Add(Listener listener) {
        auto changed = LiveCopy();
        changed->push_back(std::move(listener));
        listeners = std::move(changed);
    }

    /// Removes the last occurrence, if there is one.
    void Remove(const Listener& listener) {
        if (!Contains(listener)) return;
        auto changed = LiveCopy();
        const auto last = std::find(changed->rbegin(), changed->rend(), listener);
        if (last != changed->rend()) changed->erase(std::next(last).base());
        listeners = std::move(changed);
    }

    void Clear() { listeners.reset(); }
    bool IsEmpty() const { return !listeners || listeners->empty(); }
    bool Contains(const Listener& listener) const {
        return listeners && std::find(listeners->begin(), listeners->end(), listener) != listeners->end();
    }

    /// A listener that throws ends the call.
    void operator()(Args... args) const {
        const auto snapshot = listeners;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    using List = std::vector<Listener>;

    std::shared_ptr<List> LiveCopy() const {
        auto copy = listeners ? std::make_shared<List>(*listeners) : std::make_shared<List>();
        std::erase_if(*copy, [](const Listener& listener) { return !listener; });
        return copy;
    }

    std::shared_ptr<const List> listeners;
};

}  // namespace nf
