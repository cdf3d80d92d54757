/*
 * Holds one shared TalentData for each config row, with its active flag, and the sum of the active
 * talents' entries in talentEntrys. Activate() and Clear() change flags and entries together, so
 * the two agree. Their callers then have the player's attributes recomputed, since those do not
 * follow by themselves. The pill talent also moves a limit in the bag, which is handled apart from
 * the entries.
 */
#include "services/TalentCore.h"

#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "player/PlayerCore.h"
#include "services/BagCore.h"
#include "services/RedPointCore.h"

namespace nf {
namespace {

/// Its first number raises the carry limit of pills.
constexpr int kPillLimitTalent = 130901;

int TalentOf(E_TalentAttrType ability) {
    switch (ability) {
        case E_TalentAttrType::MeleeChargeUp: return 110101;
        case E_TalentAttrType::DeathExemption: return 111001;
        case E_TalentAttrType::ReduceMoveNoise: return 131001;
        case E_TalentAttrType::JiuPinNoiseTime: return 130804;
    }
    // Reached by a value without a case. IsActive() answers false for an id that the table lacks.
    return 0;
}

int PriceOf(const TalentData& talent) {
    return static_cast<int>(talent.cfg.Cost.at(0).RewardNum);
}

}  // namespace

Task TalentCore::Init() {
    for (const TalentConfig& row : CfgCore::Configs().TbTalentConfig.DataList()) {
        talentDatas.push_back(std::make_shared<TalentData>(TalentData{row, row.ID}));
    }
    co_await NextFrame();
}

void TalentCore::OnGetTalentData(const protos::LoginResp& login) {
    // The pill limit is left alone: the login's bag already has it as it should be.
    Clear();
    EventTool::Send(EventKey::OnTalentReset);
    // Guarded one by one, so an id that fails does not keep the rest from being activated.
    for (const int id : login.talent()) Guarded("the login's talents", [&] { Activate(*GetTalentData(id)); });
    PlayerCore::Ins().PlayerAttr().UpdateTalentAttr();
    RefreshTalentRedDot();
}

void TalentCore::OnActiveTalent(int id) {
    // Activate() is true only when the talent was off, so a repeated call for the same id does not
    // raise the limit twice.
    if (Activate(*GetTalentData(id)) && id == kPillLimitTalent) ShiftPillLimit(+1);
    PlayerCore::Ins().PlayerAttr().UpdateTalentAttr();
}

void TalentCore::OnResetTalentLv() {
    // Has to come before Clear(), which wipes the flag tested here.
    if (IsActive(kPillLimitTalent)) ShiftPillLimit(-1);
    Clear();
    // Those who hear of the reset read the player's numbers as they are without the talents.
    PlayerCore::Ins().PlayerAttr().UpdateTalentAttr();
    EventTool::Send(EventKey::OnTalentReset);
}

bool TalentCore::Activate(TalentData& talent) {
    // Sets the flag and yields its old value in one step; a talent already active must not add its
    // entries again.
    if (std::exchange(talent.isActive, true)) return false;
    talentEntrys.Add(talent.cfg.Entry, talent.cfg.EntryNum);
    return true;
}

void TalentCore::Clear() {
    for (const Talent& talent : talentDatas) talent->isActive = false;
    talentEntrys.Clear();
}

// Adds or takes back the talent's first number: if that were 5, +1 raises the limit by 5 and -1
// lowers it by 5. Without a pill entry in the bag nothing happens.
void TalentCore::ShiftPillLimit(int sign) const {
    if (const BagCore::Entry pills = BagCore::Ins().GetItem(ItemId::Pill)) {
        pills->curLimit += sign * static_cast<int>(GetTalentData(kPillLimitTalent)->cfg.EntryNum.at(0));
    }
}

// Adds up the full price of each active talent: two active ones that cost 2 and 3 give 5.
int TalentCore::GetResetTalentPointCnt() const {
    int points = 0;
    for (const Talent& talent : talentDatas) points += talent->isActive ? PriceOf(*talent) : 0;
    return points;
}

bool TalentCore::CheckCanActiveTalent(int id) const {
    const std::vector<int>& before = GetTalentData(id)->cfg.PreTalent;
    // One active predecessor is enough, not all of them; a talent that lists none is open from the
    // start.
    return before.empty() || std::ranges::any_of(before, [&](int other) { return IsActive(other); });
}

// Adds to the predecessor test that the talent is still off and that the bag holds its price in
// talent points. Having exactly the price is enough.
bool TalentCore::CheckCanActiveTalent(const TalentData& talent) const {
    return !talent.isActive && CheckCanActiveTalent(talent.ID) &&
           BagCore::Ins().GetItemNum(ItemId::TalentPoint) >= PriceOf(talent);
}

// Each of the three trees has its own dot, on while at least one of its talents could be bought
// now.
void TalentCore::RefreshTalentRedDot() const {
    const auto refresh = [&](E_TalentType type, E_RedPoint dot) {
        const auto available = [&](const Talent& talent) { return CheckCanActiveTalent(*talent); };
        RedPointCore::Ins().SetRedPoint(dot, std::ranges::any_of(GetTalentListByType(type), available));
    };
    refresh(E_TalentType::Endurance, E_RedPoint::TalentEndurance);
    refresh(E_TalentType::Skill, E_RedPoint::TalentSkill);
    refresh(E_TalentType::Strength, E_RedPoint::TalentStrength);
}

bool TalentCore::CheckIsTalentAttrActived(E_TalentAttrType ability) const {
    return IsActive(TalentOf(ability));
}

TalentCore::Talent TalentCore::Find(int id) const {
    const auto found = std::ranges::find(talentDatas, id, &TalentData::ID);
    return found == talentDatas.end() ? nullptr : *found;
}

bool TalentCore::IsActive(int id) const {
    const Talent talent = Find(id);
    return talent && talent->isActive;
}

// Unlike Find(), this ends in Fail() for an unknown id, which is why callers here use the result
// without a null test.
TalentCore::Talent TalentCore::GetTalentData(int id) const {
    Talent talent = Find(id);
    if (!talent) Fail("there is no talent {}", id);
    return talent;
}

std::vector<TalentCore::Talent> TalentCore::GetTalentListByType(E_TalentType type) const {
    // Copies the list of pointers, so erasing leaves talentDatas whole while the talents
    // themselves stay shared.
    std::vector<Talent> tree = talentDatas;
    std::erase_if(tree, [&](const Talent& talent) { return talent->cfg.Type != static_cast<int>(type); });
    return tree;
}

int TalentCore::GetActiveTalentCntByType(E_TalentType type) const {
    return static_cast<int>(std::ranges::count(GetTalentListByType(type), true, &TalentData::isActive));
}

}  // namespace nf
