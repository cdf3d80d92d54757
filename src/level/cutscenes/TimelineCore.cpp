/*
 * A play function here builds a template path, has Spawn() take the cutscene from the pool, places
 * it if it knows a place for it, and only then starts it. Story, player and lift cutscenes start
 * through PlayPlayer(), enemy and boss cutscenes through PlayEnemy(), which their kinds override.
 * From then on TimelineBase holds the game and runs the finish action at the end. Where a function
 * here has changed a camera or a render layer, it wraps that action, so that the change is undone
 * before the caller's part runs.
 */
#include "level/cutscenes/TimelineCore.h"

#include "config/EnemyRecords.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/TimeTools.h"
#include "level/CameraCore.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineKinds.h"
#include "level/points/LevelEnemy.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr const char* kLiftIn = "TL_Scene_JinDianTi";
constexpr const char* kLiftOut = "TL_Scene_ChuDianTi";
constexpr const char* kButtonCutscene = "TL_Scene_Heci";
constexpr int kButtonMark = 2;

/// The family whose cutscenes a kind of enemy shares, for the families that share them.
std::string Family(std::string_view enemyClass, bool withSailors) {
    // The family may stand anywhere in the class name, so "SangShiNan2" becomes "SangShiNan". A
    // class outside the families keeps its own name.
    for (const std::string_view family : {"SangShiNan", "SangShiNv"}) {
        if (enemyClass.find(family) != std::string_view::npos) return std::string(family);
    }
    // The sailors share a cutscene for assassinations alone: ZhuaQuPath() passes false, and there
    // they keep their own names.
    if (withSailors && enemyClass.find("ShuiShou") != std::string_view::npos) return "ShuiShou1";
    return std::string(enemyClass);
}

const char* Outcome(bool dead) {
    return dead ? "Dead" : "NotDead";
}

void PlaceAt(TimelineBase& timeline, Vector3 position, Quaternion rotation) {
    timeline.GetTransform().SetPosition(position);
    timeline.GetTransform().SetRotation(rotation);
}

/// Where the player stands, or the world's origin without one.
void PlaceAtPlayer(TimelineBase& timeline) {
    if (const PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        PlaceAt(timeline, player->GetTransform().Position(), player->GetTransform().Rotation());
    } else {
        PlaceAt(timeline, {}, Quaternion(1, 0, 0, 0));
    }
}

}  // namespace

// The key is stored when the cutscene starts, not when it ends, so a first showing that is broken
// off still counts as seen.
void TimelineCore::OfferSkip(const std::string& key) {
    if (Preferences::Has(key)) {
        EventTool::Send(EventKey::OnShowTimelineBtn);
    } else {
        Preferences::SetInt(key, 1);
    }
}

// "SangShiNv2" with dead set gives "Timeline/TL_SangShiNv_ZhuaQu_Dead".
std::string TimelineCore::ZhuaQuPath(std::string_view enemyClass, bool dead) {
    return Format(TimelineZhuaQuPath, Family(enemyClass, false), Outcome(dead));
}

// "ShuiShou3" without dead gives "Timeline/TL_ShuiShou1_Assassin_NotDead".
std::string TimelineCore::AssassinPath(std::string_view enemyClass, bool dead) {
    return Format(TimelineAssassinPath, Family(enemyClass, true), Outcome(dead));
}

Handle<TimelineBase> TimelineCore::Spawn(const std::string& path) {
    return AssetMgr::LoadObjectSyncWithPool<TimelineBase>(path, true);
}

void TimelineCore::PlayScene(const std::string& name, bool canJump, Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(Format(TimelineCommonPath, name));
    // The stone button's cutscene is staged about the mark that it lights, wherever the scene has put it.
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    // The mark is asked for only once the scene is known to have it. Otherwise the cutscene stays
    // where it was spawned.
    if (name == kButtonCutscene && container && container->HasSpecialObject(kButtonMark)) {
        const Transform& mark = LevelContainer::SpecialObject(kButtonMark).GetTransform();
        PlaceAt(*timeline, mark.Position(), mark.Rotation());
    }
    // Live enemies would stand about in the story's own scene.
    CameraCore::Ins().RemoveRenderLayer(LayerTools::EnemyLayer);
    // The layer comes back before the caller's finish, which may start another story cutscene. In
    // the other order, that cutscene would take the layer off and this action would put it
    // straight back, with the enemies in the picture.
    timeline->PlayPlayer({this, [finish] {
                              CameraCore::Ins().AddRenderLayer(LayerTools::EnemyLayer);
                              finish();
                          }});
    if (canJump) OfferSkip(name);
}

void TimelineCore::PlayBackHome(const std::string& name, const Transform& place, Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(Format(TimelineCommonPath, name));
    PlaceAt(*timeline, place.Position(), place.Rotation());
    // The cutscene's own camera takes the picture.
    CameraCore& cameras = CameraCore::Ins();
    // Either camera may be missing, so each is tested, here and again when the cutscene ends. Both
    // are back on before the caller's finish runs, so whatever it starts finds them working.
    if (cameras.EvCamera()) cameras.EvCamera()->SetEnabled(false);
    if (cameras.VMEvCamera()) cameras.VMEvCamera()->SetEnabled(false);
    timeline->PlayPlayer({this, [finish] {
                              CameraCore& cameras = CameraCore::Ins();
                              if (cameras.EvCamera()) cameras.EvCamera()->SetEnabled(true);
                              if (cameras.VMEvCamera()) cameras.VMEvCamera()->SetEnabled(true);
                              finish();
                          }});
}

void TimelineCore::PlayerDead(Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(TimelinePlayerDeadPath);
    PlaceAtPlayer(*timeline);
    // PlayPlayer() pauses the game in this timeline's name, and the Continue() below lifts that
    // same pause, so the two calls cannot change places.
    timeline->PlayPlayer(std::move(finish));
    // The world goes on while the player falls.
    TimeTools::Continue(timeline);
}

void TimelineCore::PlayerRevive(Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(TimelinePlayerRevivePath);
    PlaceAtPlayer(*timeline);
    timeline->PlayPlayer(std::move(finish));
}

// The caller gives the place here, as world position and Euler angles; the player's own position
// is not read.
void TimelineCore::PlayerReviveRoom(Vector3 position, Vector3 euler, Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(TimelinePlayerReviveRoomPath);
    PlaceAt(*timeline, position, FromEuler(euler));
    timeline->PlayPlayer(std::move(finish));
}

Handle<TimelineBase> TimelineCore::PlayEnemyZhuaQu(Handle<LevelEnemy> enemy, bool dead, Action<> finish) {
    // The enemy must be set, since its record's template names the cutscene. No place is set here:
    // TimelineEnemy::PlayEnemy() moves the cutscene to the enemy.
    const Handle<TimelineBase> timeline = Spawn(ZhuaQuPath(NameOf(enemy->Config().Template), dead));
    timeline->PlayEnemy(enemy, std::move(finish));
    return timeline;
}

Handle<TimelineBase> TimelineCore::PlayerEnemyAssassin(Handle<LevelEnemy> enemy, bool dead, Action<> finish) {
    try {
        const Handle<TimelineBase> timeline = Spawn(AssassinPath(NameOf(enemy->Config().Template), dead));
        // The finish action is copied, not moved, because the catch below still needs it if
        // starting the cutscene fails.
        timeline->PlayEnemy(enemy, finish);
        return timeline;
    } catch (const std::exception& error) {
        // The assassination itself still happens, only unseen.
        Clog::LogW(Format("no assassination cutscene: {0}", error.what()));
        // The caller's finish has then already run by the time this function returns, and the
        // empty handle tells that nothing is playing.
        finish();
        return nullptr;
    }
}

namespace {

/// The special objects of each floor's lift: where the boarding and the arriving cutscenes begin, and the car.
struct LiftFloor {
    int floor, enterAnchor, leaveAnchor, lift;
};
// On floor 1, boarding is staged at special object 13, arriving at 14, and the car is 19. The rows
// are searched by floor, not indexed, as -1 is a floor too.
constexpr LiftFloor kLiftFloors[] = {{1, 13, 14, 19}, {2, 11, 12, 18}, {3, 9, 10, 17}, {-1, 15, 16, 20}};

}  // namespace

TimelineCore::DianTiObjects TimelineCore::GetDianTiObj(int floor, bool entering) {
    for (const LiftFloor& row : kLiftFloors) {
        if (row.floor != floor) continue;
        // Neither object is tested for here; CanStageLift() is the function that tells beforehand
        // whether the scene has them.
        return {&LevelContainer::SpecialObject(entering ? row.enterAnchor : row.leaveAnchor),
                &LevelContainer::SpecialObject(row.lift)};
    }
    return {};
}

bool TimelineCore::CanStageLift(int floor) {
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    if (!container) return false;
    // Both anchors are required, though one ride uses only one of them, so a single yes covers
    // boarding and arriving. Floor 2 needs objects 11, 12 and 18; a floor without a row, such as
    // 0, gives false.
    return std::ranges::any_of(kLiftFloors, [&](const LiftFloor& row) {
        return row.floor == floor && container->HasSpecialObject(row.enterAnchor) &&
               container->HasSpecialObject(row.leaveAnchor) && container->HasSpecialObject(row.lift);
    });
}

void TimelineCore::PlayJinDianTi(int floor, Action<> finish) {
    PlayLift(kLiftIn, floor, true, std::move(finish));
}

void TimelineCore::PlayChuDianTi(int floor, Action<> finish) {
    PlayLift(kLiftOut, floor, false, std::move(finish));
}

void TimelineCore::PlayLift(const std::string& name, int floor, bool entering, Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(Format(TimelineCommonPath, name));
    const DianTiObjects objects = GetDianTiObj(floor, entering);
    if (objects.anchor) {
        PlaceAt(*timeline, objects.anchor->GetTransform().Position(), objects.anchor->GetTransform().Rotation());
    }
    // The car has to be known before the cutscene plays, because its door signals move the leaves
    // of this object. With an empty car they do nothing.
    if (const Handle<TimelineDianTi> ride = timeline->GetComponent<TimelineDianTi>()) ride->SetLift(objects.lift);
    timeline->PlayPlayer(std::move(finish));
}

void TimelineCore::PlayBoss(const std::string& name, Action<> finish) {
    const Handle<TimelineBase> timeline = Spawn(Format(TimelineCommonPath, name));
    PlaceAt(*timeline, {}, Quaternion(1, 0, 0, 0));
    const auto* boss = dynamic_cast<const TimelineBoss*>(timeline.Get());
    const Handle<LevelContainer> container = Scenes::Find<LevelContainer>();
    // The origin set above is the fallback. It stands if the cutscene is no TimelineBoss, if its
    // StageSpot() is negative, or if the scene lacks that object.
    if (boss && boss->StageSpot() >= 0 && container && container->HasSpecialObject(boss->StageSpot())) {
        const Transform& stage = LevelContainer::SpecialObject(boss->StageSpot()).GetTransform();
        PlaceAt(*timeline, stage.Position(), stage.Rotation());
    }
    // The start goes through PlayEnemy() although no enemy is passed, because TimelineBoss puts
    // its own preparations there.
    timeline->PlayEnemy(nullptr, std::move(finish));
}

}  // namespace nf
