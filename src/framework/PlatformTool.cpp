/*
 * Hands out the installed bridge and the phone's description of itself, both held in engine state.
 * GetPlatformInfo() goes through PlatformBridge::Current(), so Install() has to come first; the
 * parsed answer then stays with PlatformTool, and later requests skip the bridge.
 */
#include "framework/PlatformTool.h"

#include "engine/core/Engine.h"

namespace nf {
namespace {

struct Installed {
    Ref<PlatformBridge> bridge;
};

}  // namespace

void PlatformBridge::Install(Ref<PlatformBridge> bridge) {
    Engine::Get<Installed>().bridge = std::move(bridge);
}

PlatformBridge& PlatformBridge::Current() {
    const Ref<PlatformBridge>& bridge = Engine::Get<Installed>().bridge;
    if (!bridge) Fail("no platform bridge is installed");
    return *bridge;
}

void PlatformInfo::Describe(Fields& fields) {
    fields.Optional("region", region);
    fields.Optional("regionDisplay", regionDisplay);
    fields.Optional("language", language);
    fields.Optional("deviceId", deviceId);
    fields.Optional("osVersions", osVersions);
    fields.Optional("model", model);
    fields.Optional("symbol", symbol);
    fields.Optional("manufacturer", manufacturer);
}

PlatformTool& PlatformTool::Instance() {
    return Engine::Get<PlatformTool>();
}

const PlatformInfo& PlatformTool::GetPlatformInfo() {
    if (!platformInfo) {
        // A throw from the bridge or the parser leaves the cache empty, so the next call asks
        // again.
        platformInfo = FromJsonLenient<PlatformInfo>(Json::Parse(PlatformBridge::Current().GetPlatformInfo()));
    }
    return *platformInfo;
}

}  // namespace nf
