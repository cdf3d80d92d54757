// Counted holds by owner, which is how both the pause and the input lock are kept.
#pragma once

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace nf {

/// Says whose hold it is: an object (usually `this`), by identity, or a number or a text, by value.
class HoldKey {
public:
    HoldKey(const Object* owner) : value(Handle<const Object>(owner)) {}
    template <class T>
    HoldKey(const Handle<T>& owner) : value(Handle<const Object>(owner)) {}
    HoldKey(int number) : value(number) {}
    HoldKey(const char* text) : value(std::string(text)) {}
    HoldKey(std::string text) : value(std::move(text)) {}

    bool operator==(const HoldKey&) const = default;

private:
    std::variant<Handle<const Object>, int, std::string> value;
};

/// An owner that took two holds has to release two.
class HoldList {
public:
    void Take(HoldKey key) { keys.push_back(std::move(key)); }
    /// Does nothing if the key holds none.
    void Release(const HoldKey& key) {
        const auto held = std::ranges::find(keys, key);
        if (held != keys.end()) keys.erase(held);
    }
    void Clear() { keys.clear(); }
    bool IsHeld() const { return !keys.empty(); }

private:
    std::vector<HoldKey> keys;
};

}  // namespace nf
