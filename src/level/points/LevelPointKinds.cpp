/*
 * Tells the four kinds of point apart: gears, props, NPCs and enemies each build the template path
 * of their behaviour from their own id, name or type, and an unset one gives an empty path, so no
 * behaviour. Props and enemies also step into loading. A prop already taken is destroyed instead
 * of loaded, while an enemy is reset after its first load and resists unloading while it is
 * engaged.
 */
#include "level/points/LevelPointKinds.h"
#include "engine/scene/Transform.h"

#include "config/Tables.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "framework/CfgCore.h"
#include "framework/ConfigCheck.h"
#include "framework/LayerTools.h"
#include "level/LevelCore.h"
#include "level/points/LevelEnemy.h"

namespace nf {

void LevelPointGear::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Optional("gearType", gearType);
}

std::string LevelPointGear::InstancePath() const {
    if (gearType == GearType::None) return {};
    // The enumerator's name is part of the path, so renaming a gear type means renaming its
    // template too.
    return fmt::format("Prefab/GearProp/Gear/{}", NameOf(gearType));
}

void LevelPointProp::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Optional("propId", propId);
    fields.Optional("propNum", propNum);
    fields.Optional("propType", propType);
    fields.Optional("propGetOdds", propGetOdds);
}

void LevelPointProp::LoadInstance() {
    // Either the item's id or this point's own id may be recorded as taken. Returning before the
    // base call keeps the behaviour from being created at all.
    if (propId > 0 && (LevelCore::Ins().IsOnceTaken(propId) || LevelCore::Ins().IsOnceTaken(PointId()))) {
        SetStatus(PointStatus::Destroy);
        return;
    }
    LevelPoint::LoadInstance();
}

std::string LevelPointProp::InstancePath() const {
    if (propId <= 0) return {};
    // A piece of armour lies in a level as the look of its icon, as an item as the look of its row.
    if (IsArmorId(propId))
        return fmt::format("Prefab/GearProp/Prop/{}", CfgCore::Configs().TbArmorConfig.Get(propId).Icon);
    return fmt::format("Prefab/GearProp/Prop/{}", CfgCore::Configs().TbItemConfig.Get(propId).Template);
}

bool LevelPointProp::CanTip() const {
    // Unloaded with its part of the level, an item that has not been taken still lies there to be hinted.
    if (!IsLoaded()) return LevelPoint::CanTip();
    // Once loaded, what counts is whether the object is active in the scene, not whether the
    // status is still the initial one.
    const Handle<PointBase> behaviour = Instance();
    return behaviour && behaviour->GetObject().IsActiveInHierarchy();
}

void LevelPointNPC::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Optional("npcName", npcName);
    fields.Optional("npcId", npcId);
}

std::string LevelPointNPC::InstancePath() const {
    if (npcName.empty()) return {};
    return "Prefab/NPC/" + npcName;
}

bool LevelPointNPC::Obeys(PointAction action) const {
    // Destroy and the other actions leave an NPC's status alone.
    return action == PointAction::Hide || action == PointAction::Show;
}

void PatrolPoint::Describe(Fields& fields) {
    fields.Required("lPos", lPos);
    fields.Optional("stayTime", stayTime);
}

void PatrolGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("isLoop", isLoop);
    fields.Optional("points", points);
}

void LevelPointEnemy::Describe(Fields& fields) {
    LevelPoint::Describe(fields);
    fields.Optional("enemyId", enemyId);
    fields.Optional("enemyLevel", enemyLevel);
    fields.Optional("patrolGroup", patrolGroup);
    fields.Optional("playRelax", playRelax);
    fields.Optional("relaxCDRange", relaxCDRange);
    fields.Optional("useSpecialAnim", useSpecialAnim);
    fields.Optional("specialIdleName", specialIdleName);
    fields.Optional("specialIdleAlertName", specialIdleAlertName);
    fields.Optional("boss1Stage", boss1Stage);
    fields.Optional("lockHp1", lockHp1);
}

void LevelPointEnemy::Validate() {
    LevelPoint::Validate();
    // Looked up for the check alone; an enemyId of 0 is a point without an enemy and passes.
    if (enemyId > 0) ConfigCheck::Rows().TbEnemyConfig.Get(enemyId);
}

std::string LevelPointEnemy::InstancePath() const {
    if (enemyId <= 0) return {};
    return fmt::format("Prefab/Enemy/{}", NameOf(CfgCore::Configs().TbEnemyConfig.Get(enemyId).Template));
}

Handle<LevelEnemy> LevelPointEnemy::EnemyIns() const {
    return Instance<LevelEnemy>();
}

void LevelPointEnemy::AfterLoadInstance() {
    // Loading the area again does not reset the enemy. If no enemy came of this load, borned stays
    // false and the next load tries again.
    if (borned) return;
    if (const Handle<LevelEnemy> enemy = EnemyIns()) {
        enemy->ResetEnemy();
        borned = true;
    }
}

void LevelPointEnemy::UnloadInstance(bool force) {
    const Handle<LevelEnemy> enemy = EnemyIns();
    // Only an idle enemy with no alert goes quietly: idle at alert 0.2 stays loaded, and so does a
    // dead one, unless force is set.
    if (!force && enemy && (enemy->EnemyStateEnum() != EnemyState::Idle || enemy->CurAlert() > 0)) return;
    LevelPoint::UnloadInstance(force);
}

void LevelPointEnemy::ResetEnemy() {
    if (CurStatus() == PointStatus::Destroy) return;
    if (const Handle<LevelEnemy> enemy = EnemyIns()) enemy->ResetEnemy();
}

void LevelPointEnemy::OnTriggerEnter(Collider& other) {
    const Handle<LevelEnemy> enemy = EnemyIns();
    // Touching the trigger brings out a hidden boss. Its behaviour must be loaded even while the
    // status is Hide, and once the status is no longer Hide further touches do nothing.
    if (!enemy || !enemy->IsBoss() || CurStatus() != PointStatus::Hide) return;
    if (other.GetObject().Layer() != LayerTools::PlayerLayer || enemy->EnemyStateEnum() == EnemyState::Dead) return;
    SelfMessage(PointAction::Show);
}

bool LevelPointEnemy::CanCull() const {
    // Near the player it is never culled, and the level's lists of fighters and the alert, which a crowd makes long,
    // need not be searched. One that has noticed the player keeps going, however far away.
    return LevelPoint::CanCull() && !LevelCore::Ins().IsEnemyInFightOrAlert(EnemyIns());
}

void LevelPointEnemy::RecoverStatus() {
    LevelPoint::RecoverStatus();
    // Needs a loaded behaviour. Coming after the base call, this has the last word on placement:
    // however far the enemy had wandered, it returns to where its point stood at the level's first
    // load.
    Transform& placement = Instance()->GetTransform();
    placement.SetPosition(lastUnloadPos);
    placement.SetRotation({});
}

}  // namespace nf
