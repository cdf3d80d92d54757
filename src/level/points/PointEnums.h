// The states of level points, and what their messages are sent by and can do.
#pragma once

#include "engine/core/Enums.h"

namespace nf {

/// Saved on the server by number.
enum class PointStatus {
    Show = 0,
    Hide = 1,
    On = 2,
    Off = 3,
    Lock = 4,
    Destroy = 99,  ///< Final: the point gets no behaviour and no message again.
};

/// What a received message does.
enum class PointAction {
    On = 100,
    Off = 101,
    Hide = 102,
    Show = 103,
    Unlock = 104,
    Destroy = 105,
    Lock = 106,
    // The rest concern the game and not a point; see CommonMsgReceiver.
    PlayerTransport = 301,
    PlayerTimeline = 302,
    LoadScene = 303,
    LoadLevel = 304,
    GameProgressAdd = 305,
    Teach = 400,
    PopupTeach = 401,
    Boss2WuDing = 501,
};

/// What makes a point send.
enum class PointMotion {
    Interact = 1,
    ContactTrigger = 2,
    WhenOn = 3,
    WhenOff = 4,
    WhenUnlock = 5,
    LeaveTrigger = 6,
    MonsterDead = 1001,
    PlayerDead = 1002,
    BossBorn = 2001,
    BossHide = 2002,
};

template <>
inline constexpr int kHighestNamed<PointStatus> = 99;
template <>
inline constexpr int kHighestNamed<PointAction> = 501;
template <>
inline constexpr int kHighestNamed<PointMotion> = 2002;

}  // namespace nf
