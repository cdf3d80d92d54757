/*
 * Passes the platform's answers about sign-in, payment and advertisements to the services that act
 * on them, and starts sign-in itself. DoLogin either logs in directly or asks the platform, whose
 * answer comes back later through OnGoogleLoginResp. Answers arrive as text; those for sign-in and
 * payment go through Parse, and an unreadable one closes the waiting panel where the game had
 * opened one.
 */
#include "services/platform/SDKMgr.h"

#include "engine/host/Device.h"
#include "engine/net/Http.h"
#include "framework/Clog.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "protocol/DevPlatform.h"
#include "services/IAPCore.h"
#include "services/LoginCore.h"
#include "services/MallCore.h"
#include "services/TrackCore.h"
#include "services/platform/GoogleSDK.h"

namespace nf {
namespace {

constexpr int kTrackSignInAnswer = 151;
constexpr int kConfirmPayment = 3;
constexpr float kErrorLogTimeout = 30;

struct LoginResult {
    void Describe(Fields& fields) {
        fields.Optional("token", token);
        fields.Optional("Type", Type);
    }

    std::string token;
    int Type = 0;
};

struct PayResult {
    void Describe(Fields& fields) {
        fields.Optional("purchaseToken", purchaseToken);
        fields.Optional("orderId", orderId);
    }

    std::string purchaseToken, orderId;
};

/// Nothing unless the text is such a record. It is never logged: it holds a token.
template <class Record>
std::optional<Record> Parse(const std::string& text) {
    try {
        const Json json = Json::Parse(text);
        // Valid JSON that is not a map, such as a bare number, falls through to the same warning
        // as text that cannot be parsed.
        if (json.IsMap()) return FromJsonLenient<Record>(json);
    } catch (const Error&) {
    }
    Clog::LogW(fmt::format("the platform's {} cannot be read", TypeName(typeid(Record))));
    return std::nullopt;
}

}  // namespace

void SDKMgr::Describe(Fields& fields) {
    Component::Describe(fields);
    // The methods are registered under these texts, so renaming a method must leave its text as
    // the caller knows it.
    fields.Method("OnGoogleLoginResp", this, &SDKMgr::OnGoogleLoginResp);
    fields.Method("DoLoginError", this, &SDKMgr::DoLoginError);
    fields.Method("OnBindAccountResp", this, &SDKMgr::OnBindAccountResp);
    fields.Method("OnGoogleLogout", this, &SDKMgr::OnGoogleLogout);
    fields.Method("OnPaySuccess", this, &SDKMgr::OnPaySuccess);
    fields.Method("OnError", this, &SDKMgr::OnError);
    fields.Method("OnAdShow", this, &SDKMgr::OnAdShow);
    fields.Method("OnAdResult", this, &SDKMgr::OnAdResult);
    fields.Method("OnErrorLog", this, &SDKMgr::OnErrorLog);
}

void SDKMgr::DoLogin(LoginMethod method, const std::string& account) {
    // A copy: logging in writes the saved record.
    const std::string visitor = LoginCore::Ins().lastLoginInfo.VisitorAccount;
    switch (method) {
        case LoginMethod::Account: Core::Ins().Login(account, method); break;
        case LoginMethod::NewVisitor:
            // A saved visitor account is logged in to again as an ordinary account; only an empty
            // one asks for a new visitor.
            Core::Ins().Login(visitor, visitor.empty() ? method : LoginMethod::Account);
            break;
        case LoginMethod::Platform:
            // The panel covers the wait for the platform, whose answer does not come from this
            // call.
            HttpMgr::OpenLoginTimeOutPanel();
            GoogleSDK::Login();
            break;
    }
}

void SDKMgr::OnBindAccount(int type) {
    if (type == DevPlatform::kSignInType) GoogleSDK::BindAccount();
}

void SDKMgr::OnGoogleLoginResp(const std::string& result) {
    TrackCore::Ins().Tracking(kTrackSignInAnswer);
    // Parsing serves only as a check here. Login gets the whole text, not the token taken from it.
    if (Parse<LoginResult>(result)) {
        Core::Ins().Login(result, LoginMethod::Platform);
    } else {
        HttpMgr::CloseLoginTimeOutPanel();
    }
}

void SDKMgr::DoLoginError(const std::string& code) {
    EventTool::Send(EventKey::OnLoginError, code);
}

void SDKMgr::OnBindAccountResp(const std::string& result) {
    if (const auto signIn = Parse<LoginResult>(result)) LoginCore::Ins().BindAccount(signIn->Type, signIn->token);
}

void SDKMgr::OnGoogleLogout() {
    GoogleSDK::Logout();
}

void SDKMgr::OnPaySuccess(const std::string& result) {
    if (const auto payment = Parse<PayResult>(result)) {
        // The panel is not closed on this path, as the order still has to be confirmed through
        // MallCore.
        MallCore::Ins().OnPaySuccess(payment->orderId, kConfirmPayment, payment->purchaseToken);
    } else {
        HttpMgr::CloseMallTimeOutPanel();
    }
}

void SDKMgr::OnError(const std::string& code) {
    // The length is checked because texts compare character by character: "10" lies between "1"
    // and "5" and would otherwise pass. Other codes leave the panel as it is.
    if (code.size() == 1 && code >= "1" && code <= "5") HttpMgr::CloseMallTimeOutPanel();
}

void SDKMgr::OnAdShow() {
    IAPCore::Ins().OnAdShow();
}

void SDKMgr::OnAdResult(const std::string& result) {
    const auto says = [&](AdResultMessage message) {
        // The platform's answer may be either the name of the result or its number written as
        // text.
        return result == NameOf(message) || result == std::to_string(static_cast<int>(message));
    };
    using enum AdResultMessage;
    // A text that matches neither Success nor Break counts as Fail, so IAPCore gets an outcome for
    // every answer.
    IAPCore::Ins().OnAdResult(says(Success) ? Success : says(Break) ? Break : Fail);
}

void SDKMgr::OnErrorLog(const std::string& text) {
    const PlatformInfo& device = PlatformTool::Instance().GetPlatformInfo();
    const std::string line =
        Format("{0}-ver-{1}-dev-{2}-osVersions-{3}", text, Device::AppVersion(), device.model, device.osVersions);
    // Nothing here looks at the outcome of the upload, so a log line that fails to arrive is not
    // sent again.
    Http::Send({.method = HttpMethod::Post,
                .url = GameInit::Ins().ServerURL() + "ClientLog",
                .form = {{"log", line}},
                .timeoutSeconds = kErrorLogTimeout},
               {});
}

}  // namespace nf
