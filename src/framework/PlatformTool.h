// The bridge to the phone: what it says about itself, and calls by name into its sign-in, store and advertisements.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace nf {

/// The other side of the bridge. The application installs one before the first scene loads; it outlives restarts.
class PlatformBridge : public Object {
public:
    static void Install(Ref<PlatformBridge> bridge);
    /// Throws if none is installed.
    static PlatformBridge& Current();

    /// A JSON text with PlatformInfo's members.
    virtual std::string GetPlatformInfo() = 0;
    /// What comes of a call is reported in a later frame, never from inside it.
    virtual void Call(const std::string& funcName, const std::vector<Json>& args) = 0;
};

struct PlatformInfo {
    void Describe(Fields& fields);

    std::string region;  ///< A country code: "US".
    std::string regionDisplay;
    std::string language;  ///< A language code: "en".
    std::string deviceId;
    std::string osVersions;
    std::string model;
    std::string symbol;
    std::string manufacturer;
};

class PlatformTool {
public:
    static PlatformTool& Instance();

    /// Asks the platform only once.
    const PlatformInfo& GetPlatformInfo();

private:
    std::optional<PlatformInfo> platformInfo;
};

class JniUtil {
public:
    /// The arguments are texts, numbers and flags.
    template <class... Args>
    static void CallFunc(const std::string& funcName, const Args&... args) {
        PlatformBridge::Current().Call(funcName, {ToArgument(args)...});
    }

private:
    static Json ToArgument(const char* text) { return Json::String(text); }
    static Json ToArgument(const auto& value) { return ToJson(value); }
};

}  // namespace nf
