// What makes a struct a record of the configuration tables: one list of its fields, in the order of the file. Reading,
// writing and the parsing of rows all follow that list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A macro, because only the preprocessor can give both the fields and their names from one list.
#define NF_FIELDS(...)                                            \
    static constexpr std::string_view kFieldNames = #__VA_ARGS__; \
    template <class Visitor>                                      \
    void VisitFields(const Visitor& visitor) {                    \
        visitor(__VA_ARGS__);                                     \
    }

namespace nf {

template <class T>
concept ConfigRecord = requires { T::kFieldNames; };

/// Calls `visit(name, field)` for every field, in order.
template <ConfigRecord T, class Visit>
void ForEachField(T& record, const Visit& visit) {
    std::string_view names = T::kFieldNames;
    const auto nextName = [&] {
        const std::string_view name = names.substr(0, names.find(','));
        names.remove_prefix(name.size() == names.size() ? name.size() : name.size() + 2);
        return name;
    };
    record.VisitFields([&](auto&... fields) { (visit(nextName(), fields), ...); });
}

/// A row's id is its first field.
template <ConfigRecord Row>
int IdOf(const Row& row) {
    if constexpr (requires { row.ID; }) {
        return row.ID;
    } else {
        return row.Id;
    }
}

}  // namespace nf
