// The three talent trees: which talents are active, and what they add up to.
#pragma once

#include <memory>
#include <vector>

#include "framework/CoreComponent.h"
#include "protocol/Forward.h"
#include "services/EntrySums.h"

namespace nf {

struct TalentConfig;

enum class E_TalentType { Strength = 1, Skill, Endurance };

/// The talents that give an ability rather than a number.
enum class E_TalentAttrType { MeleeChargeUp = 1, DeathExemption, ReduceMoveNoise, JiuPinNoiseTime };

struct TalentData {
    const TalentConfig& cfg;
    int ID = 0;
    bool isActive = false;
};

class TalentCore : public CoreComponent<TalentCore> {
public:
    using Talent = std::shared_ptr<TalentData>;

    Task Init() override;
    void OnGetTalentData(const protos::LoginResp& login);

    /// The server has accepted the talent, or the reset. The screen pays the points, or gets them back.
    void OnActiveTalent(int id);
    void OnResetTalentLv();
    int GetResetTalentPointCnt() const;

    /// Whether the tree leads to it.
    bool CheckCanActiveTalent(int id) const;
    /// Whether it is also still inactive, and affordable.
    bool CheckCanActiveTalent(const TalentData& talent) const;
    void RefreshTalentRedDot() const;

    /// Summed over the active talents.
    float GetTalentEntry(int kind, size_t index = 0) const { return talentEntrys.Get(kind, index); }
    bool CheckIsTalentAttrActived(E_TalentAttrType ability) const;

    /// Throws if the talent table lacks the id.
    Talent GetTalentData(int id) const;
    std::vector<Talent> GetTalentListByType(E_TalentType type) const;
    int GetTalentCntByType(E_TalentType type) const { return static_cast<int>(GetTalentListByType(type).size()); }
    int GetActiveTalentCntByType(E_TalentType type) const;

private:
    Talent Find(int id) const;
    bool IsActive(int id) const;
    /// False if it was active already.
    bool Activate(TalentData& talent);
    void Clear();
    void ShiftPillLimit(int sign) const;

    std::vector<Talent> talentDatas;  ///< In the table's order.
    EntrySums talentEntrys;
};

}  // namespace nf
