// Where the platform's answers arrive: by method name, each with one text. GoogleSDK.h has the calls that go out.
#pragma once

#include <string>

#include "framework/Core.h"

namespace nf {

class SDKMgr : public SceneSingleton<SDKMgr> {
public:
    void Describe(Fields& fields) override;

    /// `account` is only used for LoginMethod::Account.
    static void DoLogin(LoginMethod method, const std::string& account);
    static void OnBindAccount(int type);

private:
    void OnGoogleLoginResp(const std::string& result);
    void DoLoginError(const std::string& code);
    void OnBindAccountResp(const std::string& result);
    void OnGoogleLogout();
    void OnPaySuccess(const std::string& result);
    void OnError(const std::string& code);
    void OnAdShow();
    void OnAdResult(const std::string& result);
    void OnErrorLog(const std::string& text);
};

}  // namespace nf
