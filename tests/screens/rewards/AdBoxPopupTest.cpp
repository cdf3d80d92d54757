#include "screens/rewards/AdBoxPopup.h"

#include "app/DesktopBridge.h"
#include "framework/TimeTools.h"
#include "framework/ui/UICore.h"
#include "level/LevelCore.h"
#include "level/gears/Containers.h"
#include "level/points/LevelPoint.h"
#include "services/BagCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// The test level's chest, and the one herb in it.
constexpr int kChest = 900000314;
constexpr int kHerb = 50303;

constexpr const char* kWatch = "AdBoxPopup/Confirm";

class AdBoxPopupTest : public GameTest {
protected:
    AdBoxPopupTest() {
        LogIn();
        EnterGame(true);
        Platform().adSeconds = 0.1f;
    }

    static DesktopBridge::Script& Platform() { return dynamic_cast<DesktopBridge&>(PlatformBridge::Current()).script; }

    GuangGaoBaoXiang_Gear& Chest() {
        Await("the chest", [] {
            const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(kChest);
            return point && point->Instance<GuangGaoBaoXiang_Gear>();
        });
        return *LevelCore::Ins().GetPoint(kChest)->Instance<GuangGaoBaoXiang_Gear>();
    }

    /// Uses the chest as the prompt would, once its lid has stopped.
    void OpenChest() {
        Advance(1.2f);
        Chest().Interact();
        Advance(0.4f);
    }
};

TEST_F(AdBoxPopupTest, TheChestOffersItsPropOrMoreOfItForAnAdvertisement) {
    OpenChest();
    ASSERT_TRUE(IsShown("AdBoxPopup"));
    EXPECT_EQ(TextOf("AdBoxPopup/Plain/Count"), "1");
    EXPECT_EQ(TextOf("AdBoxPopup/Boosted/Count"), std::to_string(AdBoxPopup::Multiplier()));
    EXPECT_EQ(TextOf("AdBoxPopup/Boosted/Times"), "x" + std::to_string(AdBoxPopup::Multiplier()));
    Screenshot("rewards-ad-chest");

    // Closed, it takes nothing, and the chest can be used again.
    touch.Tap("AdBoxPopup/Close");
    Settle();
    EXPECT_FALSE(IsShown("AdBoxPopup"));
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 0);
    EXPECT_FALSE(TimeTools::IsPause());

    // An advertisement that fails or is broken off leaves the offer as it was.
    OpenChest();
    for (const char* result : {"Fail", "Break"}) {
        Platform().adResult = result;
        touch.Tap(kWatch);
        Advance(1);
        EXPECT_TRUE(IsShown("AdBoxPopup")) << result;
    }
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 0);

    Platform().adResult = "Success";
    touch.Tap(kWatch);
    Advance(1);
    Settle();
    EXPECT_FALSE(IsShown("AdBoxPopup"));
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), AdBoxPopup::Multiplier());
    // The first herb of all is shown in its window, and then the game goes on.
    touch.Tap("ItemDetailUI/Back");
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(AdBoxPopupTest, TakingWithoutAnAdvertisementGivesTheNormalCount) {
    OpenChest();
    touch.Tap("AdBoxPopup/Cancel");
    Settle();
    EXPECT_FALSE(IsShown("AdBoxPopup"));
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 1);
    EXPECT_EQ(LevelCore::Ins().GetPoint(kChest)->CurStatus(), PointStatus::Destroy) << "an emptied chest is spent";
}

}  // namespace
}  // namespace nf
