/*
 * Tracks three lists of formula ids: the unlocked, the new, and those that can be made now. The
 * unlocked list is replaced by the server's or extended when an item is gained, and
 * RefreshRedPoint() then derives the makeable ones from it and the bag. Crafting runs on the
 * server; the costs leave the local bag when its reply succeeds.
 */
#include "services/SynthesisCore.h"

#include "framework/CfgCore.h"
#include "framework/HttpMgr.h"
#include "framework/ui/UICore.h"
#include "services/BagCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kListTimeout = 20;
constexpr int kPillFormula = 1;

/// The tracking point of each crafted product.
const std::map<int64_t, int> kProductPoints = {{50201, 161}, {50202, 162}, {50203, 163}, {50204, 164},
                                               {50501, 157}, {50502, 158}, {50503, 159}, {50504, 160}};

bool Holds(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// The costs must be payable and the product must fit under its carry limit. Holding 98 of 99, a
// formula that makes 1 passes (99 <= 99) and one that makes 2 does not. A product with no entry in
// the bag skips the limit check.
bool CanMake(const FormulaConfig& formula) {
    const BagCore& bag = BagCore::Ins();
    const RewardObj& product = formula.MakeReward.at(0);
    const BagCore::Entry held = bag.GetItem(product.RewardID);
    return bag.CanPay(formula.MakeCost) && (!held || held->num + product.RewardNum <= held->curLimit);
}

void OnMade(const FormulaConfig& formula, const protos::PropItem& product) {
    for (const RewardObj& cost : formula.MakeCost) {
        BagCore::Ins().ReduceItem(cost.RewardID, static_cast<int>(cost.RewardNum));
    }
    if (kProductPoints.contains(product.id())) TrackCore::Ins().Tracking(kProductPoints.at(product.id()));
    // The success event goes out from the popup's callback, so its listeners run later than the
    // cost deduction above.
    UICore::Ins().PopupReward(product, true, UICore::kRewardTitle,
                              [] { EventTool::Send(EventKey::OnSynthesisSuccess); });
}

}  // namespace

Task SynthesisCore::Init() {
    for (const FormulaConfig& row : CfgCore::Configs().TbFormulaConfig.DataList()) synthesisData.push_back(&row);
    // Stable, so formulas with an equal Order keep the order of the table.
    std::ranges::stable_sort(synthesisData, {}, &FormulaConfig::Order);
    co_await NextFrame();
}

void SynthesisCore::OnGetSynthesisList(std::vector<int> unlocked) {
    synthesisList = std::move(unlocked);
    // Drops the ids whose config lookup fails, because CheckTeachCanMake() later does the same
    // lookup for each id that is left.
    std::erase_if(synthesisList, [](int id) {
        return !Guarded("the unlocked formulas", [&] { CfgCore::Configs().TbFormulaConfig.Get(id); });
    });
    RefreshRedPoint();
}

void SynthesisCore::OpenSynthesisUI() {
    const auto open = [this](const protos::SynthesisUnlockStatusResp& reply) {
        OnGetSynthesisList(ListOf(reply.proplist()));
        UICore::Ins().Open("SynthesisUI");
    };
    HttpMgr::Post(Cmd::SynthesisUnlockStatus, {}, {this, open}, kListTimeout);
}

void SynthesisCore::RefreshRedPoint() {
    makeIdList = synthesisList;
    std::erase_if(makeIdList, [&](int id) { return !CheckTeachCanMake(id); });
    // Read before the list may be cleared below: the tutorial event depends on what can be made,
    // not on whether the dot is still wanted.
    const bool canShowTeach = !makeIdList.empty();
    if (!IsCheckSynthesis) makeIdList.clear();
    RedPointCore::Ins().SetRedPoint(E_RedPoint::FormulaMake, !makeIdList.empty());

    const UIWindow* shown = UICore::Ins().CurrentOpenUI();
    if (canShowTeach && shown && shown->winName == "GameUI") EventTool::Send(EventKey::TeachEvent, "SynthesisTeach");
}

void SynthesisCore::OnGetNewitem(int itemId) {
    const auto formula =
        std::ranges::find(synthesisData, itemId, [](auto* row) { return row->MakeReward.at(0).RewardID; });
    // Items that no formula makes end here, and so do formulas already unlocked, which keeps both
    // lists free of duplicates from this path.
    if (formula == synthesisData.end() || Holds(synthesisList, (*formula)->ID)) return;
    newIdList.push_back((*formula)->ID);
    synthesisList.push_back((*formula)->ID);
    RedPointCore::Ins().OpenRedPoint(E_RedPoint::FormulaNew);
    // Comes after the id has joined synthesisList, since only unlocked formulas count as makeable.
    RefreshRedPoint();
}

void SynthesisCore::SynthesisItem(const FormulaConfig& formula) {
    protos::MakePropReq request;
    request.set_id(formula.ID);
    BagCore::Ins().GetAmmoReq(request);
    // The formula is captured by value, so the reply does not depend on the caller's object still
    // being there.
    HttpMgr::Post(Cmd::MakeProp, request, {this, [formula](const protos::MakePropResp& reply) {
                                               if (Succeeded(reply)) OnMade(formula, reply.prop());
                                           }});
}

void SynthesisCore::CloseNewId(int formulaId) {
    std::erase(newIdList, formulaId);
    // With two new formulas, closing the first leaves the dot on; closing the second turns it off.
    if (newIdList.empty()) RedPointCore::Ins().CloseRedPoint(E_RedPoint::FormulaNew);
}

void SynthesisCore::CloseMakeId() {
    makeIdList.clear();
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::FormulaMake);
}

bool SynthesisCore::CheckTeachCanMake(int formulaId) const {
    return Holds(synthesisList, formulaId) && CanMake(CfgCore::Configs().TbFormulaConfig.Get(formulaId));
}

bool SynthesisCore::CheckBtnRedPoint(int formulaId) const {
    return Holds(makeIdList, formulaId);
}

bool SynthesisCore::CheckToggleRedPointShow(int formulaId) const {
    // The flag is tested here as well because makeIdList keeps its ids until the next refresh,
    // even after the flag is cleared.
    return Holds(newIdList, formulaId) || (IsCheckSynthesis && CheckBtnRedPoint(formulaId));
}

bool SynthesisCore::CanShowTakePillBtn() const {
    return Holds(synthesisList, kPillFormula);
}

}  // namespace nf
