// Core's login: the request, and the handing out of the account's state to the managers that own its parts.
#include "framework/Core.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "framework/PlatformTool.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/IAPCore.h"
#include "services/MailCore.h"
#include "services/MallCore.h"
#include "services/SignInCore.h"
#include "services/SynthesisCore.h"
#include "services/TalentCore.h"
#include "services/TrackCore.h"
#include "services/VipCardCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr int kLoginTimeout = 10;
constexpr int kBannedText = 100018;
constexpr int kLoginPoint = 152;
constexpr int kSignUpPoint = 153;

int Channel() {
    return static_cast<int>(GameInit::Ins().Channel());
}

void ShowNotices(const protos::GetNoticeResp& resp) {
    if (resp.notice().empty()) {
        UICore::Ins().FlyFontText("暂无公告");
    } else {
        UICore::Ins().PopupOnly("NoticeUI", {ListOf(resp.notice())});
    }
}

void OfferAppeal() {
    UICore::Ins().PopupOnly("LoginFeedbackPopup", [] {});
}

}  // namespace

void Core::Login(const std::string& key, LoginMethod method) {
    HttpMgr::OpenLoginTimeOutPanel();
    TrackCore::Ins().Tracking(kLoginPoint);
    UILocker::LockUI(this);

    const PlatformInfo& device = PlatformTool::Instance().GetPlatformInfo();
    protos::LoginReq request;
    request.set_account(key);
    request.set_lang(LangCore::CurLang());
    request.set_method(static_cast<int>(method));
    request.set_channel(Channel());
    request.set_devicemodel(device.model);
    request.set_manufacturer(device.manufacturer);
    request.set_deviceid(device.deviceId);
    HttpMgr::Post(Cmd::Login, request, {this, &Core::OnLoginResp}, kLoginTimeout);
}

void Core::OnLoginResp(const protos::LoginResp& resp) {
    HttpMgr::CloseLoginTimeOutPanel();
    UILocker::UnlockUI(this);
    if (resp.errcode() == ErrCode::Success) {
        ApplyLogin(resp);
    } else if (resp.errcode() == ErrCode::UserBanned) {
        // The appeal is posted with it.
        HttpMgr::SetToken(resp.token());
        UICore::Ins().PopupOnly(UIPopup::CommonText, OfferAppeal, {Lang::Get(kBannedText)});
    }
}

/// The order matters: the player's attributes are worked out from the talents and the armour, and the red dots from
/// the bag.
void Core::ApplyLogin(const protos::LoginResp& resp) {
    uid = resp.uid();
    nickname = resp.name().empty() ? fmt::format("Vozu{}", uid) : resp.name();
    nameChanged = resp.changenicktimes() > 0;
    HttpMgr::SetToken(resp.token());
    TimeUtil::InitTimeOffset(static_cast<int>(resp.servertime()));
    if (resp.isnew() == 1) TrackCore::Ins().Tracking(kSignUpPoint);

    WeaponCore::Ins().OnGetWeaponData(resp);
    BagCore::Ins().OnGetBagData(resp);
    TalentCore::Ins().OnGetTalentData(resp);
    ArmorCore::Ins().OnGetArmorData(resp);
    ArmorCore::Ins().OnGetArmorSlots(resp);
    VipCardCore::Ins().OnGetVipCardData(resp);
    BattlePassCore::Ins().AdvancedStatus = static_cast<AdvancedPass>(resp.advancedstatus());
    MailCore::Ins().MailCnt = resp.mailnum();
    SynthesisCore::Ins().OnGetSynthesisList(ListOf(resp.proplist()));
    MallCore::Ins().OnGetMallData(resp);
    SignInCore::Ins().SyncSignInDataFromServer(resp.signinnum(), resp.singstatus());

    EventTool::Send(EventKey::OnLoginSuccess);
    IAPCore::Ins().QueryPurchases();
}

void Core::Rename(std::string newNickname) {
    nickname = std::move(newNickname);
    nameChanged = true;
}

void Core::RequestNotice() {
    protos::GetNoticeReq request;
    request.set_channel(Channel());
    HttpMgr::Post(Cmd::GetNotice, request, ShowNotices);
}

}  // namespace nf
