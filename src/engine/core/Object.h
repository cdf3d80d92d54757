// The one lifetime model. An Object is counted by the Refs that own it and watched by Handles that do not. Destroying
// it makes every Handle read false; its memory stays until the last Ref (a running callback or task) lets go.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace nf {

class Fields;
class Object;

/// The unit in which the processor fetches memory, for hints.
inline constexpr size_t kCacheLine = 64;

namespace detail {

/// What an object shares with its handles. It outlives the object for as long as a handle remains.
struct Lifeline {
    Object* object;  ///< Null once the object is dead.
    unsigned users;
};

Lifeline* Retain(Lifeline* line) noexcept;
void Release(Lifeline* line) noexcept;
[[noreturn]] void FailDeadHandle(const std::type_info& pointerType, bool wasSet);

}  // namespace detail

/// The base of scene objects, components, managers and polymorphic records. Always made with New().
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return line->object != nullptr; }

    /// Lists the fields that templates and data files can set. An override calls its base first.
    virtual void Describe(Fields&) {}

    /// Runs once its fields are read, when `bake` checks the content. Throws to say what is wrong with them.
    virtual void Validate() {}

    /// From here on handles read false and delegates are skipped. For the owner of a manager or a record to call; scene
    /// objects and components have their own ways of being destroyed.
    void MarkDead() { line->object = nullptr; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Handle;

    void Retain() const noexcept { ++owners; }
    void Release() const noexcept {
        if (--owners == 0) delete this;
    }

    detail::Lifeline* line;
    mutable unsigned owners = 0;
};

/// Owns an Object. Works with a forward-declared T except where it is first given its object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : Ref(target, target) {}
    Ref(const Ref& other) : Ref(other.target, other.object) {}
    Ref(Ref&& other) noexcept
        : target(std::exchange(other.target, nullptr)), object(std::exchange(other.object, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() {
        if (object) object->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(target, other.target);
        std::swap(object, other.object);
        return *this;
    }

    T* Get() const { return target; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!target) detail::FailDeadHandle(typeid(T*), false);
        return *target;
    }
    explicit operator bool() const { return target != nullptr; }
    bool operator==(const Ref& other) const { return object == other.object; }

private:
    Ref(T* target, const Object* object) : target(target), object(object) {
        if (object) object->Retain();
    }

    T* target = nullptr;
    const Object* object = nullptr;
};

template <std::derived_from<Object> T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

/// Refers to an Object, or to an interface that an Object implements, without owning it. Reads false once the object
/// is dead, and throws if it is used then. Works with a forward-declared T except where it is first given its object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* target) : Handle(target, LineOf(target)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U& target) : Handle(&target) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Ref<U>& owner) : Handle(owner.Get()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : Handle(other.Get(), other.line) {}
    Handle(const Handle& other) : Handle(other.target, other.line) {}
    Handle(Handle&& other) noexcept : target(other.target), line(std::exchange(other.line, nullptr)) {}
    ~Handle() { detail::Release(line); }

    Handle& operator=(Handle other) noexcept {
        std::swap(target, other.target);
        std::swap(line, other.line);
        return *this;
    }

    /// Null when empty or dead. For immediate use only: never store the pointer.
    T* Get() const { return *this ? target : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) detail::FailDeadHandle(typeid(T*), line != nullptr);
        return *target;
    }
    explicit operator bool() const { return line && line->object; }

    /// Whether it was given an object, dead or alive.
    bool IsSet() const { return line != nullptr; }

    /// The same object as a U, or an empty handle if it is none.
    template <class U>
    Handle<U> As() const {
        return line ? dynamic_cast<U*>(line->object) : nullptr;
    }

    /// Keeps the object's memory for as long as the result lives. Empty if the object is dead.
    Ref<Object> Pin() const { return line ? line->object : nullptr; }

    /// Handles keep their identity after their object has died, so they can be removed from lists and maps.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return line == other.line;
    }
    template <class U>
    bool operator==(const U* other) const {
        return line == LineOf(other);
    }
    size_t Hash() const { return std::hash<const void*>()(line); }

    /// For a loop over objects scattered in memory: starts fetching the lifeline and the first `bytes` of an object
    /// that the loop will reach soon. A hint that reads nothing, so an empty or dead handle is harmless.
    void Prefetch(size_t bytes = kCacheLine) const {
        for (size_t offset = 0; offset < bytes; offset += kCacheLine) {
            __builtin_prefetch(reinterpret_cast<const char*>(target) + offset);
        }
        __builtin_prefetch(line);
    }

private:
    template <class U>
    friend class Handle;

    Handle(T* target, detail::Lifeline* line) : target(target), line(detail::Retain(line)) {}

    template <class U>
    static detail::Lifeline* LineOf(const U* target) {
        // An interface is found in its object by a cast at run time; an object's own class needs none.
        const Object* object = nullptr;
        if constexpr (std::derived_from<U, Object>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        return object ? object->line : nullptr;
    }

    T* target = nullptr;
    detail::Lifeline* line = nullptr;
};

namespace detail {

inline Lifeline* Retain(Lifeline* line) noexcept {
    if (line) ++line->users;
    return line;
}

inline void Release(Lifeline* line) noexcept {
    if (line && --line->users == 0) delete line;
}

}  // namespace detail
}  // namespace nf

template <class T>
struct std::hash<nf::Handle<T>> {
    size_t operator()(const nf::Handle<T>& handle) const { return handle.Hash(); }
};
