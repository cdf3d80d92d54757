// How a rule says no. A refusal undoes what the handler has done, and becomes the reply's result code.
#pragma once

#include "protocol/Messages.h"

namespace nf::server {

struct Refusal {
    ErrCode code;
};

inline void Require(bool condition, ErrCode otherwise = ErrCode::ParamException) {
    if (!condition) throw Refusal{otherwise};
}

/// What a look-up with an id from a request found.
template <class T>
T& Found(T* thing, ErrCode otherwise = ErrCode::ParamException) {
    Require(thing != nullptr, otherwise);
    return *thing;
}

/// The row of a table that a request names.
template <class Table>
const auto& RowOf(const Table& table, int id) {
    return Found(table.GetOrDefault(id), ErrCode::CfgNotFound);
}

}  // namespace nf::server
