#include "player/PlayerInstance.h"

#include "framework/EventTool.h"

namespace nf {
namespace {

/// For which a request that cannot start at once waits for the current action to end.
constexpr float kWaitSeconds = 0.5f;

}  // namespace

void PlayerInstance::Player_Melee(bool down) {
    Button(PlayerAction::MeleeAtk, down);
}

void PlayerInstance::Player_Aim() {
    waiting = Waiting{PlayerAction::Fire, {.aimOnly = true}, kWaitSeconds};
}

void PlayerInstance::Button(PlayerAction action, bool down) {
    if (down) {
        Request(action);
    } else if (waiting && waiting->action == action) {
        waiting->released = true;
    }
}

void PlayerInstance::Request(PlayerAction action) {
    waiting = Waiting{action, {}, kWaitSeconds};
}

void PlayerInstance::BreakCurAction(PlayerAction challenger, const PlayerActionArgs& args) {
    waiting = Waiting{challenger, args, kWaitSeconds};
}

void PlayerInstance::PlayVocal(const std::string&) {}

void PlayerInstance::Player_None(float) {
    waiting.reset();
}

void PlayerInstance::SetHolyCount(int count) {
    holyCount = count;
    EventTool::Send(EventKey::OnHolyCntChange, count);
}

void PlayerInstance::LoadWeaponInstance(int) {}

void PlayerInstance::ForceUnloadWeapon() {
    lastWeapon = curWeapon;
    curWeapon = nullptr;
}

}  // namespace nf
