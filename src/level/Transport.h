// The way to a revive point that every door, boat and souvenir shares. Each supplies only its own fades and waits:
//
//     Transport::Start(this, target, Cross(target));
//
//     Task BigDoor::Cross(int target) {
//         LoadingUI::Open();
//         co_await Transport::Arrive(target);
//         LoadingUI::Close();
//     }
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "framework/HoldList.h"

namespace nf {

class Transport {
public:
    /// Locks input, has the server make the point the current one, and only if it agrees runs the journey. The lock is
    /// released at the end, however that comes. The result runs until then.
    static TaskHandle Start(HoldKey owner, int reviveId, Task journey, TaskStage stage = TaskStage::RealTime);

    /// Loads a scene, unless it is there, and moves the player to a point of the current level. Without a name it is
    /// the revive point's own scene for this step of the story. A revive point of another level is reached by the
    /// level manager's whole load road instead. `arrived` runs in the frame of the move.
    static Task Arrive(int pointId, std::string sceneName = {}, Action<> arrived = {});

    /// The way back through black: the screen fades out, `inTheDark` runs, the player is moved behind the loading
    /// screen, and the view fades in again facing forward, with the whole display and a weapon in hand.
    static Task ThroughBlack(int reviveId, Action<> inTheDark = {});

    /// Puts the weapon held last back in the hand, or else the one of the pistol slot.
    static void TakeOutWeapon();
};

}  // namespace nf
