/*
 * Looks up a message's number among the registered receivers and logs an error if the number is
 * unknown or its list is empty.
 */
#include "level/points/LevelMessages.h"

#include "framework/Clog.h"

namespace nf {

void MessageRegistry::Send(const MsgUnit_Send& message, const Handle<LevelPoint>&) {
    const auto receivers = receiverDict.find(message.messageId);
    if (receivers == receiverDict.end() || receivers->second.empty()) {
        Clog::LogEF("level message {0}: nobody receives it", message.messageId);
    }
}

}  // namespace nf
