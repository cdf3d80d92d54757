// Searching and editing lists, protobuf's repeated fields among them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace nf::server {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// The first element whose `key` equals the value, or null.
template <class List, class Key, class Value>
auto* FindBy(List& list, Key key, const Value& value) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& each) { return std::invoke(key, each) == value; });
    return found == list.end() ? nullptr : &*found;
}

template <class List>
void AddOnce(List* list, int value) {
    if (!Contains(*list, value)) list->Add(value);
}

template <class List, class Predicate>
void RemoveIf(List* list, Predicate predicate) {
    list->erase(std::remove_if(list->begin(), list->end(), predicate), list->end());
}

template <class List, class Source>
void Append(List* list, const Source& source) {
    list->Add(source.begin(), source.end());
}

/// A count in a map of counts, 0 if it has none.
template <class Map>
int CountIn(const Map& map, int key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

/// A counter after adding an amount that a client has reported. It stops at the largest int.
inline int Raised(int counter, int64_t amount) {
    return static_cast<int>(std::min<int64_t>(counter + amount, std::numeric_limits<int>::max()));
}

}  // namespace nf::server
