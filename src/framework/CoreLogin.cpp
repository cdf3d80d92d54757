// Core's login: the request, and the handing out of the account's state to the managers that own its parts.
#include "framework/Core.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "framework/PlatformTool.h"
#include "framework/TimeTools.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LevelCore.h"
#include "level/MapCore.h"
#include "player/PlayerCore.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/IAPCore.h"
#include "services/LoginCore.h"
#include "services/MailCore.h"
#include "services/MallCore.h"
#include "services/SignInCore.h"
#include "services/SynthesisCore.h"
#include "services/TalentCore.h"
#include "services/TrackCore.h"
#include "services/VipCardCore.h"
#include "services/WeaponCore.h"
#include "services/platform/GoogleSDK.h"

namespace nf {
namespace {

// Applies to the login post alone; RequestNotice passes no timeout of its own.
constexpr int kLoginTimeout = 10;
constexpr int kBannedText = 100018;
// Tracked for each attempt, before the request is sent, while kSignUpPoint waits for a successful
// reply that marks the account as new.
constexpr int kLoginPoint = 152;
constexpr int kSignUpPoint = 153;

int Channel() {
    return static_cast<int>(GameInit::Ins().Channel());
}

/// "1/7/2026 3:04:05 PM"
std::string DateTimeText(std::chrono::local_seconds time) {
    // Splitting at midnight leaves the time of day as the remainder: 15:04:05 gives 3:04:05 PM
    // through make12, and an hour of 0 comes out as 12 AM. Only minutes and seconds are padded to
    // two digits.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", unsigned(date.month()), unsigned(date.day()), int(date.year()),
                       std::chrono::make12(clock.hours()).count(), clock.minutes().count(), clock.seconds().count(),
                       std::chrono::is_am(clock.hours()) ? "AM" : "PM");
}

// Completes the record that Login began with the key and the method, then saves it once with all
// fields in place. The visitor account is taken from the reply only for a NewVisitor login; after
// other methods the stored one stays as it was.
void RememberLogin(const protos::LoginResp& resp) {
    LastLoginInfo& last = LoginCore::Ins().lastLoginInfo;
    last.Uid = resp.uid();
    last.LoginTime = DateTimeText(TimeTools::Now());
    last.autoLogin = true;
    if (last.loginType == LoginMethod::NewVisitor) last.VisitorAccount = resp.visitoraccount();
    LoginCore::Ins().SaveLastLoginInfo();
}

void ShowNotices(const protos::GetNoticeResp& resp) {
    // An empty list gets a passing text, so the notice window opens only with something to show.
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
    // Paired with the UnlockUI in OnLoginResp, which must name the same owner.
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
    // Stored before the post because RememberLogin reads loginType back when the reply arrives.
    // The key and method are therefore already replaced in memory even if the login is then
    // refused.
    LoginCore::Ins().lastLoginInfo.key = key;
    LoginCore::Ins().lastLoginInfo.loginType = method;
    HttpMgr::Post(Cmd::Login, request, {this, &Core::OnLoginResp}, kLoginTimeout);
}

void Core::OnLoginResp(const protos::LoginResp& resp) {
    // The panel and the lock go before the error code is looked at, so a refused login releases
    // the screen as well.
    HttpMgr::CloseLoginTimeOutPanel();
    UILocker::UnlockUI(this);
    if (resp.errcode() == ErrCode::Success) {
        ApplyLogin(resp);
    } else if (resp.errcode() == ErrCode::UserBanned) {
        // The appeal is posted with it.
        HttpMgr::SetToken(resp.token());
        // OfferAppeal is handed over as the popup's callback and is not called here.
        UICore::Ins().PopupOnly(UIPopup::CommonText, OfferAppeal, {Lang::Get(kBannedText)});
    }
}

/// The order matters: the player's attributes are worked out from the talents and the armour, and the red dots from
/// the bag.
void Core::ApplyLogin(const protos::LoginResp& resp) {
    uid = resp.uid();
    // A player without a name is shown one made from the id: uid 42 becomes "Vozu42". This one is
    // kept in memory here and not sent back.
    nickname = resp.name().empty() ? fmt::format("Vozu{}", uid) : resp.name();
    nameChanged = resp.changenicktimes() > 0;
    // Set ahead of the managers and the purchase query, so that whatever they post comes after the
    // new token is in place.
    HttpMgr::SetToken(resp.token());
    TimeUtil::InitTimeOffset(static_cast<int>(resp.servertime()));
    if (resp.isnew() == 1) {
        GoogleSDK::SignUp();
        TrackCore::Ins().Tracking(kSignUpPoint);
    }

    WeaponCore::Ins().OnGetWeaponData(resp);
    WeaponCore::Ins().legendaryCount = resp.guarantee4times();
    WeaponCore::Ins().epicCount = resp.guarantee3times();
    BagCore::Ins().OnGetBagData(resp);
    TalentCore::Ins().OnGetTalentData(resp);
    ArmorCore::Ins().OnGetArmorData(resp);
    ArmorCore::Ins().OnGetArmorSlots(resp);
    LevelCore::Ins().OnGetLevelData(resp);
    VipCardCore::Ins().OnGetVipCardData(resp);
    PlayerAttr& attributes = PlayerCore::Ins().PlayerAttr();
    // A reply with level 0 counts as level 1, so the attributes never start from level 0 here.
    attributes.playerLevel = resp.curlevel() == 0 ? 1 : resp.curlevel();
    attributes.curExp = resp.curexp();
    // Must stay below the talent and armour calls above, since it works from what they have
    // stored.
    attributes.UpdateTalentAttr();
    BattlePassCore::Ins().AdvancedStatus = static_cast<AdvancedPass>(resp.advancedstatus());
    MailCore::Ins().MailCnt = resp.mailnum();
    SynthesisCore::Ins().OnGetSynthesisList(ListOf(resp.proplist()));
    MallCore::Ins().OnGetMallData(resp);
    TeachCore::Ins().SyncTeachDataFromServer(ListOf(resp.beginnertask()));
    SignInCore::Ins().SyncSignInDataFromServer(resp.signinnum(), resp.singstatus());
    MapCore::Ins().SyncServerData(ListOf(resp.unlockmaplist()));
    // Insertion only adds: bindings already in the set stay there, and nothing in this method
    // removes one.
    LoginCore::Ins().BindTypeSet.insert(resp.thirdparty().begin(), resp.thirdparty().end());

    // Send runs its handlers inside this call, so it has to follow the filling of the managers.
    // Handlers still see the last login's record without the new uid and time, and an exception
    // from one would skip the two steps below.
    EventTool::Send(EventKey::OnLoginSuccess);
    RememberLogin(resp);
    IAPCore::Ins().QueryPurchases();
}

// Changes only the local copy and sends neither a request nor an event; the flag is set even if
// the new name equals the old.
void Core::Rename(std::string newNickname) {
    nickname = std::move(newNickname);
    nameChanged = true;
}

void Core::RequestNotice() {
    protos::GetNoticeReq request;
    request.set_channel(Channel());
    // The handler is a free function with no owner, so unlike the login's reply it is not bound to
    // this Core.
    HttpMgr::Post(Cmd::GetNotice, request, ShowNotices);
}

}  // namespace nf
