/*
 * Takes the player to a revive point while input is locked, as tasks that await one another. Start
 * locks at once and wraps the caller's journey in Travel, which asks LevelCore to change the
 * revive point and goes on only if it agrees. Journeys use Arrive, which chooses between a whole
 * level load, a scene load and a plain move; ThroughBlack adds fades and display changes around
 * it.
 */
#include "level/Transport.h"

#include "engine/scene/Transform.h"
#include "framework/Clog.h"
#include "framework/SceneCore.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr float kFadeSeconds = 1.5f;
/// That the new place can settle behind the loading screen.
constexpr float kSettleSeconds = 2;

/// Lets go of the lock when the journey ends, or is stopped.
struct LockRelease {
    HoldKey owner;
    ~LockRelease() { UILocker::UnlockUI(owner); }
};

Task Travel(HoldKey owner, int reviveId, Task journey) {
    // It lives in the coroutine's frame, so destroying a stopped task releases the lock too.
    const LockRelease release{owner};
    // Empty while waiting, then true or false. It is shared with the callback, so an answer that
    // comes after the task has been stopped still has somewhere to go.
    const auto answer = std::make_shared<std::optional<bool>>();
    LevelCore::Ins().ChangeRevivePoint(reviveId, Action<bool>::Unowned([answer](bool agreed) { *answer = agreed; }));
    co_await Until([answer] { return answer->has_value(); });
    // Refused: the revive point is as it was, and nothing starts.
    if (**answer) co_await std::move(journey);
}

bool IsOfCurrentLevel(int pointId) {
    const Handle<TheLevel> level = LevelCore::Ins().CurLevel();
    return level && level->LevelId() == LevelOfPoint(pointId);
}

}  // namespace

TaskHandle Transport::Start(HoldKey owner, int reviveId, Task journey, TaskStage stage) {
    // Locked before the task is scheduled, so no input slips in ahead of its first step.
    UILocker::LockUI(owner);
    return Scheduler::Start(Travel(std::move(owner), reviveId, std::move(journey)), stage);
}

Task Transport::Arrive(int pointId, std::string sceneName, Action<> arrived) {
    // Without a current level this road is taken as well. A scene name passed in is not used on
    // it.
    if (!IsOfCurrentLevel(pointId)) {
        // The bedroom is a level of its own: going there, or back into the story, changes the level too.
        co_await LevelCore::Ins().LoadLevelAndSceneByRevivePointAndMovePlayer(pointId, false);
        arrived();
        co_return;
    }
    if (sceneName.empty()) {
        const Ref<RevivePoint_Arg> revive = LevelCore::Ins().GetReviveParam(pointId);
        const int progress = LevelCore::Ins().levelSaveCache.GetGameProgress();
        if (revive) sceneName = revive->SceneAt(progress);
        if (sceneName.empty()) Clog::LogEF("没找到对应进度{0}的关卡，复活点id是:{1}", progress, pointId);
    }
    // The scene must be there before the player is placed in it. If no name was found, the player
    // is moved within the present scene.
    if (!sceneName.empty() && !SceneCore::Ins().IsCurScene(sceneName)) co_await SceneCore::Ins().LoadSceneCo(sceneName);
    if (const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(pointId)) {
        PlayerCore::Ins().PlayerTransport(point->GetTransform().Position(), point->GetTransform().Rotation());
    } else {
        Clog::LogEF("the level has no point {0} to go to", pointId);
    }
    // Runs even if the point was not found, so a caller that relies on it can go on.
    arrived();
}

Task Transport::ThroughBlack(int reviveId, Action<> inTheDark) {
    UITools::Mask()->TweenBlack(kFadeSeconds);
    // The tween is not awaited itself, so this wait of equal length keeps `inTheDark` and the
    // loading screen until the view is black.
    co_await Seconds(kFadeSeconds);
    inTheDark();
    LoadingUI::Open();
    co_await Arrive(reviveId);
    co_await Seconds(kSettleSeconds);
    LoadingUI::Close();
    const Handle<GameUI> hud = GameUI::Get();
    if (hud) hud->CancelOnlyWalk();
    TakeOutWeapon();
    // Unless the place of arrival is a walk-only room.
    if (hud) hud->FollowRoom();
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        if (PlayerCharacterCtrl* controller = player->CharacterCtrl().Get()) controller->LookAtForward();
    }
    UITools::Mask()->TweenClear(kFadeSeconds);
    co_await Seconds(kFadeSeconds);
}

void Transport::TakeOutWeapon() {
    PlayerInstance* player = PlayerCore::Ins().Player().Get();
    if (!player) return;
    if (const Handle<PlayerWeaponBase>& last = player->LastWeapon()) {
        player->LoadWeaponInstance(last->Config().ID);
    } else if (const WeaponCore::Weapon pistol = WeaponCore::Ins().WeaponSlot(WeaponType::Pistol)) {
        player->LoadWeaponInstance(pistol->config.ID);
    }
}

}  // namespace nf
