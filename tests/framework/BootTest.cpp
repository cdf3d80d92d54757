#include "engine/host/Device.h"
#include "engine/storage/Preferences.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/GameInit.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/TimeUtil.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "support/GameTest.h"

namespace nf {
namespace {

using BootTest = GameTest;

TEST_F(BootTest, ReachesTheStartScreen) {
    Boot();

    EXPECT_TRUE(UICore::Ins().IsUIOpened("StartUI"));
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene_start"));
    EXPECT_FALSE(LoadingUI::IsOpen());
    EXPECT_GT(Core::Ins().BedRoomRevivePointId(), 0);
    EXPECT_EQ(server.Count(Cmd::EventData), 1);
    Screenshot("framework-start");
}

TEST_F(BootTest, LoginTakesTheTokenTheNameAndTheServersClock) {
    server.SetTime(kStartTime + 3600);
    LogIn();

    EXPECT_EQ(Core::Ins().Nickname(), fmt::format("Vozu{}", Core::Ins().Uid()));
    EXPECT_NEAR(TimeUtil::GetCurrentServerTime(), server.Now(), 1);
    EXPECT_EQ(server.Requests(Cmd::Login).at(0).channel(), 1000);
    EXPECT_FALSE(IsShown("HttpMgr/LoginPanel"));
}

}  // namespace
}  // namespace nf
