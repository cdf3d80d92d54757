/*
 * Runs three actions that take the hands off the gun: the pill, the weapon wheel and the boat. The
 * pill and the boat hide weapons, and their Break() restores the hands. The pill and the wheel
 * read LastAction() to hand an interrupted action back through TakeUp().
 */
#include "player/actions/PlayerAction_TakePill.h"

#include "framework/EventTool.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"

namespace nf {

void PlayerAction_TakePill::Break() {
    PlayerActionBase::Break();
    Clear();
    owner->RestoreHands();
}

void PlayerAction_TakePill::Clear() const {
    owner->ShowPill(false);
    owner->ShowRangedWeapon(true);
}

Task PlayerAction_TakePill::Run(PlayerActionArgs) {
    PlayerAnimModule& anim = owner->AnimModule();
    // The group and its unit share one name; the switch must come first, because Play() searches
    // the current group only.
    anim.SwitchGroup(AnimKey::TakePill);
    owner->ShowRangedWeapon(false);
    // The two bonuses add up rather than multiply: 0.2 and 0.1 give a speed of 1.3.
    const float speed = 1 + EntryGetter::GetEquipRecoverSpeed() + EntryGetter::GetTalentRecoverSpeed();
    const Handle<AnimUnit> unit = anim.Play(AnimKey::TakePill, 0, AnimModuleBase::kRestart, speed);
    co_await NextFrame();

    owner->ShowPill(true);
    co_await Seconds(kSwallowSeconds);

    PlayerCore::Ins().PlayerAttr().TakePill();
    EventTool::Send(EventKey::OnPlayerTakePill);
    co_await PlayedOut(unit);

    co_await NextFrame();
    Clear();
    End();
}

void PlayerAction_TakePill::End() {
    const PlayerAction broken = LastAction();
    Finish(0);
    // A reload that the pill broke into starts again; aiming, as the pill lowered the gun, does not.
    if (broken == PlayerAction::Reload) owner->TakeUp(broken);
}

Task PlayerAction_WeaponWheel::Run(PlayerActionArgs) {
    // The wheel holds the game: closed with the same gun in hand, it gives the hands back what they were doing.
    const PlayerAction broken = LastAction();
    const Handle<PlayerWeaponBase> held = owner->CurWeapon();
    const GameUI* display = GameUI::Get().Get();
    GameUIWeaponWheel* wheel = display ? display->weaponWheel.Get() : nullptr;
    if (wheel) {
        wheel->Show();
        const Handle<GameUIWeaponWheel> shown = *wheel;
        // A wheel that has been destroyed counts as closed, so the wait cannot hang on it.
        co_await Until([shown] {
            const GameUIWeaponWheel* open = shown.Get();
            return !open || !open->GetObject().IsActiveInHierarchy();
        });
    }
    co_await NextFrame();
    End();
    // Empty hands or another gun resume nothing.
    if (held && owner->CurWeapon() == held) owner->TakeUp(broken);
}

void PlayerAction_DriveBoat::Break() {
    PlayerActionBase::Break();
    owner->RestoreHands();
}

Task PlayerAction_DriveBoat::Run(PlayerActionArgs) {
    owner->ShowRangedWeapon(false);
    owner->ShowMeleeWeapon(false);
    // This wait makes the function a coroutine. End() is not called here, and the weapons stay
    // hidden until Break().
    co_await NextFrame();
}

}  // namespace nf
