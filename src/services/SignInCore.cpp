/*
 * Keeps the number of signed days and today's flag, set from the server's figures and moved on by
 * a successful sign-in, which also turns the dot off.
 */
#include "services/SignInCore.h"

#include "framework/HttpMgr.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kTrackSignIn = 107;

}  // namespace

void SignInCore::SyncSignInDataFromServer(int signInNum, int singStatus) {
    signInDays = signInNum;
    signedToday = singStatus != 0;
    if (!signedToday) RedPointCore::Ins().OpenRedPoint(E_RedPoint::Sign);
}

void SignInCore::SignIn() {
    if (signedToday) return UICore::Ins().Back();
    TrackCore::Ins().Tracking(kTrackSignIn);
    UILocker::LockUI(this);
    HttpMgr::Post(Cmd::SignIn, {}, {this, &SignInCore::OnReply});
}

void SignInCore::OnReply(const protos::SignInResp& reply) {
    UILocker::UnlockUI(this);
    if (!Succeeded(reply)) return;
    // Count and flag change together so that Today() stays put: 8 days unsigned give 8 % 7 + 1 =
    // 2, and 9 days signed give (9 - 1) % 7 + 1 = 2.
    ++signInDays;
    signedToday = true;
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::Sign);
    UICore::Ins().Back();
    UICore::Ins().PopupReward(ListOf(reply.props()), true, UICore::kRewardTitle);
}

}  // namespace nf
