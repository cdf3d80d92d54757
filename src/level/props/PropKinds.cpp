/*
 * Gives the bottle and a challenge's token their own pick-up rules. The bottle is checked against
 * what is carried, then takes PropBase's path, where a granted pick-up ends in OnPick(); the token
 * bypasses that path and the bag.
 */
#include "level/props/PropKinds.h"

#include "config/WeaponRecords.h"
#include "framework/EventTool.h"
#include "framework/ui/UICore.h"
#include "level/points/LevelPointKinds.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {

InteractResult JiuPingProp::Interact() {
    const WeaponCore::Weapon bottle = WeaponCore::Ins().GetWeaponData(kBottleWeapon);
    // An owned bottle with an empty magazine and no ammunition in the bag matches neither branch
    // and goes straight to the pick-up.
    if (bottle->Level() <= 0) {
        EventTool::Send(EventKey::OnPickUpProp, Handle<PropBase>(this));
        // Through the server, so that the bottle is still owned after the next login.
        WeaponCore::Ins().GetWeapon(kBottleWeapon, true);
    } else if (bottle->magazine > 0 || BagCore::Ins().GetAmmoCount(bottle->config.BulletID) > 0) {
        // Only one bottle can be carried.
        return InteractResult::InteractTips;
    }
    PropBase::Interact();
    return InteractResult::Success;
}

void JiuPingProp::OnPick() {
    WeaponData& bottle = *WeaponCore::Ins().GetWeaponData(kBottleWeapon);
    // OnPick() runs again when a detail window closes, so the bag is charged only for what this
    // call loaded.
    if (const int loaded = bottle.ReloadMagazine(); loaded > 0) BagCore::Ins().ReduceAmmo(bottle, loaded);
}

InteractResult ChallengeProp::Interact() {
    const Handle<LevelPointProp> point = Point();
    UICore::Ins().FlyFontItem(point->propId, point->propNum);
    EventTool::Send(EventKey::OnPickUpProp, Handle<PropBase>(this));
    point->SelfMessage(PointAction::Hide);
    return InteractResult::Success;
}

}  // namespace nf
