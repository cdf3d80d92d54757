/*
 * Moves the player by Transport tasks once one of these items is picked up. DuanShouProp uses the
 * ready-made black transition to the last revive point. BackHomeProp chooses a home point, then
 * runs its own sequence: a cutscene here, the arrival behind a white mask, a cutscene there, and
 * finally the HUD and camera set up before the mask clears.
 */
#include "level/props/HomeProps.h"

#include "engine/core/Fields.h"
#include "engine/scene/Transform.h"
#include "framework/Core.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "level/LevelCore.h"
#include "level/Transport.h"
#include "level/cutscenes/TimelineCore.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

constexpr int kStoryPointBase = 10000000;
constexpr float kSettleSeconds = 0.5f;
constexpr float kClearSeconds = 0.3f;

// Turns a callback into something a task can wait for. The flag is shared because the callback may
// outlive this task. It also works if play calls back at once.
Task Watch(std::function<void(Action<>)> play) {
    const auto finished = std::make_shared<bool>(false);
    play(Action<>::Unowned([finished] { *finished = true; }));
    co_await Until([finished] { return *finished; });
}

}  // namespace

void DuanShouProp::Back() {
    const int target = LevelCore::Ins().LastRevivePointUnitId;
    Transport::Start(this, target, Transport::ThroughBlack(target), TaskStage::PerFrame);
}

// Returns the first listed revive point that is not destroyed, or the first revive point of the
// list if all are. With difficulty 2 the base is 10020000, so 1266 stands for point 10021266.
int BackHomeProp::HomePoint(int difficulty) {
    const int base = kStoryPointBase + difficulty * 10000;
    // Only the home points that are revive points count: the same numbers also hold the keepsakes along the story,
    // which are gears of their own, and the player is never to be sent to one of those.
    int firstHome = 0;
    for (const int home : kBackHomePoints) {
        if (!LevelCore::Ins().GetReviveParam(home + base)) continue;
        if (firstHome == 0) firstHome = home + base;
        if (LevelCore::Ins().GetPoint(home + base)->CurStatus() != PointStatus::Destroy) return home + base;
    }
    // A level without home points of its own, such as the test level, sends the player to the bedroom.
    return firstHome != 0 ? firstHome : Core::Ins().BedRoomRevivePointId();
}

void BackHomeProp::Describe(Fields& fields) {
    PropBase::Describe(fields);
    fields.Required("timelinePos", timelinePos);
}

void BackHomeProp::OnPick() {
    const int target = HomePoint(Core::Ins().GameDifficulty());
    Transport::Start(this, target, GoHome(target, Arg().Str1Arg));
}

// The cutscene name is taken by value because the task runs on across waits and needs its own
// copy.
Task BackHomeProp::GoHome(int target, std::string cutscene) {
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->ForceUnloadWeapon();
    const Transform& place = *timelinePos;
    co_await Watch(
        [&place, cutscene](Action<> done) { TimelineCore::Ins().PlayBackHome(cutscene + "S", place, done); });

    // Opened before the arrival, so that the change of place happens behind it.
    UITools::Mask()->OpenWhite();
    co_await Transport::Arrive(target);
    co_await Seconds(kSettleSeconds);
    // Looked up only after the arrival. If the point is not there, the second cutscene is skipped
    // and the rest still runs.
    if (const Handle<LevelPoint> home = LevelCore::Ins().GetPoint(target)) {
        const Transform& there = home->GetTransform();
        co_await Watch([&there, cutscene](Action<> done) {
            TimelineCore::Ins().PlayBackHome(cutscene + "E", there, Action<>::Unowned([done] {
                                                 // The mask goes up before done() lets the task go
                                                 // on, so the HUD and the camera change behind it.
                                                 UITools::Mask()->OpenWhite();
                                                 done();
                                             }));
        });
    }

    if (const Handle<GameUI> hud = GameUI::Get()) {
        hud->OnlyWalk(true);
        hud->helpPanel->SetActive(false);
    }
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        if (PlayerCharacterCtrl* controller = player->CharacterCtrl().Get()) controller->LookAtForward();
    }
    co_await Seconds(kSettleSeconds);
    // Ends the mask opened above, after a pause for the view to settle.
    UITools::Mask()->TweenClear(kClearSeconds);
}

}  // namespace nf
