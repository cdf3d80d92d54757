// The desktop's stand-in for the phone's services: a development sign-in, a store that charges nothing, a short
// advertisement, and an analytics log. Like the phone, it takes calls by name and answers SDKMgr in a later frame.
#pragma once

#include <optional>

#include "engine/core/Task.h"
#include "engine/storage/KeyedStore.h"
#include "framework/PlatformTool.h"

namespace nf {

class DesktopBridge : public PlatformBridge {
public:
    /// How the next calls turn out. Left alone, everything succeeds.
    struct Script {
        std::string identity = "desktop-player";
        /// The platform's error code for a sign-in or a binding.
        std::optional<std::string> signInError;
        /// Sent in place of a well-formed sign-in result.
        std::optional<std::string> signInResult;
        std::optional<std::string> storeError;
        /// The payment is taken, but only reported when unfinished purchases are asked for.
        bool losePayment = false;
        std::string adResult = "Success";
        float adSeconds = 3;
    };

    DesktopBridge();

    std::string GetPlatformInfo() override;
    void Call(const std::string& funcName, const std::vector<Json>& args) override;

    Script script;

private:
    void SignIn(bool binding);
    void Pay(const std::string& sku, const std::string& orderId);
    void ReportUnfinished();
    void SetUnfinished(const std::map<std::string, std::string>& skuByOrder);
    std::map<std::string, std::string> Unfinished() const;
    Task PlayAdvertisement();

    void Answer(std::string method, std::string argument);
    Task AnswerNextFrame(std::string method, std::string argument);

    KeyedStore store{"platform.json"};
};

}  // namespace nf
