/*
 * Posts requests to the test server and checks what the player and the caller see when the answer
 * is late, lost, unreadable or refused. Each test first arranges the server's next answers, then
 * posts, moves time on and looks at the panels and the count of replies. The arrangement must
 * precede the post that it is meant for. Timeouts lead to a pause, then to a retry button, and
 * after three vain retries to a popup that restarts the game.
 */
#include "framework/HttpMgr.h"

#include "framework/Core.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "support/GameTest.h"

namespace nf {
namespace {

class HttpMgrTest : public GameTest {
protected:
    static constexpr const char* kPanel = "HttpMgr/TimeOutPanel";
    static constexpr const char* kRetry = "TimeOutPanel/Retry";

    HttpMgrTest() {
        LogIn();
        // Logging in sends requests too, and they would spoil the count of posts.
        server.ForgetRequests();
    }

    void Post(int timeout = 5) {
        protos::SwithLangReq request;
        request.set_lang("en");
        HttpMgr::Post(Cmd::SwithLang, request,
                      Action<const protos::SwithLangResp&>::Unowned([this](const auto&) { ++replies; }), timeout);
    }

    int replies = 0;
};

TEST_F(HttpMgrTest, ASilentServerPausesTheGameOffersThreeRetriesAndThenARestart) {
    // One loss for the first post and one for each of the three retries.
    for (int post = 0; post < 4; ++post) server.DropNext(Cmd::SwithLang);
    // The panels have to be reached over both of these.
    UILocker::LockUI("waiting");
    LoadingUI::Open();
    Post();
    Advance(4.9f);
    EXPECT_FALSE(TimeTools::IsPause());
    Advance(0.2f);
    EXPECT_TRUE(TimeTools::IsPause());

    for (int retry = 0; retry < 3; ++retry) {
        // The button appears about five seconds after the pause or the last tap: it is still
        // hidden at 4.7 and there at 5.1.
        Advance(4.7f);
        EXPECT_FALSE(IsShown(kRetry));
        Advance(0.4f);
        if (retry == 0) Screenshot("framework-retry");
        touch.Tap(kRetry);
    }
    // The third retry was the last, so this timeout gives the request up, closes the panel and
    // lifts the pause.
    Advance(5.1f);
    EXPECT_FALSE(IsShown(kPanel));
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_EQ(HttpMgr::PendingCount(), 0);
    const std::vector<server::Request> posts = server.Requests();
    ASSERT_EQ(posts.size(), 4u);
    // A retry repeats the id and the body unchanged, so it can be recognised as the same request.
    EXPECT_EQ(posts.front().requestId, posts.back().requestId);
    EXPECT_EQ(posts.front().body, posts.back().body);
    Screenshot("framework-timeout");

    touch.Tap("TimeOutPopup/ReLogin");
    Boot();
    EXPECT_EQ(Core::Ins().Uid(), 0);
    EXPECT_FALSE(IsShown("HttpMgr/TimeOutPopup"));
    EXPECT_EQ(replies, 0);
}

TEST_F(HttpMgrTest, OfSeveralRepliesOnlyTheFirstIsHandled) {
    // The first answer is due after 12 seconds. The retry at 10.2 is answered before that, and the
    // late answer falls within the 3 seconds that follow, when it must be ignored.
    server.DelayNext(Cmd::SwithLang, 12);
    Post();
    Advance(10.2f);
    touch.Tap(kRetry);
    Advance(3);

    EXPECT_EQ(replies, 1);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(IsShown(kPanel));
}

TEST_F(HttpMgrTest, WhatIsNoAnswerLeavesTheRequestToBeRetried) {
    ExpectError("the reply does not parse");
    ExpectError("服务器返回的内容为空！");
    // Three bad answers in a row: garbled, empty and a 503. Only the fourth sending, after the
    // third retry, gets a real one.
    server.GarbleNext(Cmd::SwithLang);
    server.RespondNext(std::to_string(Cmd::SwithLang.id), {});
    server.RespondNext(std::to_string(Cmd::SwithLang.id), {.status = 503});
    Post();

    for (int retry = 0; retry < 3; ++retry) {
        Await("the retry button", [] { return IsShown(kRetry); });
        EXPECT_EQ(replies, 0);
        touch.Tap(kRetry);
    }
    Settle();
    EXPECT_EQ(replies, 1);
}

TEST_F(HttpMgrTest, OneLongFrameOpensThePanelAroundTheRetryButton) {
    server.DropNext(Cmd::SwithLang);
    Post();
    // A single frame of 20 seconds spans both the timeout and the wait for the button.
    engine->Tick(20);

    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(Touches::CanReach(kRetry));
}

TEST_F(HttpMgrTest, AnExpiredTokenOnlyInterruptsOutsideTheStartScene) {
    UILocker::LockUI("waiting");
    server.RefuseNext(Cmd::SwithLang, ErrCode::TokenExpire);
    Post();
    Settle();
    // The handler is called even for a refusal; only the popup is left out in the start scene.
    EXPECT_EQ(replies, 1);
    EXPECT_FALSE(UICore::Ins().CurrentPopup());

    SceneCore::Ins().LoadScene("Scene12");
    server.RefuseNext(Cmd::SwithLang, ErrCode::TokenExpire);
    Post();
    Settle();
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(100027));
}

TEST_F(HttpMgrTest, RedDotsFollowTheHandler) {
    std::vector<int> heard;
    EventTool::Reg(EventKey::OnRedDotsUpdate, Action<const std::vector<int>&>::Unowned([&](const auto& ids) {
                       heard.insert(heard.end(), ids.begin(), ids.end());
                   }));
    protos::TalentResetResp reply;
    reply.add_reddots(E_RedPoint::Mail);
    server.ReplyNext(Cmd::TalentReset, reply);
    HttpMgr::Post(Cmd::TalentReset, {},
                  Action<const protos::TalentResetResp&>::Unowned([&](const auto&) { heard.push_back(-1); }));
    Settle();

    // The reply's own handler (-1) runs before the red dots are announced.
    EXPECT_THAT(heard, testing::ElementsAre(-1, E_RedPoint::Mail));
}

}  // namespace
}  // namespace nf
