// The calls into the platform's sign-in, store, advertisements and analytics. Their answers come to SDKMgr.
#pragma once

#include <string>

#include "framework/PlatformTool.h"

namespace nf {

class GoogleSDK {
public:
    static void Login() { JniUtil::CallFunc("GoogleLogin", 0); }
    static void BindAccount() { JniUtil::CallFunc("GoogleLogin", 1); }
    static void Logout() { JniUtil::CallFunc("GoogleLogout"); }

    static void Pay(const std::string& product, int orderId) {
        JniUtil::CallFunc("GoolePay", product, std::to_string(orderId));
    }
    static void QueryPurchases() { JniUtil::CallFunc("QueryPurchases"); }
    /// Reports the revenue of a confirmed order.
    static void Purchase(const std::string& dollars, int orderId) {
        JniUtil::CallFunc("Purchased", dollars, std::to_string(orderId));
    }

    static void ShowRewardVideoAd(int adId) { JniUtil::CallFunc("ShowRewardAd", std::to_string(adId)); }

    static void LogEvent(const std::string& name) { JniUtil::CallFunc("LogEvent", name); }
    static void SignUp() { JniUtil::CallFunc("Sign", "Google"); }
};

}  // namespace nf
