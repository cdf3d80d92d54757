/*
 * Runs an enemy's death as a task: it enters the dead state, ends buffs and sounds, tells the rest
 * of the game, clears the combat values and asks the server for drops. The drop order is a plain
 * copy of what the request needs, so neither sending it nor handling the reply depends on the
 * enemy staying as it was. Rewards appear only when a successful reply arrives.
 */
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/states/EnemyStateBase.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/audio/AudioCore.h"
#include "level/LevelCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "proto/Login.pb.h"
#include "protocol/Cmd.h"
#include "services/BagCore.h"
#include "services/TrackCore.h"

namespace nf {

namespace {

/// The tracking points of the bosses' deaths.
constexpr std::pair<int, int> kBossDeathTracking[] = {{30010, 58}, {30011, 59}, {30020, 60}, {30021, 61}};

}  // namespace

Task EnemyBase::OnDead(SpecialDamage special) {
    // The cause goes in before the change of state, so that the dead state can tell from its start
    // how the enemy died.
    DeadState->cause = special;
    ChangeState(*DeadState);
    // Whatever burns, freezes or paralyses it ends with it, whichever state it died in.
    BuffModule->ClearAllBuff();
    Send(PointMotion::MonsterDead);
    EventTool::Send(EventKey::OnEnemyDead, Handle<EnemyBase>(this));
    for (const auto& [enemyId, point] : kBossDeathTracking) {
        if (monsterId == enemyId) TrackCore::Ins().Tracking(point);
    }
    AudioCore::Ins().StopGroup(audioGroup);
    PlayDeadAudio();
    DeadClear();
    ShowTargets(false);
    // A point with any other boss1Stage keeps its status, so this death alone does not mark it
    // destroyed.
    if (enemyPoint && enemyPoint->boss1Stage == 0) enemyPoint->SetStatus(PointStatus::Destroy);
    // Suicides and bosses request no drop here. Both assassination kinds count as one for the
    // request.
    if (special != SpecialDamage::Suicide && Type() != EnemyType::Boss) {
        HandleDrop(special == SpecialDamage::Ass || special == SpecialDamage::AssDead);
    }
    co_await Child(RongJie(special, 1.5f, 1.1f), deathTag);
    co_await NextFrame();
}

Task EnemyBase::RongJie(SpecialDamage, float, float) {
    co_await NextFrame();
}

// IsWeakDead and DeadWeaponID are left alone, because OnDead asks for the drop after this has run.
void EnemyBase::DeadClear() {
    CurHp = 0;
    curAlert = 0;
    CurStiff = 0;
    CurFatigue = 0;
    // Keeps a gain from before the death from holding off the alert decay afterwards.
    lastAlertGain = kLongAgo;
    ClearAlertFightState();
}

std::optional<EnemyBase::DropOrder> EnemyBase::TakeDropOrder(bool assassin) const {
    // An enemy without a point, or whose point needs no saving, yields no order, and HandleDrop
    // then sends nothing.
    if (!enemyPoint || !enemyPoint->NeedSave()) return std::nullopt;
    return DropOrder{.enemyId = monsterId,
                     .pointId = enemyPoint->PointId(),
                     .enemyLevel = CurLevel,
                     .assassinated = assassin     ? 1
                                     : IsWeakDead ? 2
                                                  : 0,
                     .weaponId = DeadWeaponID,
                     .position = GetTransform().Position()};
}

void EnemyBase::HandleDrop(bool assassin) {
    if (const std::optional<DropOrder> order = TakeDropOrder(assassin)) order->Send();
}

void EnemyBase::DropOrder::Send() const {
    protos::LevelDropReq request;
    request.set_enemyid(enemyId);
    request.set_levelpointid(pointId);
    request.set_x(position.x);
    request.set_y(position.y);
    request.set_z(position.z);
    request.set_enemylv(enemyLevel);
    request.set_assassinated(assassinated);
    request.set_weaponid(weaponId);
    *request.mutable_level() = LevelCore::Ins().levelSaveCache.GetLevelItemReq();
    BagCore::Ins().GetAmmoReq(request);
    // The enemy may serve another point by the time the reply comes, so the reply is handled with what was asked.
    HttpMgr::Post(Cmd::LevelDrop, request,
                  Action<const protos::LevelDropResp&>::Unowned([at = position](const protos::LevelDropResp& reply) {
                      // A refused request gives neither experience nor drops, and is not tried
                      // again here.
                      if (reply.errcode() != protos::ErrCode::Success) return;
                      LevelCore::Ins().HandleExp(reply);
                      for (const protos::DropItem& drop : reply.drops()) LevelCore::Ins().GenDrop(drop, at);
                  }));
    PlayerCore::Ins().SyncDeadAndTimer();
}

}  // namespace nf
