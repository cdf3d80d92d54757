#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/EventTool.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UITools.h"
#include "level/CameraCore.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/cutscenes/TimelineCore.h"
#include "support/GameTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

class OpeningTest : public GameTest {};

TEST_F(OpeningTest, TheOpeningsFadeInShowTheNameAndLeaveTheScreenClear) {
    LogIn();
    Scheduler::Start(CameraCore::Ins().Camera_EnterGame());
    Step();
    // As a level does, leave the start screen and its scene behind.
    for (const Handle<Camera>& camera : Scenes::FindAll<Camera>()) {
        if (camera != CameraCore::Ins().EvCamera() && camera != CameraCore::Ins().PlayerCamera()) {
            camera->SetEnabled(false);
        }
    }
    UITools::WinParent()->SetActive(false);
    int done = 0;
    TimelineCore::Ins().PlayScene("TL_Scene_KaiChang", false, Action<>::Unowned([&] {
                                      TimelineCore::Ins().PlayScene("TL_Scene_KaiChang2", false,
                                                                    Action<>::Unowned([&] { ++done; }));
                                  }));
    const Handle<TimelineBase> first = TimelineBase::CurPlayingTimeline();
    const Handle<SceneObject> mask = UITools::Mask()->GetObject();
    Step();
    EXPECT_TRUE(mask->IsActiveSelf()) << "out of the dark";
    // A picture at each stage of the camera's way: down the ward, at the bed, and as she turns.
    Advance(1.2f);
    Screenshot("opening_ward_start");
    Advance(2.8f);
    Screenshot("opening_ward");
    Advance(2.6f);
    Screenshot("opening_scream");
    // The first one has given the view and the display back before the second takes them, so neither shows through.
    bool shownDuringSecond = false;
    const Action<> onShow = Action<>::Unowned([&] {
        const Handle<TimelineBase> playing = TimelineBase::CurPlayingTimeline();
        if (playing && playing != first) shownDuringSecond = true;
    });
    EventTool::Reg(EventKey::OnShowGameUI, onShow);
    Await("the second opening", [&] { return !first->GetObject().IsActiveSelf(); });
    EXPECT_TRUE(TimelineBase::CurPlayingTimeline());
    EXPECT_FALSE(CameraCore::Ins().PlayerCamera()->IsEnabled());
    EXPECT_FALSE(shownDuringSecond) << "the display came back over the second opening";
    // Looking up at the lamp, sitting up to the figure in the doorway, and the name over the room.
    Advance(1.2f);
    Screenshot("opening_lamp");
    Advance(2.4f);
    Screenshot("opening_doorway");
    Advance(2);
    Screenshot("opening_name");
    EXPECT_GT(UITools::LogoCg()->Alpha(), 0.5f);

    Await("the end of the openings", [&] { return done == 1; });
    EventTool::UnReg(EventKey::OnShowGameUI, onShow);
    Advance(0.5f);
    EXPECT_FALSE(mask->IsActiveSelf());
    EXPECT_FALSE(UITools::LogoCg()->GetObject().IsActiveSelf());
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(OpeningTest, ThePistolLessonsCutsceneEndsOnTheFaceOfTheDeadManWhoRises) {
    LogIn();
    Scheduler::Start(CameraCore::Ins().Camera_EnterGame());
    Step();
    for (const Handle<Camera>& camera : Scenes::FindAll<Camera>()) {
        if (camera != CameraCore::Ins().EvCamera() && camera != CameraCore::Ins().PlayerCamera()) {
            camera->SetEnabled(false);
        }
    }
    UITools::WinParent()->SetActive(false);
    TimelineCore::Ins().PlayScene("TL_Vozu_Yujiananbao", false, Action<>::Unowned([] {}));
    Advance(1.5f);
    Screenshot("lesson_pistol_gun");
    Advance(2.4f);
    Screenshot("lesson_pistol_riser");
}

}  // namespace
}  // namespace nf
