/*
 * Exercises accounts on the server through two clients, ada and bob, who send protocol requests
 * written as text. It covers login, platform binding, bans, nicknames, deletion, notices, mail and
 * leaderboards. Do is used where a request should succeed, Try where its error code is the point,
 * and Post where the whole reply is wanted. Live data can be swapped during a test and the clock
 * moved by whole days, which is how bans, mails and closing boards are brought about.
 */
#include "protocol/DevPlatform.h"
#include "server/ServerTest.h"

namespace nf::server {
namespace {

using testing::ElementsAre;
using ServerAccountTest = ServerTest;

TEST_F(ServerAccountTest, ANewAccountIsReadyToPlay) {
    const protos::LoginResp login = bob.Login();
    EXPECT_EQ(login.isnew(), 1);
    EXPECT_EQ(login.revivepoint(), 10011003);
    EXPECT_EQ(login.armorcellcount_size(), 3);
    EXPECT_EQ(login.props().at(0).limit(), tables.TbItemConfig[kPill].Limit.at(0));
    EXPECT_EQ(login.servertime(), server->Now());
    // The same name logs in again and finds the account made by the first login.
    EXPECT_EQ(bob.Login().isnew(), 0);
    EXPECT_NE(ada.Login().uid(), login.uid());
}

TEST_F(ServerAccountTest, PlatformSignInIsCheckedAndBindsOnce) {
    const std::string token = DevPlatform::SignInToken("player7");
    const auto signIn = [&](std::string_view id) {
        // The doubled braces come out of the formatter as single ones, so Account holds a small
        // JSON object.
        return bob.Post(Cmd::Login, R"(Method: 2 Account: '{{"id": "{}", "token": "{}"}}')", id, token);
    };
    // The token was issued for player7, so presenting it with another id is refused even though
    // the token itself is genuine.
    EXPECT_EQ(signIn("somebody").errcode(), ErrCode::PwdException);
    EXPECT_EQ(bob.Try(Cmd::Login, "Method: 2 Account: '[1'"), ErrCode::ParamException);
    EXPECT_EQ(ada.Try(Cmd::BindThirdParty, "ThirdParty: 1 Account: 'player7.00'"), ErrCode::PwdException);

    EXPECT_THAT(ada.Do(Cmd::BindThirdParty, "ThirdParty: 1 Account: '{}'", token).thirdparty(), ElementsAre(1));
    // Once bound, the platform identity leads to ada's existing account instead of making a new
    // one.
    EXPECT_EQ(signIn("player7").uid(), ada.Login().uid());
    bob.name = "player7";
    // Logging in with the name player7 makes a new account, so names and platform ids are kept
    // apart even when their text is equal. That account cannot then bind the identity ada already
    // holds.
    EXPECT_EQ(bob.Login().isnew(), 1);
    EXPECT_EQ(bob.Try(Cmd::BindThirdParty, "ThirdParty: 1 Account: '{}'", token), ErrCode::ReBind);
}

TEST_F(ServerAccountTest, ABannedAccountCanOnlySendFeedback) {
    UseLiveData(R"({"bannedUids": [10001]})");
    // The refused login still carries a token. Post returns the reply despite its error, and the
    // token is stored by hand so that the next requests fail for the ban and not for a missing
    // login.
    const protos::LoginResp login = ada.Post(Cmd::Login, "Method: 1 Account: 'ada'");
    EXPECT_EQ(login.errcode(), ErrCode::UserBanned);
    ada.token = login.token();
    EXPECT_EQ(ada.Try(Cmd::SignIn), ErrCode::UserBanned);
    ada.Do(Cmd::Feedback, "Body: 'me;why'");
    EXPECT_THAT(server->Reports("feedback"), ElementsAre("me;why"));

    // That first login made the account, which has to be whole once the ban is lifted.
    server->Arrange("ada", [](Account& account) { EXPECT_EQ(account.state.level(), 1); });
}

TEST_F(ServerAccountTest, NicknamesAreUniqueAndOnlyTheFirstIsFree) {
    bob.Login();
    ada.Do(Cmd::ChangeNick, "Nick: 'Ada1'");
    // Differs from Ada1 in case alone, so uniqueness ignores case.
    EXPECT_EQ(bob.Try(Cmd::ChangeNick, "Nick: 'ADA1'"), ErrCode::NickRepeat);
    EXPECT_EQ(bob.Try(Cmd::ChangeNick, "Nick: '<b>'"), ErrCode::NickNotAllow);
    EXPECT_EQ(ada.Try(Cmd::ChangeNick, "Nick: 'Ada2'"), ErrCode::PropNotEnough);
    // Exactly one change is paid for, which is why the balance ends at 0.
    Give(kCoins, catalog().nickPrice);
    ada.Do(Cmd::ChangeNick, "Nick: 'Ada2'");
    EXPECT_EQ(ada.Login().name(), "Ada2");
    EXPECT_EQ(ada.Held(kCoins), 0);
}

TEST_F(ServerAccountTest, ADeletedAccountIsGone) {
    const int uid = ada.Login().uid();
    // The kill puts ada on the leaderboard, so the empty list at the end shows that the deletion
    // removed the entry.
    Kill(ada);
    ada.Do(Cmd::DelAccount);
    EXPECT_EQ(ada.Try(Cmd::SignIn), ErrCode::TokenExpire);
    // The same name gets a new, higher uid, so the deleted account's number is not handed out
    // again.
    EXPECT_GT(ada.Login().uid(), uid);
    EXPECT_TRUE(ada.Do(Cmd::Rank, "Type: 1001").ranklist().empty());
}

TEST_F(ServerAccountTest, NoticesFollowTheLanguageAndAreNeverZeroBytes) {
    UseLiveData(R"({"notices": [{"title": {"en": "Hello", "de": "Hallo"}, "body": {"en": "..."}}]})");
    ada.Login();
    // The language belongs to the account that set it: bob, who set none, still gets the English
    // title.
    ada.Do(Cmd::SwithLang, "Lang: 'de'");
    EXPECT_EQ(ada.Post(Cmd::GetNotice).notice().at(0).title(), "Hallo");
    EXPECT_EQ(bob.Post(Cmd::GetNotice).notice().at(0).title(), "Hello");

    UseLiveData(R"({"notices": []})");
    EXPECT_TRUE(bob.Post(Cmd::GetNotice).notice().empty());
    // Live data is checked when it is loaded, so a reward naming an item without a row fails here
    // and not when someone claims it.
    EXPECT_THAT([&] { UseLiveData(R"({"likeReward": [[99997, 1]]})"); }, FailsWith("has no row 99997"));
}

TEST_F(ServerAccountTest, MailIsReadClaimedOnceDeletedAndExpires) {
    UseLiveData(R"({"mails": [
        {"key": "a", "title": {"en": "A"}, "body": {"en": ""}, "goods": [402010011],
         "rewards": [[50201, 1], [10104, 1], [1011, 1], [1010201, 1]]},
        {"key": "b", "title": {"en": "B"}, "body": {"en": ""}, "days": 2}]})");
    EXPECT_THAT(ada.Login().reddots(), ElementsAre(E_RedPoint::Mail));
    const auto mails = ada.Do(Cmd::GetMailList).maillist();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[1].expiretime(), "2026-01-09 12:00:00 +00:00");
    const int id = mails[0].id();
    EXPECT_TRUE(ada.Do(Cmd::ReadMail, "MailId: [{}, {}]", id, mails[1].id()).reddots().empty());
    // Mail a has been read, but its attachments are unclaimed, and deleting it now would lose
    // them.
    EXPECT_EQ(ada.Try(Cmd::DelMail, "MailId: {}", id), ErrCode::ParamException);

    // The bag is filled to the limit, so the one pill in the mail no longer fits and the claim is
    // refused as a whole.
    Give(kPill, tables.TbItemConfig[kPill].Limit.at(0));
    EXPECT_EQ(ada.Try(Cmd::GetMailAttach, "MailId: {}", id), ErrCode::BagFull);
    // The same request also reports one pill used. That report is counted before the claim, which
    // frees the place the attached pill needs.
    const auto claim =
        ada.Do(Cmd::GetMailAttach, "MailId: {} WeaponBullets {{ WeaponId: -1 BulletId: 50201 BulletNum: 1 }}", id);
    EXPECT_EQ(claim.armors_size(), 2);
    EXPECT_EQ(claim.weapons().at(0).id(), kPistol);
    EXPECT_EQ(claim.shops().at(0).id(), kMonthCardGoods);
    EXPECT_EQ(ada.Try(Cmd::GetMailAttach, "MailId: {}", id), ErrCode::Reuse);

    ada.Do(Cmd::DelMail, "MailId: {}", id);
    EXPECT_EQ(ada.Login().mailnum(), 1);
    // Mail b was given 2 days, so it is gone after them; mail a was deleted above.
    PassDays(2);
    EXPECT_EQ(ada.Login().mailnum(), 0);
}

TEST_F(ServerAccountTest, LeaderboardsRankTakeOneLikeAndPayWhenTheyClose) {
    // The mail count is taken before the boards close, as the base for the reward check at the
    // end.
    const int adaUid = ada.Login().uid(), bobUid = bob.Login().uid(), mails = bob.Login().mailnum();
    for (Client* killer : {&ada, &bob, &bob}) Kill(*killer);
    // The boards close half a day after the test's clock, so passing one day later on is certain
    // to cross the closing time.
    EXPECT_EQ(ada.Do(Cmd::RankReward).rewardinfo().at(0).endtime(), server->Now() + kSecondsPerDay / 2);
    EXPECT_EQ(ada.Do(Cmd::Rank, "Type: 1001").self().signuser(), -1);

    const int64_t coins = ada.Held(kCoins);
    const auto like = ada.Do(Cmd::Appreciation, "RankId: 1001 Uid: {}", bobUid);
    EXPECT_EQ(ada.Held(kCoins), coins + like.rewardlist().at(0).count());
    // The one like has been spent on bob, so a further one is refused.
    EXPECT_EQ(ada.Try(Cmd::Appreciation, "RankId: 1001 Uid: {}", adaUid), ErrCode::ExceedLimit);
    const auto board = ada.Do(Cmd::Rank, "Type: 1001");
    EXPECT_EQ(board.ranklist().at(0).ShortDebugString(),
              fmt::format(R"(Nick: "Vozu{0}" Uid: "{0}" Count: 2 Sort: 1 Appreciation: 1)", bobUid));
    EXPECT_EQ(board.self().sort(), 2);
    EXPECT_EQ(board.self().signuser(), bobUid);

    PassDays(1);
    EXPECT_TRUE(ada.Do(Cmd::Rank, "Type: 1001").ranklist().empty());
    // Logs in twice because the closing reward must arrive as one mail, not as another at each
    // login.
    for (int login = 0; login < 2; ++login) EXPECT_EQ(bob.Login().mailnum(), mails + 1);
}

}  // namespace
}  // namespace nf::server
