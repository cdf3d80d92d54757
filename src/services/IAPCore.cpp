/*
 * Runs one rewarded advertisement at a time: ShowAD stores the callback and silences the game, and
 * OnAdResult hands over the result. isPending joins the two, so an answer that nobody waits for is
 * dropped.
 */
#include "services/IAPCore.h"

#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UICore.h"
#include "services/TrackCore.h"
#include "services/platform/GoogleSDK.h"

namespace nf {
namespace {

constexpr int kAdUnfinishedText = 101078;

}  // namespace

void IAPCore::ShowAD(int adId, Action<AdResultMessage> done) {
    isPending = true;
    trackId = adId;
    finishCallback = std::move(done);
    AudioCore::Ins().PauseAll();
    HttpMgr::OpenAdTimeOutPanel();
    GoogleSDK::ShowRewardVideoAd(adId);
}

void IAPCore::QueryPurchases() {
    GoogleSDK::QueryPurchases();
}

void IAPCore::OnAdShow() const {
    if (isPending && trackId != 0) TrackCore::Ins().Tracking(trackId);
}

void IAPCore::OnAdResult(AdResultMessage result) {
    // Clears the flag first, so a repeated answer can't grant the reward twice.
    if (!std::exchange(isPending, false)) return;
    if (result != AdResultMessage::Success) UICore::Ins().FlyFontText(Lang::Get(kAdUnfinishedText));
    HttpMgr::CloseAdTimeOutPanel();
    // Emptied before the call, so a request made inside the callback keeps its own.
    std::exchange(finishCallback, {})(result);
    // Behind a window or popup that pauses the game, its sounds wait for that to close.
    if (!TimeTools::IsPause()) AudioCore::Ins().ResumeAll();
}

}  // namespace nf
