/*
 * Strikes with the melee weapon, as a combo of up to three blows or as a charged blow. Press() and
 * Release() choose the strike and store its animation in curUnit, while the loop in Run() waits
 * for that animation, carries a wind-up into its hold, and ends the action after enough idle time.
 * With the charging talent, the first press winds up and its release decides between charge and
 * combo; later presses continue the combo.
 */
#include "player/actions/PlayerAction_Melee.h"

#include "config/PlayerRecords.h"
#include "engine/core/Time.h"
#include "framework/audio/AudioCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "player/weapons/MeleeBase.h"
#include "services/TalentCore.h"

namespace nf {
namespace {

constexpr auto kSwingAudio = "Jinzhanhuidong";

}  // namespace

// Run() uses the weapon without checking it, and relies on this test.
bool PlayerAction_Melee::CanEnter() const {
    return static_cast<bool>(owner->CurMeleeWeapon());
}

Task PlayerAction_Melee::Run(PlayerActionArgs) {
    PlayerInstance& player = *owner;
    curUnit = {};
    meleeState = MeleeState::None;
    stateEndTime = Time::Now();
    player.AnimModule().SwitchGroup(kGroup);
    const Handle<MeleeBase> weapon = player.CurMeleeWeapon();
    speedAdd = weapon->Config().Speed + weapon->GetFinalMeleeSpeed();
    chargingMode = ChargingMode::NotChoice;
    // A faster weapon charges sooner: a speed of 2 needs 0.5 s. A speed of zero or less falls back
    // to 1 s, which avoids dividing by zero.
    chargeTime = speedAdd > 0 ? 1 / speedAdd : 1;
    // Comes after the resets above, since Press() reads the state, the charging mode and the
    // speed.
    Action(true);  // The press that began it.

    co_await NextFrame();
    player.ShowRangedWeapon(false);
    player.ShowMeleeWeapon(true);
    for (;;) {
        if (curUnit) {
            const Handle<AnimUnit> waited = curUnit;
            co_await PlayedOut(waited);
            if (curUnit != waited) continue;  // The release of a charge began a strike meanwhile.
            // The wind-up has played out with the button still down, so the hold follows.
            if (meleeState == MeleeState::Charge1) {
                curUnit = Strike(AnimKey::MeleeCharge2);
                meleeState = MeleeState::Charge2;
                continue;
            }
            curUnit = {};
            stateEndTime = Time::Now();
        }
        // A held charge does not time out; it stays until the button comes up.
        if (meleeState != MeleeState::Charge2) {
            const double idle = Time::Now() - stateEndTime;
            if (idle >= exitTime) {
                End();
                co_return;
            }
            // Both limits count from the end of the last strike. Past this one the combo is
            // forgotten, and the next press starts at the first blow.
            if (idle >= comboTime) meleeState = MeleeState::None;
        }
        co_await NextFrame();
    }
}

void PlayerAction_Melee::Action(bool buttonDown) {
    if (buttonDown) {
        Press();
    } else {
        Release();
    }
}

void PlayerAction_Melee::Press() {
    // No buffering: a press in the middle of a strike is lost.
    if (curUnit && !curUnit->PlayOver()) return;
    const bool canCharge = TalentCore::Ins().CheckIsTalentAttrActived(E_TalentAttrType::MeleeChargeUp);
    // Only the press that opens the action can charge, because its release settles chargingMode
    // until the next Run().
    if (canCharge && chargingMode == ChargingMode::NotChoice) {
        btnDownTime = Time::Now();
        curUnit = Strike(AnimKey::MeleeCharge1);
        meleeState = MeleeState::Charge1;
        // The wind-up makes no swing sound and costs no stamina; Release() sees to both when the
        // blow goes off.
        return;
    }
    switch (meleeState) {
        case MeleeState::ATK1:
            meleeState = MeleeState::ATK2;
            curUnit = Strike(AnimKey::Melee2);
            break;
        case MeleeState::ATK2:
            meleeState = MeleeState::ATK3;
            curUnit = Strike(AnimKey::Melee3);
            break;
        case MeleeState::ATK3:
            End();  // A fourth press ends the combo.
            return;
        // Covers a fresh or lapsed combo, and also the press after a charged blow.
        default:
            meleeState = MeleeState::ATK1;
            curUnit = Strike(AnimKey::Melee1);
            break;
    }
    PlayerMeleeAudio();
    SpendStamina();
}

void PlayerAction_Melee::Release() {
    const bool canCharge = TalentCore::Ins().CheckIsTalentAttrActived(E_TalentAttrType::MeleeChargeUp);
    if (!canCharge || chargingMode != ChargingMode::NotChoice) return;
    // At a speed of 2, holding for 0.6 s releases the charged blow, while exactly 0.5 s still
    // gives the first blow of the combo.
    if (Time::Now() - btnDownTime > chargeTime) {
        chargingMode = ChargingMode::Charge;
        curUnit = Strike(AnimKey::MeleeCharge3);
        meleeState = MeleeState::Charge3;
    } else {
        chargingMode = ChargingMode::Combo;
        curUnit = Strike(AnimKey::Melee1);
        meleeState = MeleeState::ATK1;
    }
    SpendStamina();
    PlayerMeleeAudio();
}

Handle<AnimUnit> PlayerAction_Melee::Strike(const char* unitName) {
    // Here speedAdd is the whole playback speed, not an addition to 1.
    return owner->AnimModule().Play(unitName, 0, AnimModuleBase::kRestart, speedAdd);
}

void PlayerAction_Melee::PlayerMeleeAudio() const {
    AudioCore::Ins().Play(kSwingAudio, PlayerCore::Ins().GetPlayerAimPos());
}

void PlayerAction_Melee::SpendStamina() const {
    PlayerCore::Ins().PlayerAttr().EnduranceReduce(PlayerAttr::Config().MeleeCost);
}

void PlayerAction_Melee::Break() {
    // A normal end comes through here as well, so the gun is shown again however the action stops.
    PlayerActionBase::Break();
    if (curUnit) curUnit->BreakAllAction();  // Ends the strike's hit window.
    curUnit = {};
    owner->RestoreHands();
}

void PlayerAction_Melee::End() {
    // No fade: the idle pose comes in at once.
    Finish(0);
}

}  // namespace nf
