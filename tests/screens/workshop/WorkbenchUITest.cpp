/*
 * Tests the workbench hub: which pages it opens, whether armour is locked, and which lesson it
 * announces. Opening the hub raises a teaching event whose name the fixture collects, so a test
 * can compare the whole list of lessons as well as the window on top. Progress is arranged on the
 * server before the login, and a later change needs a relaunch and a new login to reach the
 * client.
 */
#include "screens/workshop/WorkbenchUI.h"

#include "framework/EventTool.h"
#include "framework/ui/UICore.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPistol = 1010201;
constexpr int kArmorTutorial = 16;

class WorkbenchUITest : public GameTest {
protected:
    void OpenWorkbench() {
        // Registered before the window opens, because the lesson is announced while it opens and
        // would otherwise be missed. The callback writes to this fixture's list, so it relies on
        // the fixture outliving the window.
        EventTool::Reg(EventKey::TeachEvent, Action<const std::string&>::Unowned(
                                                 [this](const std::string& name) { lessons.push_back(name); }));
        UICore::Ins().Open("WorkbenchUI");
        Advance(0.5f);
    }
    static std::string Shown() { return UICore::Ins().CurrentOpenUI()->winName; }
    static bool Locked() { return UICore::Ins().GetView<WorkbenchUI>("WorkbenchUI")->IsArmorLocked(); }

    std::vector<std::string> lessons;
};

TEST_F(WorkbenchUITest, ANewPlayerFindsArmourLockedAndIsTaughtTheWeaponLevel) {
    server.Arrange(kAccount, [](server::Account& account) { account.GiveWeapon(kPistol); });
    LogIn();
    OpenWorkbench();
    Screenshot("workshop-workbench");
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(IsShown("WorkbenchUI/Armour/Lock"));
    EXPECT_FALSE(IsShown("WorkbenchUI/Armour/Embers"));
    // Comparing the whole list also fails when a second lesson is announced or the same one comes
    // twice.
    EXPECT_EQ(lessons, std::vector<std::string>{"WeaponLvUpTeach"});

    touch.Tap("WorkbenchUI/Armour");
    EXPECT_EQ(Shown(), "WorkbenchUI") << "a locked page answers with a message only";

    // Each page comes back to the workbench.
    touch.Tap("WorkbenchUI/Weapons");
    Settle();
    EXPECT_EQ(Shown(), "WeaponUpUI");
    touch.Tap("WeaponUpUI/Header/Back");
    EXPECT_EQ(Shown(), "WorkbenchUI");
    touch.Tap("WorkbenchUI/Ammunition");
    EXPECT_EQ(Shown(), "BagUI");
    touch.Tap("BagUI/Header/Back");
    EXPECT_EQ(Shown(), "WorkbenchUI");
    touch.Tap("WorkbenchUI/Header/Back");
    EXPECT_NE(Shown(), "WorkbenchUI");
}

TEST_F(WorkbenchUITest, OnceArmourHasBeenTaughtItStaysOpenAndTheWeaponLessonStillComesFirst) {
    server.Arrange(kAccount, [](server::Account& account) {
        // Finishing this tutorial is what unlocks armour here; the pistol is still at level 1, as
        // in the test above.
        account.FinishTutorial(kArmorTutorial);
        account.GiveWeapon(kPistol);
    });
    LogIn();
    OpenWorkbench();
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(IsShown("WorkbenchUI/Armour/Embers"));
    EXPECT_EQ(lessons, std::vector<std::string>{"WeaponLvUpTeach"});
    touch.Tap("WorkbenchUI/Armour");
    EXPECT_EQ(Shown(), "ArmorUpUI");
    touch.Tap("ArmorUpUI/Header/Back");
    EXPECT_EQ(Shown(), "WorkbenchUI");

    // With the pistol past level 1, the open armour page is what is taught.
    lessons.clear();
    server.Arrange(kAccount, [](server::Account& account) { account.FindWeapon(kPistol)->set_level(2); });
    // The level was changed on the server behind the running client, which picks it up at the next
    // login. The list was emptied first, so the comparison below sees this opening alone.
    Relaunch();
    LogIn();
    OpenWorkbench();
    EXPECT_EQ(lessons, std::vector<std::string>{"EquipLvUpTeach"});
}

}  // namespace
}  // namespace nf
