// Crafting: which formulas are unlocked, which are new, and which can be made from what is in the bag.
#pragma once

#include <vector>

#include "framework/CoreComponent.h"

namespace nf {

struct FormulaConfig;

class SynthesisCore : public CoreComponent<SynthesisCore> {
public:
    Task Init() override;
    void OnGetSynthesisList(std::vector<int> unlocked);
    /// Asks the server for the unlocked formulas first.
    void OpenSynthesisUI();

    /// Every formula, in the order in which they are shown.
    const std::vector<const FormulaConfig*>& SynthesisData() const { return synthesisData; }
    /// The ids of the unlocked ones.
    const std::vector<int>& SynthesisList() const { return synthesisList; }

    /// Unlocks the formula that makes the item, as the server does when the player first gets one.
    void OnGetNewitem(int itemId);
    /// The product is in the bag once the player has confirmed its popup.
    void SynthesisItem(const FormulaConfig& formula);
    void RefreshRedPoint();

    void CloseNewId(int formulaId);
    void CloseMakeId();
    bool CheckTeachCanMake(int formulaId) const;
    bool CheckBtnRedPoint(int formulaId) const;
    bool CheckToggleRedPointShow(int formulaId) const;
    bool CanShowTakePillBtn() const;

    /// The crafting window clears it, and the dot for what can be made then stays off until a restart.
    bool IsCheckSynthesis = true;

private:
    std::vector<const FormulaConfig*> synthesisData;
    std::vector<int> synthesisList, newIdList, makeIdList;
};

}  // namespace nf
