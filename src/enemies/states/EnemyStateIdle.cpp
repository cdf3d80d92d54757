/*
 * Drives an enemy that is not fighting, through one coroutine for each kind of behaviour.
 * SetIdle() chooses between standing and the patrol route, and the walk home ends by calling it
 * again. A noise interrupts whatever runs, and afterwards leads back to the patrol or the walk
 * home. Walks report their end through the shared flag `arrived`, and an assassination waits for
 * `assOver`, which HandleAssassinOver() sets from outside.
 */
#include "enemies/states/EnemyStateIdle.h"

#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyAnimModule.h"
#include "enemies/modules/EnemyMoveModule.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/Navigation.h"
#include "framework/CfgCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"

namespace nf {

namespace {

/// Metres from its point at which the walk home is over.
constexpr float kHomeRadius = 0.8f;
/// Game seconds between two plans of the walk home.
constexpr float kReplanSeconds = 0.7f;

}  // namespace

const char* EnemyStateIdle::DefaultStateAnim() const {
    return "Idle";
}

// A boss keeps its battle pose even if its point names a special one. Otherwise the view may refer
// to the point's own string, so whoever keeps the name across frames must copy it.
std::string_view EnemyStateIdle::GetIdleName() const {
    if (owner->Type() == EnemyType::Boss) return "BattleIdle";
    const LevelPointEnemy& point = owner->EnemyPoint();
    return point.useSpecialAnim ? std::string_view(point.specialIdleName) : "Idle";
}

// With a special pose the relax animation is that same pose, so the enemy does not fall out of it.
std::string_view EnemyStateIdle::GetRelaxSetting() const {
    const LevelPointEnemy& point = owner->EnemyPoint();
    return point.useSpecialAnim ? std::string_view(point.specialIdleName) : "Relax";
}

void EnemyStateIdle::SetIdle() {
    if (owner->EnemyPoint().CurStatus() != PointStatus::Show) return;
    if (owner->EnemyPoint().GetPatrol()) {
        Patrol();
    } else {
        Idle();
    }
}

void EnemyStateIdle::Idle() {
    // Start() would replace the paused routine with a fresh one and lose its progress, so it is
    // left to resume.
    if (IsPaused(kIdle)) return;
    Start(kIdle, Stand());
}

void EnemyStateIdle::Patrol() {
    if (IsPaused(kPatrol)) return;
    // The walk belongs to the routine about to be replaced. The new one begins again at the first
    // stop of the route.
    if (IsRunning(kPatrol)) owner->MoveModule->StopMove();
    Start(kPatrol, WalkRoute());
}

void EnemyStateIdle::BackToLevelUnitPos() {
    if (IsPaused(kWalkBack)) return;
    if (IsRunning(kWalkBack)) owner->MoveModule->StopMove();
    Start(kWalkBack, WalkBack());
}

void EnemyStateIdle::NoiseSeek(const Noise& noise) {
    if (IsPaused(kNoise)) return;
    // Comes after the pause test, so that a paused search for a noise is not broken off by a
    // second noise.
    BreakSpecialStatus();
    Start(kNoise, Seek(noise));
}

void EnemyStateIdle::HandleAssassin(double damage, bool isDead) {
    // Must be reset before the routine starts: a value left over from an earlier assassination
    // would end the wait at once.
    assOver = false;
    Start(kAssassin, BeAssassinated(damage, isDead));
}

// Undoes the UseSpecialAnim(false) with which Seek() ends the special pose.
void EnemyStateIdle::ResetSpecialIdle() const {
    LevelPointEnemy& point = owner->EnemyPoint();
    if (point.HaveSpecialAnim()) point.UseSpecialAnim(true);
}

bool EnemyStateIdle::WalkTo(Vector3 target) {
    // Cleared before the walk is ordered, so that an arrival reported from within MoveNav() is not
    // lost.
    arrived = false;
    return owner->MoveModule->MoveNav(target, EnemyMoveStyle::Walk, Action<>(this, [this] { arrived = true; }));
}

// Plays the idle animation until a random time from relaxCDRange has passed, then one relax
// animation, and draws a new time. If 5 s are drawn, the relax starts in the first frame that
// brings the timer above 5. The names are copied because they are used across many frames.
Task EnemyStateIdle::Stand() {
    std::string idleName(GetIdleName());
    std::string relaxName(GetRelaxSetting());
    const Vector2 range = owner->EnemyPoint().relaxCDRange;
    float timer = 0;
    float interval = Random::Shared().Range(range.x, range.y);
    specialStatus = EnemySpecialStatus::Idle;
    while (true) {
        // Time spent here does not count towards the next relax, as the timer is not advanced.
        if (relaxName.empty() || !owner->EnemyPoint().playRelax) {
            Play(idleName, EnemyAnimModule::kNoFade);
            co_await NextFrame();
            continue;
        }
        timer += Time::Delta();
        if (timer <= interval) {
            Play(idleName, EnemyAnimModule::kQuickFade);
            co_await NextFrame();
            continue;
        }
        timer = 0;
        co_await PlayedOut(Play(relaxName, EnemyAnimModule::kQuickFade));
        // Read again because the point's special pose may have been switched while the animation
        // played.
        relaxName = GetRelaxSetting();
        interval = Random::Shared().Range(range.x, range.y);
        co_await NextFrame();
    }
}

// Turns towards a stop, walks there, stays for its stayTime and goes on to the next, until the
// patrol group is gone. The point must have a group when this starts, since its size is read
// before the loop tests the handle.
Task EnemyStateIdle::WalkRoute() {
    const Handle<PatrolGroup> group = owner->EnemyPoint().GetPatrol();
    const size_t count = group->points.size();
    size_t index = 0;
    int direction = 1;
    Play("Idle", 0.3f);
    specialStatus = EnemySpecialStatus::Patrol;
    while (group) {
        const PatrolPoint& stop = group->points.at(index);
        const Vector3 target = group->GetTransform().Position() + stop.lPos;
        const Vector3 toTarget = Flat(target - owner->GetTransform().Position());
        // Standing on the stop leaves no direction to turn to. The bound is on the squared length,
        // so it amounts to 0.00001 m.
        if (glm::dot(toTarget, toTarget) >= 1e-10f) {
            owner->MoveModule->SetRotateDir(toTarget);
            co_await Until([this] { return owner->MoveModule->RotateOver(); });
        }
        // Without a path the same stop is tried again in the next frame; the wait keeps the loop
        // from spinning within one frame.
        if (!WalkTo(target)) {
            co_await NextFrame();
            continue;
        }
        co_await Until([this] { return arrived; });
        if (stop.stayTime > 0) {
            const bool relaxes = owner->AnimModule->HaveAnim("Relax");
            Handle<AnimUnit> unit = Play(relaxes ? "Relax" : "Idle", EnemyAnimModule::kQuickFade);
            float stayed = 0;
            while (stayed <= stop.stayTime) {
                co_await NextFrame();
                stayed += Time::Delta();
                // A stay may outlast the relax clip, so the rest of it is spent in Idle.
                if (!unit || unit->PlayOver()) unit = Play("Idle", EnemyAnimModule::kQuickFade);
            }
        }
        // A lone stop has no successor: without a loop, the step below would lead to index 1,
        // outside the points.
        if (count <= 1) continue;
        if (group->isLoop) {
            index = (index + 1) % count;
        } else {
            index = static_cast<size_t>(static_cast<int>(index) + direction);
            // Turns round at both ends. Three stops are visited as 0, 1, 2, 1, 0, 1, while a
            // looping route goes 0, 1, 2, 0.
            if (index == 0 || index == count - 1) direction = -direction;
        }
    }
}

Task EnemyStateIdle::WalkBack() {
    specialStatus = EnemySpecialStatus::BackToBorn;
    const Transform& home = owner->EnemyPoint().GetTransform();
    float timer = 0;
    owner->MoveModule->MoveNav(home.Position(), EnemyMoveStyle::Run);
    while (true) {
        if (glm::distance(owner->GetTransform().Position(), home.Position()) <= kHomeRadius) {
            owner->MoveModule->StopMove();
            // The run would carry it on past its place while it turns.
            Play("Idle", EnemyAnimModule::kSlowFade);
            owner->MoveModule->SetRotateDir(Flat(home.Forward()));
            co_await Until([this] { return owner->MoveModule->RotateOver(); });
            // Reset before SetIdle(), which does nothing if the point is not shown; the status
            // then stays None.
            specialStatus = EnemySpecialStatus::None;
            SetIdle();
            co_return;
        }
        timer += Time::Delta();
        if (timer > kReplanSeconds) {
            timer = 0;
            owner->MoveModule->MoveNav(home.Position(), EnemyMoveStyle::Run);
        }
        co_await NextFrame();
    }
}

Task EnemyStateIdle::Seek(Noise noise) {
    specialStatus = EnemySpecialStatus::SeekNoise;
    LevelPointEnemy& point = owner->EnemyPoint();
    // In a special pose the first noise merely rouses the enemy: it plays its alert animation and
    // drops the pose. A later noise sends it walking.
    if (point.useSpecialAnim) {
        co_await PlayedOut(Play(point.specialIdleAlertName, EnemyAnimModule::kQuickFade));
        point.UseSpecialAnim(false);
        co_return;
    }
    Vector3 destination = noise.center;
    // Looks for a spot within 5.5 of the noise on the kind of navigation area the player stands
    // on. If either sample finds nothing, the noise's own centre is the target.
    if (const auto underPlayer = Navigation::Sample(PlayerCore::Ins().PlayerPosition(), 0.7f)) {
        const NavFilter filter{.areaMask = underPlayer->AreaMask()};
        if (const auto onMesh = Navigation::Sample(noise.center, 5.5f, filter)) destination = onMesh->position;
    }
    // If there is no path the enemy waits out the noise's time where it stands.
    if (WalkTo(destination)) co_await Until([this] { return arrived; });
    Play("Idle", EnemyAnimModule::kQuickFade);
    co_await Seconds(noise.Config().Time);
    if (point.GetPatrol()) {
        Patrol();
    } else {
        BackToLevelUnitPos();
    }
}

Task EnemyStateIdle::BeAssassinated(double damage, bool isDead) {
    // A Normal enemy dies of any assassination, whatever the caller passed.
    if (owner->Type() == EnemyType::Normal) isDead = true;
    if (isDead) {
        BreakSpecialStatus();
        Play("AssDead", EnemyAnimModule::kNoFade);
    }
    specialStatus = EnemySpecialStatus::Assassin;
    co_await Until([this] { return assOver; });
    owner->HandleCall(HandleCallType::Ass);
    if (isDead) {
        // `damage` is not used for a kill; it counts for a survivor, which is hurt by it, fully
        // alerted and sent into the fight.
        owner->OnHurt(ToEnemyDamage::GenSpecial(SpecialDamage::AssDead, 0));
        specialStatus = EnemySpecialStatus::None;
        const float share = EntryGetter::GetTalentAssRecoverHP();
        if (share > 0) PlayerCore::Ins().PlayerAttr().RecoverByAss(share);
        co_return;
    }
    owner->OnHurt(ToEnemyDamage::GenSpecial(SpecialDamage::Ass, damage));
    specialStatus = EnemySpecialStatus::None;
    owner->SetCurAlert(1);
    owner->TryEnterFight(EnterFightWay::Assassin);
    Play("BattleIdle", EnemyAnimModule::kQuickFade);
}

}  // namespace nf
