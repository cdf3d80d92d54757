/*
 * Plays the phone's part from a script of outcomes: Call picks a handler by the function's name,
 * and the handler replies to a method of SDKMgr, also by name. Replies wait a frame first, so none
 * arrives inside the call that caused it. Purchases not yet confirmed are kept in the store alone,
 * as SKUs by order id, and read afresh each time, so they outlast the process.
 */
#include "app/DesktopBridge.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/host/Device.h"
#include "engine/scene/Template.h"
#include "engine/storage/Crypto.h"
#include "engine/ui/Image.h"
#include "framework/TimeTools.h"
#include "protocol/DevPlatform.h"
#include "services/platform/SDKMgr.h"

namespace nf {
namespace {

constexpr const char* kDeviceIdKey = "deviceId";
constexpr const char* kUnfinishedKey = "unfinishedPurchases";
constexpr const char* kAdvertisementHold = "advertisement";

std::string PaymentResult(const std::string& sku, const std::string& orderId) {
    return ToJson(std::map<std::string, std::string>{
                      {"orderId", orderId}, {"purchaseToken", DevPlatform::PurchaseToken(orderId, sku)}, {"sku", sku}})
        .Dump();
}

}  // namespace

DesktopBridge::DesktopBridge() {
    // The id is made on the first run and flushed at once, so that later runs report the same
    // device.
    if (store.Has(kDeviceIdKey)) return;
    store.Set(kDeviceIdKey, NewGuid());
    store.Flush();
}

std::string DesktopBridge::GetPlatformInfo() {
    const Device& device = Device::Get();
    return ToJson(PlatformInfo{.region = device.region,
                               .regionDisplay = device.region,
                               .language = device.language,
                               .deviceId = store.Get<std::string>(kDeviceIdKey),
                               .osVersions = device.systemVersion,
                               .model = device.model,
                               .symbol = "$",
                               .manufacturer = "Desktop"})
        .Dump();
}

void DesktopBridge::Call(const std::string& funcName, const std::vector<Json>& args) {
    if (funcName == "GoogleLogin") {
        SignIn(args.at(0).AsInteger() == 1);
    } else if (funcName == "GoolePay") {
        Pay(args.at(0).AsString(), args.at(1).AsString());
    } else if (funcName == "QueryPurchases") {
        ReportUnfinished();
    } else if (funcName == "ShowRewardAd") {
        Scheduler::Start(PlayAdvertisement(), TaskStage::RealTime);
    } else {
        // A confirmed order is logged below as well. An order id that is not stored erases
        // nothing, and SetUnfinished then writes nothing.
        if (funcName == "Purchased") {
            auto unfinished = Unfinished();
            unfinished.erase(args.at(1).AsString());
            SetUnfinished(unfinished);
        }
        // The desktop's analytics service is its output: each moment of play, as the phone's would send it.
        fmt::print("analytics: {} {}\n", funcName, Json::Array(args).Dump());
        std::fflush(stdout);
    }
}

void DesktopBridge::SignIn(bool binding) {
    // A scripted error wins over a scripted result, and goes to the same method for a sign-in and
    // a binding.
    if (script.signInError) return Answer("DoLoginError", *script.signInError);
    const Json result = Json::Map({{"id", Json::String(script.identity)},
                                   {"name", Json::String(script.identity)},
                                   {"token", Json::String(DevPlatform::SignInToken(script.identity))},
                                   {"Type", Json::Integer(DevPlatform::kSignInType)}});
    Answer(binding ? "OnBindAccountResp" : "OnGoogleLoginResp", script.signInResult.value_or(result.Dump()));
}

void DesktopBridge::Pay(const std::string& sku, const std::string& orderId) {
    if (script.storeError) return Answer("OnError", *script.storeError);
    // Kept until the game confirms it, so that a payment survives a quit in between.
    auto unfinished = Unfinished();
    // Keyed by order, so paying the same order again replaces its entry. With losePayment set, the
    // entry stays and no answer goes out until ReportUnfinished finds it.
    unfinished[orderId] = sku;
    SetUnfinished(unfinished);
    if (!script.losePayment) Answer("OnPaySuccess", PaymentResult(sku, orderId));
}

void DesktopBridge::ReportUnfinished() {
    for (const auto& [orderId, sku] : Unfinished()) Answer("OnPaySuccess", PaymentResult(sku, orderId));
    // Once is enough: cards and passes are never confirmed to the store, and the server refuses a repeat.
    SetUnfinished({});
}

std::map<std::string, std::string> DesktopBridge::Unfinished() const {
    return store.Has(kUnfinishedKey) ? store.Get<decltype(Unfinished())>(kUnfinishedKey) : decltype(Unfinished())();
}

void DesktopBridge::SetUnfinished(const std::map<std::string, std::string>& skuByOrder) {
    // A missing key reads as an empty map, so clearing a list that was never stored writes
    // nothing.
    if (skuByOrder == Unfinished()) return;
    store.Set(kUnfinishedKey, skuByOrder);
    store.Flush();
}

Task DesktopBridge::PlayAdvertisement() {
    // Awaited here, not started through Answer, so that OnAdShow is delivered before the game is
    // paused.
    co_await AnswerNextFrame("OnAdShow", "");
    // A phone plays the advertisement over the game, which stands still in the background until it ends.
    TimeTools::Pause(kAdvertisementHold);
    const Handle<SceneObject> screen = Assets::Load<Template>("Desktop/Advertisement")->Instantiate();
    const Handle<Image> progress = screen->FindDescendant("Fill")->GetComponent<Image>();
    // With adSeconds at 3 and frames of 0.5 s, the bar is set to 0, 1/6 and so on up to 5/6, and
    // then the loop ends. The screen is tested again after each wait, as it may have been
    // destroyed meanwhile, and the bar with it. Zero seconds skips the loop, and so the division.
    for (float shown = 0; screen && shown < script.adSeconds; shown += Time::UnscaledDelta()) {
        progress->SetFillAmount(shown / script.adSeconds);
        co_await NextFrame();
    }
    if (screen) screen->Destroy();
    TimeTools::Continue(kAdvertisementHold);
    Answer("OnAdResult", script.adResult);
}

void DesktopBridge::Answer(std::string method, std::string argument) {
    Scheduler::Start(AnswerNextFrame(std::move(method), std::move(argument)));
}

// Both strings are taken by value because the coroutine resumes after its caller has returned,
// when references could dangle.
Task DesktopBridge::AnswerNextFrame(std::string method, std::string argument) {
    co_await NextFrame();
    if (!SDKMgr::Ins().GetObject().CallMethod(method, argument)) Fail("SDKMgr has no method {}", method);
}

}  // namespace nf
