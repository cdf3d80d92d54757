/*
 * Runs the start screen, where the ordinary logins first pass a version check with the server. A
 * button, or OnRefresh without a method, calls CheckCanLogin; the method travels with the request
 * to OnVersionReply, which shows a popup, starts that login, or falls back to the saved one. The
 * outcome of a login comes back as an event: success swaps the login panel for the enter panel,
 * and an error offers another try. The developers' server button skips the check.
 */
#include "services/screens/StartUI.h"

#include "engine/host/Device.h"
#include "engine/net/Http.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "framework/Clog.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "services/LoginCore.h"
#include "services/TrackCore.h"
#include "services/platform/SDKMgr.h"

namespace nf {
namespace {

constexpr const char* Ver = "{0}checkVersion?version={1}&channelld={2}&lang={3}";
// In seconds.
constexpr float kVersionTimeout = 10;

namespace Texts {
constexpr int MustUpdate = 100003;
constexpr int Version = 100023;
constexpr int PlayAsVisitor = 100030;
constexpr int BindHint = 100031;
constexpr int SignInFailed = 100035;
constexpr int TryAgain = 100036;
}  // namespace Texts

namespace Points {
constexpr int LoginPressed = 2;
constexpr int LoggedIn = 3;
constexpr int EnterPressed = 4;
// A check begun by a button ends in one of the next three points, or in none of them if the
// request fails or the reply is null.
constexpr int CheckBegun = 147;
constexpr int MustUpdate = 148;
constexpr int StoppedByNotice = 149;
constexpr int CheckPassed = 150;
constexpr int VisitorPressed = 179;
}  // namespace Points

struct VersionInfo {
    // All fields are optional: a reply that lacks them keeps the zeros, which neither demand an
    // update nor stop the login.
    void Describe(Fields& fields) {
        fields.Optional("UpdateType", UpdateType);
        fields.Optional("Updated", Updated);
        fields.Optional("Status", Status);
        fields.Optional("Content", Content);
    }

    int UpdateType = 0;  ///< 1: the game must be updated, from the link `Updated`.
    std::string Updated;
    int Status = 0;  ///< 1: nobody can log in, for the reason in `Content`.
    std::string Content;
};

void Track(int point) {
    TrackCore::Ins().Tracking(point);
}

}  // namespace

void StartUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("enterGameBtn", enterGameBtn);
    fields.Required("loginBtn", loginBtn);
    fields.Required("outLoginBtn", outLoginBtn);
    fields.Required("googleLoginBtn", googleLoginBtn);
    fields.Required("visitorLoginBtn", visitorLoginBtn);
    fields.Required("settingBtn", settingBtn);
    fields.Required("noticeBtn", noticeBtn);
    fields.Required("loginPanel", loginPanel);
    fields.Required("enterGamePanel", enterGamePanel);
    fields.Required("uidText", uidText);
    fields.Required("accountInput", accountInput);
    fields.Required("txtVer", txtVer);
}

void StartUI::OnInit() {
    enterGameBtn->AddListener({this, &StartUI::OnClickEnterGame});
    loginBtn->AddListener({this, &StartUI::OnClickLogin});
    outLoginBtn->AddListener({this, &StartUI::OnClickOutLogin});
    googleLoginBtn->AddListener({this, &StartUI::OnClickGoogleLogin});
    visitorLoginBtn->AddListener({this, &StartUI::OnClickVisitorLogin});
    settingBtn->AddListener([] { UICore::Ins().Open("SettingUI", {false}); });
    noticeBtn->AddListener([] { Core::Ins().RequestNotice(); });
    EventTool::Reg(EventKey::OnLoginSuccess, {this, &StartUI::OnLoginSuccess});
    EventTool::Reg(EventKey::OnLoginError, {this, &StartUI::OnLoginError});

    // The enter panel stays hidden until OnLoginSuccess, so the game cannot be entered from here
    // before a login.
    enterGamePanel->SetActive(false);
    loginPanel->SetActive(true);
    googleLoginBtn->GetObject().SetActive(GameInit::Ins().Channel() == ChannelType::GOOGLE);
    // The other server is for developers.
    outLoginBtn->GetObject().SetActive(GameInit::Ins().IsDebug());
}

void StartUI::OnRefresh(const UIArgs&) {
    // No button was pressed, so no method is passed: the check still runs, and if it passes only a
    // saved login can follow.
    CheckCanLogin(std::nullopt);
    txtVer->SetText(Lang::Get(Texts::Version, Device::AppVersion()));
}

// Opens the waiting panel that OnVersionReply closes. The beginning is tracked only for a pressed
// button, so automatic checks do not add to that count.
void StartUI::CheckCanLogin(std::optional<LoginMethod> method) {
    HttpMgr::OpenLoginTimeOutPanel();
    if (method) Track(Points::CheckBegun);
    const GameInit& boot = GameInit::Ins();
    // The version and the language are free text inside a query and are escaped; the channel is
    // sent as its enum number.
    const std::string url = Format(Ver, boot.ServerURL(), Http::Escape(Device::AppVersion()),
                                   static_cast<int>(boot.Channel()), Http::Escape(LangCore::CurLang()));
    Http::Send({.url = url, .timeoutSeconds = kVersionTimeout},
               {this, [this, method](const HttpResponse& response) { OnVersionReply(response, method); }});
}

// Decides in a fixed order: a forced update wins over a notice, and both win over any login. With
// UpdateType 1 and Status 1 only the update popup appears. A failed request is just logged and
// starts no login, so the player has to press a button again.
void StartUI::OnVersionReply(const HttpResponse& response, std::optional<LoginMethod> method) {
    HttpMgr::CloseLoginTimeOutPanel();
    if (!response.IsSuccess()) return Clog::LogW("the version check failed: " + response.error);
    const Json reply = Json::Parse(response.body);
    if (reply.IsNull()) return Clog::Log("失败");

    const auto version = FromJsonLenient<VersionInfo>(reply);
    if (version.UpdateType == 1) {
        Track(Points::MustUpdate);
        // The link is captured by copy, since version is gone by the time the popup is answered.
        const Action<> openStore{this, [link = version.Updated] { Device::OpenUrl(link); }};
        UICore::Ins().PopupOnly(UIPopup::CommonText, openStore, {Lang::Get(Texts::MustUpdate)});
    } else if (version.Status == 1) {
        Track(Points::StoppedByNotice);
        UICore::Ins().PopupOnly(UIPopup::CommonText, [] {}, {version.Content});
    } else if (method) {
        Track(Points::CheckPassed);
        // The account text is read when the reply arrives, not at the press, so what is typed
        // while waiting counts.
        SDKMgr::DoLogin(*method, accountInput->GetText());
    } else {
        LogInAutomatically();
    }
}

void StartUI::LogInAutomatically() {
    // A copy, so the key handed to Login does not point into the stored record.
    const LastLoginInfo last = LoginCore::Ins().lastLoginInfo;
    // A saved visitor login needs its key: NewVisitor with an empty key stops here, while another
    // method with an empty key goes on.
    if (!last.autoLogin || (last.loginType == LoginMethod::NewVisitor && last.key.empty())) return;
    Core::Ins().Login(last.key, last.loginType);
}

void StartUI::OnClickLogin() {
    Track(Points::LoginPressed);
    CheckCanLogin(LoginMethod::Account);
}

void StartUI::OnClickOutLogin() {
    // The server has to be switched before Login is called. This path makes no version check.
    GameInit::Ins().UseOutServer();
    Core::Ins().Login(accountInput->GetText(), LoginMethod::Account);
}

void StartUI::OnClickGoogleLogin() {
    Track(Points::LoginPressed);
    CheckCanLogin(LoginMethod::Platform);
}

void StartUI::OnClickVisitorLogin() {
    Track(Points::VisitorPressed);
    CheckCanLogin(LoginMethod::NewVisitor);
}

void StartUI::OnClickEnterGame() {
    Track(Points::EnterPressed);
    Core::Ins().OnClickEnterGame(false);
}

void StartUI::OnLoginSuccess() {
    Track(Points::LoggedIn);
    loginPanel->SetActive(false);
    enterGamePanel->SetActive(true);
    uidText->SetText(Format("UID:{0}", Core::Ins().Uid()));
    // One binding of any kind is enough to skip the hint about binding the account.
    if (!LoginCore::Ins().BindTypeSet.empty()) return;
    UICore::Ins().PopupOnly(UIPopup::CommonText, [] {}, {Lang::Get(Texts::BindHint)});
}

void StartUI::OnLoginError(const std::string&) {
    // Done before the check for an active screen, so the waiting panel also closes when this
    // screen is hidden.
    HttpMgr::CloseLoginTimeOutPanel();
    // The error may be a binding's, from the settings inside a level, where logging in anew would swap the account.
    if (!IsActiveAndEnabled()) return;
    // Both answers go through the button handlers, so the version check runs again before the next
    // attempt. The first starts the platform login, the second a visitor's.
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, {this, &StartUI::OnClickGoogleLogin},
                                  {this, &StartUI::OnClickVisitorLogin}, Lang::Get(Texts::TryAgain),
                                  Lang::Get(Texts::PlayAsVisitor), {Lang::Get(Texts::SignInFailed)});
}

}  // namespace nf
