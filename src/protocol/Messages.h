// The generated messages. Heavy: headers make do with protocol/Forward.h or protocol/Cmd.h.
#pragma once

#include <concepts>
#include <string>

#include "proto/Common.pb.h"
#include "proto/Login.pb.h"
#include "protocol/Cmd.h"

namespace nf {

template <class Reply>
concept HasErrCode = requires(const Reply& reply) {
    { reply.errcode() } -> std::same_as<ErrCode>;
};

template <class Reply>
concept HasRedDots = requires(const Reply& reply) { reply.reddots(); };

template <HasErrCode Reply>
bool Succeeded(const Reply& reply) {
    return reply.errcode() == ErrCode::Success;
}

/// The message as one line of JSON, for debug logs. Tokens and account keys read "***".
std::string DiagnosticText(const google::protobuf::Message& message);

}  // namespace nf
