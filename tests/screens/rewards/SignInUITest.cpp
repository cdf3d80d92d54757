// The daily sign-in window by touches, against the server, and its week at the turns of the cycle.
#include "config/Tables.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "services/BagCore.h"
#include "services/SignInCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

class SignInUITest : public GameTest {
protected:
    SignInUITest() {
        LogIn();
        EnterGame(true);
    }

    void Open() {
        UICore::Ins().Open("SignInUI");
        Settle();
    }

    static std::string Card(int day, const char* child) { return fmt::format("SignInUI/D{}/{}", day, child); }
};

TEST_F(SignInUITest, TodaysRewardIsTakenOnceAndTheWindowCloses) {
    Open();
    EXPECT_TRUE(IsShown(Card(1, "Today")));
    EXPECT_FALSE(IsShown(Card(2, "Today")));
    for (int day = 1; day <= 7; ++day) {
        EXPECT_FALSE(IsShown(Card(day, "Taken"))) << day;
        EXPECT_TRUE(IsShown(Card(day, "Count"))) << day;
    }
    EXPECT_EQ(TextOf(Card(1, "Count")), "300");
    // The last day keeps its own picture, and names the weapon it gives in its own words.
    EXPECT_EQ(TextOf(Card(7, "Name")), Lang::Get(279138));
    Screenshot("rewards-sign-in");

    // A refused claim gives nothing and leaves the window open.
    const int64_t before = BagCore::Ins().GetItemNum(50101);
    server.RefuseNext(Cmd::SignIn.id, ErrCode::ExceedLimit);
    touch.Tap("SignInUI/Claim");
    Settle();
    EXPECT_TRUE(IsShown("SignInUI"));
    EXPECT_FALSE(IsShown("CommonRewardPopup"));
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_EQ(SignInCore::Ins().SignInDays(), 0);

    touch.Tap("SignInUI/Claim");
    Settle();
    EXPECT_FALSE(IsShown("SignInUI"));
    ASSERT_TRUE(IsShown("CommonRewardPopup"));
    touch.Tap("CommonRewardPopup/Confirm");
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(50101), before + 300);
    EXPECT_EQ(SignInCore::Ins().SignInDays(), 1);

    // Signed today: the first day is now taken, and the button only leaves.
    Open();
    EXPECT_TRUE(IsShown(Card(1, "Today")));
    EXPECT_TRUE(IsShown(Card(1, "Taken")));
    EXPECT_FALSE(IsShown(Card(1, "Count")));
    touch.Tap("SignInUI/Claim");
    Settle();
    EXPECT_FALSE(IsShown("SignInUI"));
    EXPECT_EQ(server.Count(Cmd::SignIn.id), 2);
}

TEST_F(SignInUITest, ALaterWeekShowsTheRowsThatRepeat) {
    const auto& rows = CfgCore::Configs().TbDailyLoginConfig.DataList();
    struct Case {
        int days;
        bool signedToday;
        int today;
    };
    for (const Case& c : {Case{7, true, 7}, Case{8, false, 2}}) {
        SignInCore::Ins().SyncSignInDataFromServer(c.days, c.signedToday);
        Open();
        for (int day = 1; day <= 7; ++day) {
            EXPECT_EQ(IsShown(Card(day, "Today")), day == c.today) << c.days << " " << day;
            const bool taken = day < c.today || (day == c.today && c.signedToday);
            EXPECT_EQ(IsShown(Card(day, "Taken")), taken) << c.days << " " << day;
            if (!taken) {
                EXPECT_EQ(TextOf(Card(day, "Count")), std::to_string(rows.at(6 + day).SignReward.front().RewardNum));
            }
        }
        // An item on the last day is named, though the picture stays.
        EXPECT_EQ(TextOf(Card(7, "Name")), Lang::Get(CfgCore::GetItem(rows.at(13).SignReward.front().RewardID).Name));
        UICore::Ins().Back();
        Settle();
    }
}

}  // namespace
}  // namespace nf
