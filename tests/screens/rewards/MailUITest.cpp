// The mailbox by touches, against the server: reading, claiming, deleting, and the room that a claim needs.
#include "engine/core/Time.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "screens/rewards/MailUI.h"
#include "server/rules/Account.h"
#include "server/rules/LiveData.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/MailCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kScrap = 50101;
constexpr int kPistolRounds = 50501;
constexpr int kHelmet = 10102;

// Fills in English alone, which is enough for the titles that the tests compare.
server::Letter Letter(const std::string& title, const std::string& body = "A few words from the night shift.") {
    return {.title = {.byLanguage = {{"en", title}}}, .body = {.byLanguage = {{"en", body}}}};
}

class MailUITest : public GameTest {
protected:
    /// Without the mails that every account gets.
    void LogInWith(const std::function<void(server::Account&)>& arrange) {
        server.Arrange(kAccount, [&](server::Account& account) {
            // Marking every general mail as delivered keeps the server from sending it at login.
            // The lists and counts below then hold just what the test has sent.
            for (const server::LiveData::Mail& mail : account.catalog.live.mails)
                account.state.add_delivered_mails(mail.key);
            arrange(account);
        });
        LogIn();
        EnterGame(true);
    }

    void Open() {
        // Goes through the service and not a button, then waits until the mail list has arrived
        // and the window is up.
        MailCore::Ins().OpenMailUI();
        Settle();
        ASSERT_TRUE(IsShown("MailUI"));
    }

    // Index 0 is the top row. The row is looked up anew at each call, so it stays right after
    // mails are deleted.
    static Handle<SceneObject> Row(int index) {
        return TouchTarget("MailUI/Mails/Viewport/Items").Get().ChildAt(index);
    }
    static int Rows() { return TouchTarget("MailUI/Mails/Viewport/Items").Get().ChildCount(); }
};

TEST_F(MailUITest, MailsAreReadOnceClaimedAndDeleted) {
    LogInWith([](server::Account& account) {
        account.SendMail(Letter("Welcome"), {});
        // The last argument is the lifetime in days; the first mail is sent without one and so
        // shows no expiry.
        account.SendMail(Letter("Supplies"), {.rewards = {{RewardType::Item, kScrap, 300}}}, 3);
    });
    Open();

    // Newest first, and the first one is open and read at once.
    ASSERT_EQ(MailCore::Ins().MailList().size(), 2u);
    EXPECT_EQ(TextOf("MailUI/Letter/Title"), "Supplies");
    EXPECT_TRUE(IsShown("MailUI/Expiry"));
    // Three days from the server's moment, which the game's clock has passed by a little.
    EXPECT_EQ(TextOf("MailUI/Expiry/Days"), Lang::Get(120003, 2));
    // The two buttons exclude each other: a mail with something left to claim cannot be deleted,
    // so its contents are not thrown away by accident.
    EXPECT_TRUE(IsShown("MailUI/Claim"));
    EXPECT_FALSE(IsShown("MailUI/Delete"));
    Settle();
    EXPECT_EQ(MailCore::Ins().MailList().front().status(), MailStatus::Read);
    Screenshot("rewards-mail");

    // The other mail has nothing attached and no deletion date; going back to the first sends no second read.
    touch.Tap(Row(1));
    Settle();
    EXPECT_EQ(TextOf("MailUI/Letter/Title"), "Welcome");
    EXPECT_FALSE(IsShown("MailUI/Expiry"));
    EXPECT_FALSE(IsShown("MailUI/Claim"));
    EXPECT_TRUE(IsShown("MailUI/Delete"));
    touch.Tap(Row(0));
    Settle();
    // Three openings but two reads: "Supplies" on entering, "Welcome" by touch, and "Supplies"
    // again, which was already read.
    EXPECT_EQ(server.Count(Cmd::ReadMail.id), 2);

    // A refused claim gives nothing and leaves the mail to claim.
    const int64_t scrap = BagCore::Ins().GetItemNum(kScrap);
    server.RefuseNext(Cmd::GetMailAttach.id, ErrCode::ParamException);
    touch.Tap("MailUI/Claim");
    Settle();
    EXPECT_FALSE(IsShown("CommonRewardPopup"));
    EXPECT_TRUE(IsShown("MailUI/Claim"));
    EXPECT_EQ(BagCore::Ins().GetItemNum(kScrap), scrap);

    touch.Tap("MailUI/Claim");
    Settle();
    ASSERT_TRUE(IsShown("CommonRewardPopup"));
    touch.Tap("CommonRewardPopup/Confirm");
    Settle();
    // The earlier amount is the base, so the check holds whatever the account started with, and it
    // also shows that the refused try added nothing.
    EXPECT_EQ(BagCore::Ins().GetItemNum(kScrap), scrap + 300);
    EXPECT_FALSE(IsShown("MailUI/Claim"));
    EXPECT_TRUE(IsShown("MailUI/Delete"));

    touch.Tap("MailUI/Delete");
    Settle();
    ASSERT_EQ(MailCore::Ins().MailList().size(), 1u);
    // The separate counter has to follow the list, as the two are kept side by side.
    EXPECT_EQ(MailCore::Ins().MailCnt, 1);
    // After the deletion the remaining mail is opened without a touch.
    EXPECT_EQ(TextOf("MailUI/Letter/Title"), "Welcome");
    EXPECT_EQ(Rows(), 1);
    touch.Tap("MailUI/Delete");
    Settle();
    EXPECT_TRUE(MailCore::Ins().MailList().empty());
    EXPECT_FALSE(IsShown("MailUI/Letter"));
    EXPECT_TRUE(IsShown("MailUI/Empty"));
    Screenshot("rewards-mail-empty");
}

TEST_F(MailUITest, AClaimWithoutRoomIsNotSent) {
    LogInWith([](server::Account& account) {
        // 50 rounds of a carry limit of 60.
        account.GiveItem(kPistolRounds, 50);
        // 50 + 20 = 70 rounds would exceed the limit of 60, so the whole claim is held back and
        // not filled up to the limit.
        account.SendMail(Letter("Rounds"), {.rewards = {{RewardType::Item, kPistolRounds, 20}}});
        // Two helmets for one free head slot.
        account.state.set_armor_cells(0, 5);
        // 5 cells less 4 helmets leave 1, one short of the 2 in the letter.
        for (int piece = 0; piece < 4; ++piece) account.GiveArmor(kHelmet);
        account.SendMail(Letter("Helmets"), {.rewards = {{RewardType::Equipment, kHelmet, 2}}});
    });
    Open();
    server.ForgetRequests();
    // Newest first, so row 0 is the helmets and row 1 the rounds. Both kinds of limit must lead to
    // the same message.
    for (const int row : {0, 1}) {
        touch.Tap(Row(row));
        Settle();
        // Adds the open letter's title to any failure below, which tells the two passes apart.
        SCOPED_TRACE(TextOf("MailUI/Letter/Title"));
        touch.Tap("MailUI/Claim");
        Settle();
        ASSERT_TRUE(IsShown("CommonTextPopup"));
        EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(MailUI::kNoRoomText));
        touch.Tap("CommonTextPopup/Confirm");
        Settle();
        EXPECT_FALSE(IsShown("CommonTextPopup"));
        EXPECT_TRUE(IsShown("MailUI/Claim"));
    }
    // The room is checked in the client, so no claim may reach the server at all, not even one
    // that it would refuse.
    EXPECT_EQ(server.Count(Cmd::GetMailAttach.id), 0);
    EXPECT_EQ(ArmorCore::Ins().ArmorDatasByType(1).size(), 4u);
}

// Works on the engine alone: DaysLeft is given both the date and the current time, so no login or
// window is needed.
class MailDaysLeft : public EngineTest {};

TEST_F(MailDaysLeft, CountsWholeDaysToTheDeletionDate) {
    constexpr int64_t kNow = 1'767'787'200;  // 2026-01-07 12:00:00 UTC
    // A date without a zone is read as local time. Taking the offset off the UTC moment makes it
    // noon by the local clock, so that case gives the same result on a machine in any zone.
    const int64_t local = Time::LocalOffset().count();
    struct Case {
        std::string expire;
        int64_t now;
        int days;
    };
    // Partial days are dropped: from noon on the 7th to midnight on the 9th is 36 hours, which
    // gives 1, and one second less than 72 hours gives 2. 20:00 at +08:00 and 07:00 at -05:00 are
    // both noon UTC, so both give 3. A date already past gives 0 and not a negative number, and so
    // does text that is no date.
    const Case cases[] = {
        {"2026-01-09 00:00:00 +00:00", kNow, 1}, {"2026-01-10 12:00:00 +00:00", kNow, 3},
        {"2026-01-10 20:00:00 +08:00", kNow, 3}, {"2026-01-10 07:00:00 -05:00", kNow, 3},
        {"2026-01-10 11:59:59Z", kNow, 2},       {"2026-01-09 00:00:00", kNow - local, 1},
        {"2026-01-07 00:00:00 +00:00", kNow, 0}, {"soon", kNow, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MailUI::DaysLeft(c.expire, c.now), c.days) << c.expire;
}

}  // namespace
}  // namespace nf
