// The last login, kept on the device so that the next start need not ask, and the account's linked sign-ins.
#pragma once

#include <set>
#include <string>

#include "framework/Core.h"
#include "framework/CoreComponent.h"

namespace nf {

struct LastLoginInfo {
    void Describe(Fields& fields);

    int Uid = 0;
    std::string LoginTime;
    /// The method and the account key of the last attempt.
    LoginMethod loginType{};
    std::string key;
    bool autoLogin = false;
    /// The key of the account that the server made for this device's visitor.
    std::string VisitorAccount;
};

class LoginCore : public CoreComponent<LoginCore> {
public:
    Task Init() override;
    /// Flushes the save.
    void SaveLastLoginInfo() const;

    /// Links the account to a sign-in of the platform, and sends OnBindSuccess if the server agrees.
    void BindAccount(int bindType, const std::string& code);

    LastLoginInfo lastLoginInfo;
    std::set<int> BindTypeSet;
};

}  // namespace nf
