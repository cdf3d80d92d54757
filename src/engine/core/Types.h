// The classes that templates and data files can name.
#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/core/Object.h"

namespace nf {

/// Filled once, at start-up, by each folder's Register...Types(). A class goes by its name in the source.
class Types {
public:
    template <class... T>
    static void Register() {
        (Add(typeid(T), []() -> Ref<Object> { return New<T>(); }), ...);
    }

    /// Throws if no such class is registered.
    static Ref<Object> Create(std::string_view name);
    static bool IsRegistered(std::string_view name);

private:
    static void Add(const std::type_info& type, Ref<Object> (*create)());
};

}  // namespace nf
