/*
 * Turns game events into progress on a challenge's task. CreateInstance picks the handler for the
 * row's type, Begin registers its event callbacks, and each callback compares ids with the row's
 * parameters before it calls AddProgress. OnUpdate polls the tally and calls Finish once the aim
 * is met and the current level is the bedroom's. Dispose must undo the registrations made in
 * Begin, naming the same event, object and method.
 */
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "framework/Core.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "level/ChallengeHandlerBase.h"
#include "level/LevelCore.h"
#include "level/LevelIds.h"
#include "level/TheLevel.h"
#include "level/gears/GearBase.h"
#include "level/points/LevelPointKinds.h"
#include "level/props/PropBase.h"

namespace nf {
namespace {

/// Shown once the aim is reached.
constexpr int kAimReachedText = 110031;

/// The character id of the point whose behaviour that is; 0 if it stands at none of the current level's.
int NpcIdOf(const Handle<NPCBase>& npc) {
    // The character is found by searching the points of the current level for the one whose
    // instance it is, so the id can be had only while that level is current.
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    if (!npc || !level) return 0;
    for (const Handle<LevelPoint>& point : level->AllPoints()) {
        const Handle<LevelPointNPC> npcPoint = point.As<LevelPointNPC>();
        // The loaded check comes before the instance is asked for, so points that are not loaded
        // are passed over.
        if (npcPoint && npcPoint->IsLoaded() && npcPoint->Instance<PointBase>() == npc) return npcPoint->npcId;
    }
    return 0;
}

int PropIdOf(const Handle<PropBase>& prop) {
    const Handle<LevelPointProp> point = prop ? prop->Point() : nullptr;
    return point ? point->propId : 0;
}

}  // namespace

Ref<ChallengeHandlerBase> ChallengeHandlerBase::CreateInstance(const ChallengeConfig& row) {
    // The numbers are the task types of the challenge table, so a new kind needs both a class and
    // a case here. An unlisted type gets the base handler, whose Begin registers nothing.
    switch (row.Type) {
        case 1: return New<ChallengeHandler_KillNumEnemy>(row);
        case 2: return New<ChallengeHandler_PickUp>(row);
        case 3: return New<ChallengeHandler_TalkNPC>(row);
        case 4: return New<ChallengeHandler_KillEnemyGetProp>(row);
        case 5: return New<ChallengeHandler_PickUpTalkNPC>(row);
        case 6: return New<ChallengeHandler_InteractGear>(row);
        default: return New<ChallengeHandlerBase>(row);
    }
}

void ChallengeHandlerBase::OnUpdate(float) {
    // IsFinished keeps the claim from being made again on later frames, since the tally stays at
    // or above the aim.
    if (IsFinished || !IsTargetFinish()) return;
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    // Reaching the aim in the challenge's own level is not enough: the reward comes home with the player.
    if (!level || level->LevelId() != LevelOfPoint(Core::Ins().BedRoomRevivePointId())) return;
    Finish();
}

void ChallengeHandlerBase::Finish() {
    LevelCore::Ins().FinishChallenge();
    IsFinished = true;
}

bool ChallengeHandlerBase::IsTargetFinish() const {
    // At least, not exactly: with an aim of 3, a tally of 3 or 4 is done. An aim of 0 is met from
    // the start.
    return progress >= config.AimNum;
}

std::string ChallengeHandlerBase::GetTip() const {
    if (IsTargetFinish()) return Lang::Get(kAimReachedText);
    // The count is set off from the goal here: the texts lose any space that they end with when they are read.
    return Lang::Get(config.Des, config.AimNum) + Format(" {0}/{1}", progress, config.AimNum);
}

void ChallengeHandlerBase::AddProgress() {
    // The count goes up before the event is sent, so a listener that asks for GetTip in answer
    // gets the new number.
    ++progress;
    EventTool::Send(EventKey::OnRefreshGameUITarget);
}

int ChallengeHandlerBase::FirstParameter() const {
    // A row without parameters gives 0 instead of reading past the end of the list.
    return config.Parameter.empty() ? 0 : config.Parameter.front();
}

int ChallengeHandlerBase::SecondParameter() const {
    return config.Parameter.size() < 2 ? 0 : config.Parameter[1];
}

// Kills.

void ChallengeHandler_KillNumEnemy::Begin() {
    EventTool::Reg(EventKey::OnEnemyDead, {this, &ChallengeHandler_KillNumEnemy::OnEnemyDead});
}

void ChallengeHandler_KillNumEnemy::Dispose() {
    // Unregistered before the base class marks the object dead, so no event reaches a handler that
    // has been disposed of.
    EventTool::UnReg(EventKey::OnEnemyDead, {this, &ChallengeHandler_KillNumEnemy::OnEnemyDead});
    ChallengeHandlerBase::Dispose();
}

void ChallengeHandler_KillNumEnemy::OnEnemyDead(Handle<EnemyBase> enemy) {
    if (!enemy) return;
    // The whole parameter list is searched here, whereas the other kinds read only its first or
    // second entry. A kill counts once even if its id is listed twice.
    if (std::ranges::find(config.Parameter, enemy->Config().Id) != config.Parameter.end()) AddProgress();
}

// Pick-ups.

void ChallengeHandler_PickUp::Begin() {
    EventTool::Reg(EventKey::OnPickUpProp, {this, &ChallengeHandler_PickUp::OnPickUpProp});
}

void ChallengeHandler_PickUp::Dispose() {
    EventTool::UnReg(EventKey::OnPickUpProp, {this, &ChallengeHandler_PickUp::OnPickUpProp});
    ChallengeHandlerBase::Dispose();
}

void ChallengeHandler_PickUp::OnPickUpProp(Handle<PropBase> prop) {
    if (PropIdOf(prop) == FirstParameter()) AddProgress();
}

// Talks.

void ChallengeHandler_TalkNPC::Begin() {
    EventTool::Reg(EventKey::OnInteractNPC, {this, &ChallengeHandler_TalkNPC::OnInteractNPC});
}

void ChallengeHandler_TalkNPC::Dispose() {
    EventTool::UnReg(EventKey::OnInteractNPC, {this, &ChallengeHandler_TalkNPC::OnInteractNPC});
    ChallengeHandlerBase::Dispose();
}

void ChallengeHandler_TalkNPC::OnInteractNPC(Handle<NPCBase> npc) {
    if (NpcIdOf(npc) == FirstParameter()) AddProgress();
}

// Marked enemies that give up an item.

void ChallengeHandler_KillEnemyGetProp::Begin() {
    // Both events are needed: the first chooses the enemies that carry the item, and the second
    // counts their deaths. Begin has to run before the level file is loaded, or no enemy is marked
    // and no kill counts.
    EventTool::Reg(EventKey::OnLevelFileLoaded, {this, &ChallengeHandler_KillEnemyGetProp::OnLevelFileLoaded});
    EventTool::Reg(EventKey::OnEnemyDead, {this, &ChallengeHandler_KillEnemyGetProp::OnEnemyDead});
}

void ChallengeHandler_KillEnemyGetProp::Dispose() {
    EventTool::UnReg(EventKey::OnLevelFileLoaded, {this, &ChallengeHandler_KillEnemyGetProp::OnLevelFileLoaded});
    EventTool::UnReg(EventKey::OnEnemyDead, {this, &ChallengeHandler_KillEnemyGetProp::OnEnemyDead});
    ChallengeHandlerBase::Dispose();
}

void ChallengeHandler_KillEnemyGetProp::OnLevelFileLoaded(int levelId) {
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    // LevelOfPoint turns the row's LevelID into the id of a level, so that field holds a point's
    // id. Loads of other levels, such as the bedroom on the way home, mark nothing.
    if (levelId != LevelOfPoint(config.LevelID) || !level) return;
    std::vector<Handle<LevelPointEnemy>> candidates;
    for (const Handle<LevelPointEnemy>& point : level->AllEnemies()) {
        if (point && point->enemyId == FirstParameter()) candidates.push_back(point);
    }
    // Fisher-Yates, from the shared stream so that a seeded run marks the same ones.
    for (int i = static_cast<int>(candidates.size()) - 1; i > 0; --i) {
        std::swap(candidates[static_cast<size_t>(i)],
                  candidates[static_cast<size_t>(Random::Shared().Range(0, i + 1))]);
    }
    // Never more than there are: three candidates and an aim of 5 mark three. A negative aim is
    // raised to 0 before the cast, which would otherwise turn it into a huge count.
    const size_t marked = std::min(candidates.size(), static_cast<size_t>(std::max(config.AimNum, 0)));
    for (size_t i = 0; i < marked; ++i) _dropEnemyPointId.push_back(candidates[i]->PointId());
}

void ChallengeHandler_KillEnemyGetProp::OnEnemyDead(Handle<EnemyBase> enemy) {
    if (!enemy || enemy->MonsterId() != FirstParameter()) return;
    const int pointId = enemy->EnemyPoint().PointId();
    // An enemy of the right kind whose point was not marked gives nothing and does not count.
    if (std::ranges::find(_dropEnemyPointId, pointId) == _dropEnemyPointId.end()) return;
    // Shown only: the item is the challenge's tally, not the bag's.
    UICore::Ins().FlyFontItem(SecondParameter(), 1);
    AddProgress();
}

// An item brought to a character.

void ChallengeHandler_PickUpTalkNPC::Begin() {
    EventTool::Reg(EventKey::OnPickUpProp, {this, &ChallengeHandler_PickUpTalkNPC::OnPickUpProp});
    EventTool::Reg(EventKey::OnInteractNPC, {this, &ChallengeHandler_PickUpTalkNPC::OnInteractNPC});
}

void ChallengeHandler_PickUpTalkNPC::Dispose() {
    EventTool::UnReg(EventKey::OnPickUpProp, {this, &ChallengeHandler_PickUpTalkNPC::OnPickUpProp});
    EventTool::UnReg(EventKey::OnInteractNPC, {this, &ChallengeHandler_PickUpTalkNPC::OnInteractNPC});
    ChallengeHandlerBase::Dispose();
}

void ChallengeHandler_PickUpTalkNPC::OnPickUpProp(Handle<PropBase> prop) {
    // Picking the item up only sets the flag; the tally does not move until the talk.
    if (PropIdOf(prop) == FirstParameter()) pickUped = true;
}

void ChallengeHandler_PickUpTalkNPC::OnInteractNPC(Handle<NPCBase> npc) {
    // The first parameter is the item and the second the character. A talk before the pick-up is
    // not remembered, so the player has to talk again afterwards.
    if (pickUped && NpcIdOf(npc) == SecondParameter()) AddProgress();
}

// Gears.

void ChallengeHandler_InteractGear::Begin() {
    EventTool::Reg(EventKey::OnInteractGear, {this, &ChallengeHandler_InteractGear::OnInteractGear});
}

void ChallengeHandler_InteractGear::Dispose() {
    EventTool::UnReg(EventKey::OnInteractGear, {this, &ChallengeHandler_InteractGear::OnInteractGear});
    ChallengeHandlerBase::Dispose();
}

void ChallengeHandler_InteractGear::OnInteractGear(Handle<GearBase> gear) {
    // Gears are matched by their unit id.
    if (gear && gear->UnitId() == FirstParameter()) AddProgress();
}

}  // namespace nf
