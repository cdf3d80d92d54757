// What the level knows of its enemies: who fights, who is alert, and who hears a noise.
#include "config/PlayerRecords.h"
#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "framework/DrawTools.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/audio/AudioCore.h"
#include "level/IndicatorCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelEnemy.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {

// Finds the enemies of the loaded levels and keeps the lists of those fighting and those alert.
// The points of the enemy level and of the level itself are joined into a fresh copy, which the
// searches, the reset and the noises go through. Enemies entering a fight or an alert are added to
// fightEnemy and alertEnemy; changes in the fight list also drive music and events, and
// GetCurEnemyFightState sums up both lists.
std::vector<Handle<LevelPointEnemy>> LevelCore::EnemyPoints() const {
    std::vector<Handle<LevelPointEnemy>> points;
    if (curEnemyLevel) points = curEnemyLevel->AllEnemies();
    // Both handles may name the same level, whose points must not be listed twice.
    if (curLoadTheLevel && curLoadTheLevel != curEnemyLevel) {
        const auto& own = curLoadTheLevel->AllEnemies();
        points.insert(points.end(), own.begin(), own.end());
    }
    return points;
}

Handle<LevelPointEnemy> LevelCore::GetEnemy(int pointId) const {
    for (const Handle<LevelPointEnemy>& point : EnemyPoints()) {
        // The status is not looked at, so a hidden point is found too. The enemy level's points
        // come first and win if an id is in both levels.
        if (point && point->PointId() == pointId) return point;
    }
    return {};
}

std::vector<Handle<LevelEnemy>> LevelCore::GetEnemysByDistance(Vector3 center, float radius) const {
    std::vector<Handle<LevelEnemy>> found;
    for (const Handle<LevelPointEnemy>& point : EnemyPoints()) {
        if (!point || point->CurStatus() == PointStatus::Hide || point->CurStatus() == PointStatus::Destroy) continue;
        const Handle<LevelEnemy> enemy = point->EnemyIns();
        // Straight-line distance, height included, and the edge counts: an enemy 3 across and 4 up
        // is 5 away, so a radius of 5 still finds it.
        if (enemy && glm::distance(enemy->GetTransform().Position(), center) <= radius) found.push_back(enemy);
    }
    return found;
}

void LevelCore::ResetEnemy() {
    // The story level's own come too: a death in a boss's fight puts it back to sleep, whole, as the layer's are.
    for (const Handle<LevelPointEnemy>& point : EnemyPoints()) {
        if (point) point->ResetEnemy();
    }
}

namespace {

/// A noise's reach as debug lines, on the floor below it, for a second of real time.
void ShowNoise(const Noise& noise) {
    constexpr Color kNoiseColor = Color::Hex(0x40A0FF, 0.8f);
    constexpr float kSeconds = 1, kFloorLift = 0.05f, kHighestSource = 3;
    // The ring stays at the source's own height when no ground lies within 3 units below it.
    Vector3 floor = noise.center;
    if (const auto ground = Physics::Raycast({noise.center, -kUp}, kHighestSource, LayerTools::EnemyViewObstacleMask,
                                             Triggers::Ignore)) {
        floor = ground->point;
    }
    DrawTools::DrawCircle(floor + kUp * kFloorLift, DrawTools::OnTheFloor(kForward), noise.Config().Radius, kNoiseColor,
                          kSeconds);
}

}  // namespace

void LevelCore::MakeNoise(int noiseId, Vector3 position) {
    const Noise noise{.configId = noiseId, .center = position};
    if (DrawTools::IsOn()) ShowNoise(noise);
    for (const Handle<LevelPointEnemy>& point : EnemyPoints()) {
        // Stricter than GetEnemysByDistance, which leaves out just the hidden and the destroyed.
        if (!point || point->CurStatus() != PointStatus::Show) continue;
        const Handle<LevelEnemy> enemy = point->EnemyIns();
        // Distance is not checked here: an enemy that can hear and is not paused gets the noise,
        // with its center and config id, however far off it is.
        if (enemy && !enemy->IsPause() && enemy->Config().IsHear > 0) enemy->OnHearSomething(noise);
    }
}

namespace {

constexpr const char* kFightSting = "Jingjietiao";

}  // namespace

void LevelCore::OnEnemyEnterFight(Handle<EnemyBase> enemy, EnterFightWay way) {
    const Handle<LevelEnemy> fighter = enemy;
    // A repeat is ignored, so that one fight neither lists the enemy twice nor plays the sting
    // again.
    if (!fighter || std::ranges::find(fightEnemy, fighter) != fightEnemy.end()) return;
    // A boss brings music of its own.
    if (!fighter->IsBoss()) {
        AudioCore::Ins().BGMFightFade(true);
        AudioCore::Ins().BGMFade(false);
    }
    // Listed before the event, so that a listener asking for the fight state already gets Fight.
    fightEnemy.push_back(fighter);
    EventTool::Send(EventKey::OnEnemyEnterFight, enemy, way);
    // A way that is not alarming still counts as a fight; it only goes without the voice and the
    // sting.
    if (!IsAlarming(way)) return;
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->PlayVocal(PlayerVocal::FightBegins);
    AudioCore::Ins().PlayUI(kFightSting);
}

void LevelCore::OnEnemyExitFight(Handle<EnemyBase> enemy) {
    const Handle<LevelEnemy> fighter = enemy;
    const auto found = std::ranges::find(fightEnemy, fighter);
    if (found == fightEnemy.end()) return;
    // Erased before the event, so that listeners see the list without this enemy; fighter is a
    // separate handle and stays usable.
    fightEnemy.erase(found);
    EventTool::Send(EventKey::OnEnemyExitFight, enemy);
    // The music turns back only with the last to leave: of two ordinary enemies, the first leaves
    // one behind and changes nothing, the second empties the list. When a boss is the last, the
    // music is left alone here.
    if (fightEnemy.empty() && fighter && !fighter->IsBoss()) {
        AudioCore::Ins().BGMFightFade(false);
        AudioCore::Ins().BGMFade(true);
    }
}

void LevelCore::OnEnemyEnterAlert(Handle<LevelEnemy> enemy) {
    if (!enemy || std::ranges::find(alertEnemy, enemy) != alertEnemy.end()) return;
    // Copied into the list before the move below gives the handle away.
    alertEnemy.push_back(enemy);
    // The edge of the screen shows where the one that has noticed the player is.
    IndicatorCore::Ins().GenAlertIndicator(std::move(enemy));
}

bool LevelCore::IsEnemyInFightOrAlert(const Handle<LevelEnemy>& enemy) const {
    return std::ranges::find(fightEnemy, enemy) != fightEnemy.end() ||
           std::ranges::find(alertEnemy, enemy) != alertEnemy.end();
}

FightState LevelCore::GetCurEnemyFightState() const {
    // A fight outweighs alerts: one enemy fighting and two alert give Fight.
    if (!fightEnemy.empty()) return FightState::Fight;
    return alertEnemy.empty() ? FightState::Calm : FightState::Alert;
}

}  // namespace nf
