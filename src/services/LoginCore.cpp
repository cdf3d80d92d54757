/*
 * Loads the last login from the device at start, writes it back on request, and links further
 * sign-ins to the account, with the UI locked while the server decides.
 */
#include "services/LoginCore.h"

#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/SaveCore.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"

namespace nf {
namespace {

constexpr const char* SaveKey = "LoginKey";
constexpr int kBindTimeout = 10;
constexpr int kBindFailedText = 100034;

}  // namespace

// These names are the keys in the save, so a renamed one no longer matches what devices already
// hold.
void LastLoginInfo::Describe(Fields& fields) {
    fields.Optional("Uid", Uid);
    fields.Optional("LoginTime", LoginTime);
    fields.Optional("loginType", loginType);
    fields.Optional("key", key);
    fields.Optional("autoLogin", autoLogin);
    fields.Optional("VisitorAccount", VisitorAccount);
}

Task LoginCore::Init() {
    lastLoginInfo = SaveCore::LoadIfExist<LastLoginInfo>(SaveKey);
    co_await NextFrame();
}

void LoginCore::SaveLastLoginInfo() const {
    SaveCore::Save(SaveKey, lastLoginInfo, true);
}

void LoginCore::BindAccount(int bindType, const std::string& code) {
    protos::BindThirdPartyReq request;
    request.set_account(code);
    request.set_thirdparty(bindType);
    UILocker::LockUI(this);
    const auto apply = [this](const protos::BindThirdPartyResp& reply) {
        // Comes before the check, or a refusal would leave the UI locked.
        UILocker::UnlockUI(this);
        if (!Succeeded(reply)) return UICore::Ins().FlyFontText(Lang::Get(kBindFailedText));
        // Adds to the known types. Repeats change nothing, as it is a set.
        BindTypeSet.insert(reply.thirdparty().begin(), reply.thirdparty().end());
        EventTool::Send(EventKey::OnBindSuccess);
    };
    HttpMgr::Post(Cmd::BindThirdParty, request, {this, apply}, kBindTimeout);
}

}  // namespace nf
