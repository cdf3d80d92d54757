// The season pass. But for AdvancedStatus, it is only fetched when its window opens.
#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "framework/CoreComponent.h"
#include "protocol/Messages.h"

namespace nf {

enum class AdvancedPass { NotBought, Bought, Claimed };

class BattlePassCore : public CoreComponent<BattlePassCore> {
public:
    void OpenBattlePassUI();
    void RefreshBattlePassUI();
    /// Claims the rewards of every level reached.
    void LicenseLevelAward();
    void LicenseTaskAwardReq(int taskId);
    void LicenseTaskSync(int type, const std::vector<int>& parameters);

    /// The experience that the current level needs.
    int NextExp() const;
    static int GetLastExp();

    int Level = 0, Exp = 0;
    /// The highest levels whose basic and advanced rewards were claimed.
    int DoneLevel = 0, SuperLevel = 0;
    /// Claims waiting of the reward that repeats after the last level.
    int HighestCount = 0;
    std::vector<protos::TaskItem> Tasks;
    AdvancedPass AdvancedStatus = AdvancedPass::NotBought;

    /// Whether either advanced pass has been bought.
    bool HasAdvancedPass() const { return AdvancedStatus != AdvancedPass::NotBought; }

private:
    void Fetch(Action<> then);
    void OnLevelAward(const protos::LicenseLevelAwardResp& reply);
    void OnTaskAward(const protos::LicenseTaskAwardResp& reply);
};

}  // namespace nf
