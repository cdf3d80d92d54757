// The arguments of a window or popup, which is opened by name and so cannot declare them.
//
//     UICore::Ins().Open("ItemDetailUI", {modelName, descId, nameId});
//     const int descId = args.Get<int>(1);
//
// Any value goes, a struct or a list too. Texts come out as std::string, and objects (`this` or a handle) as a Handle
// of whichever of their classes or interfaces is asked for.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Object.h"

namespace nf {

class UIArgs;

namespace detail {

template <class T>
inline constexpr bool kIsHandle = false;
template <class T>
inline constexpr bool kIsHandle<Handle<T>> = true;

/// Callbacks are left out, so that {this, &X::Y} is always read as an action.
template <class T>
concept UIArgument =
    !std::is_same_v<T, UIArgs> && !std::is_member_pointer_v<T> && !std::is_invocable_v<T> && !std::is_null_pointer_v<T>;

}  // namespace detail

class UIArgs {
public:
    UIArgs() = default;
    template <detail::UIArgument... Values>
    UIArgs(Values... given) {
        (values.push_back(Store(std::move(given))), ...);
    }

    size_t Count() const { return values.size(); }

    /// Nothing if there is no such argument, or it is no T.
    template <class T>
    std::optional<T> Find(size_t index = 0) const {
        if (index >= values.size()) return std::nullopt;
        if constexpr (detail::kIsHandle<T>) {
            const auto* object = std::any_cast<Handle<Object>>(&values[index]);
            const T handle = object ? dynamic_cast<decltype(T().Get())>(object->Get()) : nullptr;
            return handle ? std::optional(handle) : std::nullopt;
        } else {
            const T* value = std::any_cast<T>(&values[index]);
            return value ? std::optional(*value) : std::nullopt;
        }
    }

    /// Throws instead.
    template <class T>
    T Get(size_t index = 0) const {
        std::optional<T> value = Find<T>(index);
        if (!value) Fail("argument {} of {} is no {}", index, values.size(), TypeName(typeid(T)));
        return std::move(*value);
    }

private:
    template <class T>
    static std::any Store(T value) {
        if constexpr (detail::kIsHandle<T>) {
            return Handle<Object>(value.Pin());
        } else if constexpr (std::is_convertible_v<T, Object*>) {
            return Handle<Object>(value);
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            return std::string(value);
        } else {
            return value;
        }
    }

    std::vector<std::any> values;
};

}  // namespace nf
