/*
 * Runs one enemy from setup to destruction. Init builds the modules, states and private skills
 * once, and ResetEnemy then returns the enemy to a fresh life at its point, both when it is
 * produced and when it is recycled. Each update runs the modules, tries to enter the fight, and
 * only then updates the current state. ChangeState is where states are swapped and the shared idle
 * count is kept right. Pausing has two independent sources, counted holds and culling, and the
 * enemy runs only when neither holds it.
 */
#include "enemies/EnemyBase.h"

#include "config/ProgressRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyPart.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "enemies/modules/EnemyEarModule.h"
#include "enemies/modules/EnemyEyeModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "enemies/modules/EnemySkillModule.h"
#include "enemies/skills/EnemySkillBase.h"
#include "enemies/states/EnemyStateFight.h"
#include "enemies/states/EnemyStateIdle.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/LoadingUI.h"
#include "level/LevelCore.h"
#include "level/gears/GearBase.h"
#include "level/points/LevelPointKinds.h"
#include "player/AimAssistTarget.h"
#include "player/anim/CustomAnimationComponent.h"

namespace nf {

namespace {

// Only grows, so no two enemies share a death tag and stopping one enemy's death tasks leaves the
// others running.
int nextEnemyNumber = 0;

/// How often a fighting enemy looks for a door in its way, and how far ahead, in metres.
constexpr int64_t kDoorTestFrames = 10;
constexpr float kDoorReach = 1;

}  // namespace

// Called from several entry points, because whichever comes first needs the modules to exist. A
// set `config` marks the work as begun, so later calls return at once.
void EnemyBase::Init() {
    if (config) return;
    animationComponent = GetObject().GetComponentInChildren<CustomAnimationComponent>(Inactive::Include);
    config = &CfgCore::Configs().TbEnemyConfig.Get(monsterId);
    deathTag = fmt::format("EnemyDeath{}", ++nextEnemyNumber);

    moduleList.clear();
    AddModules();
    for (IEnemyModule* module : moduleList) {
        // The owner is set first so that OnInit can already use it.
        module->Owner = this;
        module->OnInit();
    }

    IdleState = GetObject().GetComponentInChildren<EnemyStateIdle>(Inactive::Include);
    FightState = GetObject().GetComponentInChildren<EnemyStateFight>(Inactive::Include);
    DeadState = GetObject().GetComponentInChildren<EnemyStateDead>(Inactive::Include);
    if (!IdleState || !FightState || !DeadState) Fail("{} needs an idle, a fight and a dead state", Label());
    for (EnemyStateBase* state :
         {static_cast<EnemyStateBase*>(IdleState.Get()), static_cast<EnemyStateBase*>(FightState.Get()),
          static_cast<EnemyStateBase*>(DeadState.Get())}) {
        state->Init(*this);
        state->SetEnabled(false);
    }

    // Private copies: two enemies of a kind never share the state of a skill.
    skills.clear();
    for (const auto& [group, assets] : skillGroup) {
        Skills& copies = skills[group];
        for (const auto& asset : assets) {
            Ref<EnemySkillBase> copy = CloneRecord(*asset->skill);
            copy->OnInit(*this);
            copies.push_back(std::move(copy));
        }
    }

    // The parts lie deep in the body, so the template leaves them to find their enemy here.
    for (const auto& part : enemyParts) {
        // A part that already has an owner keeps it.
        if (part && !part->Owner) part->Owner = this;
    }
    // Kept so that a reset, or ResetMonsterRotate, can undo a skill's change of turning speed.
    originRotateSpeed = rotateSpeed;
    standHeight = MoveModule->Mover().Height();
    assistTarget = GetObject().GetComponentInChildren<AimAssistTarget>(Inactive::Include);
}

// An override may leave out the ear or skill module, whose uses here are checked for null. The
// move and animation modules must exist, since Init and ResetEnemy use them unchecked.
void EnemyBase::AddModules() {
    EyeModule = New<EnemyEyeModule>();
    EarModule = New<EnemyEarModule>();
    SkillModule = New<EnemySkillModule>();
    BuffModule = New<EnemyBuffModule>();
    AnimModule = New<EnemyAnimModule>();
    MoveModule = New<EnemyMoveModule>();
    RegisterModules();
}

void EnemyBase::RegisterModules() {
    moduleList.clear();
    for (IEnemyModule* module :
         std::initializer_list<IEnemyModule*>{EyeModule.Get(), EarModule.Get(), SkillModule.Get(), BuffModule.Get(),
                                              AnimModule.Get(), MoveModule.Get()}) {
        if (module) moduleList.push_back(module);
    }
}

const EnemyConfig& EnemyBase::Config() const {
    if (!config) Fail("{} is not set up yet", Label());
    return *config;
}

EnemyType EnemyBase::Type() const {
    return static_cast<EnemyType>(Config().Type);
}

// The result is used as a 1-based index by AtDifficulty: difficulty 0 is raised to 1 and reads
// entry 0. A challenge's star is not raised, so it must itself lie between 1 and the length of the
// row's lists, or `at` throws.
int EnemyBase::Difficulty() {
    if (const auto handler = LevelCore::Ins().ChallengeHandler(); handler && LevelCore::Ins().IsInChallenge()) {
        return handler->config.Star;
    }
    // 0 until a game has been entered.
    return std::max(Core::Ins().GameDifficulty(), 1);
}

void EnemyBase::OnProduced(LevelPoint& point) {
    Init();
    LevelEnemy::OnProduced(point);
    // Set before ResetEnemy, which takes the home position, the level and the initial status from
    // the point.
    enemyPoint = dynamic_cast<LevelPointEnemy*>(&point);
    if (!enemyPoint) Fail("{} is spawned by {}, which is no enemy point", Label(), point.Label());
    audioGroup = point.GetObject().Name();
    ResetEnemy();
}

void EnemyBase::OnRecycle() {
    LevelEnemy::OnRecycle();
    ResetEnemy();
}

void EnemyBase::OnReceiveMessage(const MsgReceiveAction& action, const MsgUnit_Send& message,
                                 Handle<LevelPoint> sender) {
    LevelEnemy::OnReceiveMessage(action, message, sender);
    // `stateEnum` is Idle from construction, before any state has been entered, so `currentState`
    // is checked as well.
    if (action.action == PointAction::Show && stateEnum == EnemyState::Idle && currentState) IdleState->SetIdle();
}

// Puts everything back for a new life. The order matters: values come before the modules' reset,
// and the death task is stopped before the idle state is entered, so that a corpse's task cannot
// go on working on the revived enemy. Without a point it keeps its place.
void EnemyBase::ResetEnemy() {
    Init();
    ResetEnemyStatus();
    if (enemyPoint) {
        const Transform& home = enemyPoint->GetTransform();
        MoveModule->MoveToImmediate(home.Position());
        GetTransform().SetRotation(home.Rotation());
    }
    ResetMonsterValue();
    for (IEnemyModule* module : moduleList) module->Reset();
    // The death task, and the dissolve that it waits on.
    Scheduler::StopTag(deathTag);
    SwitchGroup(kDefaultGroup);
    ChangeState(*IdleState);
    IdleState->ResetSpecialIdle();
    IdleState->SetIdle();
    RestoreBrokenParts();
    ShowTargets(true);
}

// Sends the point its initial status again. A destroyed point is left alone, so a reset does not
// bring it back.
void EnemyBase::ResetEnemyStatus() {
    if (!enemyPoint || enemyPoint->CurStatus() == PointStatus::Destroy) return;
    if (enemyPoint->InitStatus() == PointStatus::Show) enemyPoint->SelfMessage(PointAction::Show);
    if (enemyPoint->InitStatus() == PointStatus::Hide) enemyPoint->SelfMessage(PointAction::Hide);
}

void EnemyBase::ResetMonsterValue() {
    const EnemyConfig& row = Config();
    const int pointLevel = enemyPoint ? enemyPoint->enemyLevel : 0;
    // A point level of 0 means the row's default: 0 with a default of 12 gives 12, while a point
    // level of 600 is cut to 500.
    CurLevel = std::clamp(pointLevel != 0 ? pointLevel : row.DefaultLevel, 1, 500);
    attrConfig = &CfgCore::Configs().TbEnemyAttributeConfig.Get(CurLevel);
    FatigueMax = AtDifficulty(row.Tir);
    // The maximum is the row's entry for the difficulty times the level's factor for the type: 2
    // times 300 gives 600.
    const float hp = AtDifficulty(row.MonsterHP);
    switch (Type()) {
        case EnemyType::Normal: CurHpMax = hp * static_cast<float>(attrConfig->HPOr); break;
        case EnemyType::Elite: CurHpMax = hp * static_cast<float>(attrConfig->HPElite); break;
        case EnemyType::Boss: CurHpMax = hp * static_cast<float>(attrConfig->HPBoss); break;
        default: break;  // keeps the previous maximum
    }
    CurHp = CurHpMax;
    curAlert = 0;
    CurStiff = 0;
    CurFatigue = 0;
    rotateSpeed = originRotateSpeed;
    // Minus infinity makes the time since each of these infinite, so no cooldown from the previous
    // life carries over.
    lastAlertGain = lastStagger = lastKnockDown = kLongAgo;
    ClearAlertFightState();
    if (hpBarDetectCollider) hpBarDetectCollider->GetObject().SetActive(true);
}

void EnemyBase::ClearAlertFightState() {
    LevelCore::Ins().OnEnemyExitAlert(Handle<LevelEnemy>(this));
    LevelCore::Ins().OnEnemyExitFight(Handle<EnemyBase>(this));
    EventTool::Send(EventKey::OnHideAssPointUI, Handle<EnemyBase>(this));
}

void EnemyBase::ShowTargets(bool show) {
    if (hpBarDetectCollider) hpBarDetectCollider->GetObject().SetActive(show);
    if (assistTarget) assistTarget->GetObject().SetActive(show);
}

void EnemyBase::OnPointUpdate(float dt) {
    LevelEnemy::OnPointUpdate(dt);
    // A dead enemy gets no updates here, neither modules nor state; its death goes on in its own
    // task.
    if (!GetObject().IsActiveInHierarchy() || !currentState || IsDead() || LoadingUI::IsOpen()) return;
    for (IEnemyModule* module : moduleList) module->OnUpdate(dt);
    // Comes before the state's update, so an enemy that notices the player now already updates as
    // a fighter in this frame.
    TryEnterFight(EnterFightWay::FindValueMax);
    if (currentState) currentState->OnStateUpdate();
    UpdateAssPoint();
    OpenDoorAhead();
}

// The test falls on frames whose number divides by 10, about six times a second at 60 frames a
// second. The ray starts at the body's centre and reaches one metre forward.
void EnemyBase::OpenDoorAhead() {
    // A fighting enemy pushes open the doors it walks up to; an idle one keeps to the rooms it was left in.
    if (!IsFighting() || Time::FrameCount() % kDoorTestFrames != 0) return;
    const auto hit = Physics::Raycast({CenterPoint(), GetTransform().Forward()}, kDoorReach, LayerTools::DoorMask);
    if (!hit) return;
    const Handle<GearBase> gear = hit->GetObject().GetComponentInParent<GearBase>();
    if (gear && gear->IsDoor()) gear->InteractEnemy(*this);
}

EnemyBase::~EnemyBase() {
    // Balances the constructor's increment. An enemy that left Idle was already taken off the
    // count by ChangeState.
    if (stateEnum == EnemyState::Idle) --idleCount;
}

// The old state exits while `stateEnum` still names it, and the new one is entered once both
// fields name it. Entering the current state again is allowed and runs its exit and entry.
void EnemyBase::ChangeState(EnemyStateBase& state) {
    if (currentState) currentState->ExitState();
    currentState = state;
    // Takes off the old state and adds the new one: Idle to Fight changes the count by -1, Idle to
    // Idle by -1 and +1, which leaves it as it was.
    idleCount -= stateEnum == EnemyState::Idle;
    stateEnum = state.StateEnum();
    idleCount += stateEnum == EnemyState::Idle;
    state.EnterState();
    OnChangeState();
}

EnemySpecialStatus EnemyBase::SpecialStatus() const {
    return currentState ? currentState->SpecialStatus() : EnemySpecialStatus::None;
}

void EnemyBase::PauseMonster() {
    ++pauseCount;
    for (IEnemyModule* module : moduleList) module->OnPause();
    if (currentState) currentState->Pause();
}

// After two pauses the first resume only lowers the count from 2 to 1, and the second lowers it to
// 0 and wakes the modules. A resume without a pause, as when the enemy is first enabled, leaves
// the count at 0 and still wakes them. While culled, the count drops but nothing wakes until
// CullResumeEnemy.
void EnemyBase::ResumeMonster() {
    const int before = pauseCount;
    pauseCount = std::max(pauseCount - 1, 0);
    if (before <= 1 && !cullPause) {
        for (IEnemyModule* module : moduleList) module->OnResume();
        if (currentState) currentState->Resume();
    }
}

// A flag rather than a count, so repeated calls have no further effect. It stays apart from
// `pauseCount`, so that coming back into view cannot end a pause that someone else holds.
void EnemyBase::CullPauseEnemy() {
    if (cullPause) return;
    cullPause = true;
    for (IEnemyModule* module : moduleList) module->OnPause();
    if (currentState) currentState->Pause();
    BodyRenderActive(false);
}

void EnemyBase::CullResumeEnemy() {
    if (!cullPause) return;
    cullPause = false;
    BodyRenderActive(true);
    // The body is shown again even if a counted hold keeps the enemy still.
    if (pauseCount == 0) {
        for (IEnemyModule* module : moduleList) module->OnResume();
        if (currentState) currentState->Resume();
    }
}

void EnemyBase::BodyRenderActive(bool show) {
    for (const auto& renderer : bodyRender) {
        if (renderer) renderer->SetEnabled(show);
    }
}

void EnemyBase::OnEnabled() {
    Init();
    for (IEnemyModule* module : moduleList) module->Enabled = true;
    ResumeMonster();
}

void EnemyBase::OnDisabled() {
    for (IEnemyModule* module : moduleList) module->Enabled = false;
    PauseMonster();
}

void EnemyBase::OnDestroyed() {
    // The state leaves first, while the modules and skills it may use still exist.
    if (currentState) currentState->ExitState();
    for (IEnemyModule* module : moduleList) module->Dispose();
    skills.clear();
    moduleList.clear();
    currentState = nullptr;
    Scheduler::StopTag(deathTag);
    DeadClear();
}

// Switches animations and skills together. MonsterSkills throws if `skillGroup` has no entry of
// that name.
void EnemyBase::SwitchGroup(const std::string& group) {
    AnimModule->SwitchGroup(group);
    skillGroupName = group;
}

// The argument is the state the collider gets: true switches it on, false switches it off.
void EnemyBase::DisableMonsterCollider(bool enable) {
    if (const auto capsule = GetComponent<Collider>()) capsule->SetEnabled(enable);
}

void EnemyBase::OnHearSomething(const Noise& noise) {
    if (EarModule) EarModule->OnHearSomething(noise);
}

Handle<Animator> EnemyBase::GetAnimator() const {
    return animationComponent;
}

void EnemyBase::BanMove(bool ban) {
    MoveModule->BanMove(ban);
}

// Null both for a kind without a skill module and whenever the module has no skill under way.
Handle<IAnimEventSkill> EnemyBase::ReleasedSkill() const {
    if (!SkillModule) return nullptr;
    return SkillModule->CurReleaseSkill();
}

void EnemyBase::TurnTowardsPlayer() {
    MoveModule->SetRotateDir(EyeModule->GetPlayerDirOnPlane());
}

bool EnemyBase::CanShowHpBar() const {
    return !(enemyPoint && enemyPoint->useSpecialAnim);
}

// Asks the fight state itself, not the current state, so the answer does not depend on which state
// is active.
bool EnemyBase::ShouldGetUnNormalAtk() const {
    const EnemySpecialStatus status = FightState ? FightState->SpecialStatus() : EnemySpecialStatus::None;
    return status == EnemySpecialStatus::Rip || status == EnemySpecialStatus::RipRecover;
}

Task EnemyBase::BossBorn() {
    if (FightState) FightState->SetSpecialStatus(EnemySpecialStatus::None);
    co_return;
}

// Multiplies the row's attack for the difficulty, the level's factor for the type and the skill's
// own factor: 1.5 × 200 × 2 gives 600. It needs `attrConfig`, which ResetMonsterValue sets. A type
// outside the three gives 0.
float EnemyBase::GetAttValue(float skillAtkMulti) const {
    float base = 0;
    switch (Type()) {
        case EnemyType::Normal: base = static_cast<float>(attrConfig->AttOr); break;
        case EnemyType::Elite: base = static_cast<float>(attrConfig->AttElite); break;
        case EnemyType::Boss: base = static_cast<float>(attrConfig->AttBoss); break;
        default: break;
    }
    return AtDifficulty(Config().MonsterAtt) * base * skillAtkMulti;
}

}  // namespace nf
