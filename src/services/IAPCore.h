// Rewarded advertisements, and the store's unfinished purchases.
#pragma once

#include "engine/core/Delegate.h"
#include "framework/CoreComponent.h"

namespace nf {

enum class AdResultMessage { Success, Fail, Break };

/// An advertisement's id is also its tracking point. The shop's goods have 117 to 144.
namespace AdId {
inline constexpr int Hint = 113;
inline constexpr int TalentReset = 114;
inline constexpr int ArmorSlot = 115;
inline constexpr int Box = 116;
inline constexpr int WeaponReset = 145;
}  // namespace AdId

class IAPCore : public CoreComponent<IAPCore> {
public:
    /// Holds the game's sounds and shows a waiting panel until the platform answers. Only Success grants anything. A
    /// second request takes the place of one that is still unanswered.
    void ShowAD(int adId, Action<AdResultMessage> done);
    void QueryPurchases();

    // The platform's answers, through SDKMgr.
    void OnAdShow() const;
    void OnAdResult(AdResultMessage result);

private:
    bool isPending = false;
    int trackId = 0;  ///< 0 has no tracking point.
    Action<AdResultMessage> finishCallback;
};

}  // namespace nf
