/*
 * Drives the crafting window from two parallel lists: the tab at index i in toggleList stands for
 * the formula at index i in synthesisData. OnInit builds a tab for each formula, OnRefresh hides
 * the ones that are not unlocked and picks the first one left, and OnClickItem fills the detail
 * pane and caches the product's count and limit. Those cached numbers decide the state of the
 * craft button and whether a click sends anything. After a successful craft the counts are redrawn
 * and the same tab is chosen again, which reads the bag anew.
 */
#include "screens/workshop/SynthesisUI.h"

#include "config/ItemRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILabel.h"
#include "framework/ui/UITools.h"
#include "screens/character/ItemTipUI.h"
#include "screens/character/PlayerUIToggle.h"
#include "services/BagCore.h"
#include "services/SynthesisCore.h"

namespace nf {
namespace {

constexpr int kCraft = 113004, kAtLimit = 113006, kShort = 113007, kNoRoom = 116070;
/// Ammunition, whose count is shown against its limit.
constexpr int kAmmoType = 5;
constexpr Color kEnabledCaption = Color::Hex(0xFFF6E8), kDisabledCaption = Color::Hex(0x9A9488);
/// The tutorial's target is scrolled into view when it lies below the sixth formula.
constexpr int kVisibleTabs = 6;

const ItemConfig& Item(int id) {
    return CfgCore::Configs().TbItemConfig.Get(id);
}

// A formula is presented by its first reward, in the tabs as well as in the detail pane, so each
// formula needs at least one entry in MakeReward.
int ProductOf(const FormulaConfig& formula) {
    return formula.MakeReward.at(0).RewardID;
}

Handle<SceneObject> ChildOf(const Handle<PlayerUIToggle>& tab, std::string_view name) {
    return tab->GetObject().FindDescendant(name);
}

}  // namespace

void SynthesisUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("content", content);
    fields.Required("titleText", titleText);
    fields.Required("descText", descText);
    fields.Required("closeBtn", closeBtn);
    fields.Required("synthesisBtn", synthesisBtn);
    fields.Required("synthesisBtnText", synthesisBtnText);
    fields.Required("synthesisCntText", synthesisCntText);
    fields.Required("synthesisItemList", synthesisItemList);
    fields.Required("particle2", particle2);
    fields.Required("btn1", btn1);
    fields.Required("btn2", btn2);
    fields.Required("btnRedPoint", btnRedPoint);
    fields.Required("moduleImg", moduleImg);
    fields.Required("scrollRect", scrollRect);
    fields.Required("detail", detail);
    fields.Required("emptyNote", emptyNote);
    fields.Required("enabledPlate", enabledPlate);
    fields.Required("disabledPlate", disabledPlate);
}

// Builds tabs for locked formulas too, so that a tab and its formula share one index. Hiding is
// left to OnRefresh, which can then show a newly unlocked formula without rebuilding the list.
void SynthesisUI::OnInit() {
    btn1->AddListener({this, &SynthesisUI::OnClickBtn1});
    btn2->AddListener({this, &SynthesisUI::OnClickBtn2});
    closeBtn->AddListener({this, &SynthesisUI::OnClickClose});
    synthesisBtn->AddListener({this, &SynthesisUI::OnClickSynthesisBtn});
    synthesisData = SynthesisCore::Ins().SynthesisData();
    for (size_t i = 0; i < synthesisData.size(); ++i) {
        const auto tab = UITools::LoadUIItem<PlayerUIToggle>(content, kTogglePath, toggleList);
        tab->Init(static_cast<int>(i), this);
        tab->OnSelect(false);
        const ItemConfig& product = Item(ProductOf(Formula(static_cast<int>(i))));
        if (const Handle<SceneObject> icon = ChildOf(tab, "Icon"))
            UITools::LoadItemIcon(icon->GetComponent<Image>(), product.Icon);
        if (const Handle<SceneObject> name = ChildOf(tab, "txtName"))
            name->GetOrAddComponent<UILabel>()->SetLangId(product.Name);
    }
}

void SynthesisUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    EventTool::Reg(EventKey::OnSynthesisSuccess, {this, &SynthesisUI::OnSynthesisSuccess});
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    // Raised around the automatic choice below, so that OnClickItem does not take it for a click
    // by the player and clear the formula's new mark.
    isRefreshStatus = true;
    // The first shown tab in list order gets chosen. With formulas 0 and 1 locked and 2 unlocked,
    // that is tab 2. With none unlocked it stays null, emptyNote replaces the detail pane and
    // OnClickItem is not called.
    Handle<PlayerUIToggle> first;
    for (size_t i = 0; i < toggleList.size(); ++i) {
        const bool shown = CheckShow(Formula(static_cast<int>(i)).ID);
        toggleList[i]->GetObject().SetActive(shown);
        if (shown && !first) first = toggleList[i];
    }
    RefeshItemCnt();
    RefreshName();
    detail->SetActive(static_cast<bool>(first));
    emptyNote->SetActive(!first);
    if (first) OnClickItem(*first);
    isRefreshStatus = false;
}

void SynthesisUI::OnExit() {
    UIWindowView::OnExit();
    UI3DShow::Ins().OnClose();
    SynthesisCore& core = SynthesisCore::Ins();
    core.IsCheckSynthesis = false;
    // The choice made by OnRefresh leaves the new mark in place, so a formula that was on display
    // until the window closed loses its mark here. The index is -1 if no tab was ever chosen.
    if (curSelectIdx >= 0) core.CloseNewId(Formula(curSelectIdx).ID);
    core.CloseMakeId();
    EventTool::UnReg(EventKey::OnSynthesisSuccess, {this, &SynthesisUI::OnSynthesisSuccess});
}

void SynthesisUI::OnClickClose() {
    UI3DShow::Ins().OnClose();
    Back();
}

bool SynthesisUI::CheckShow(int id) const {
    return std::ranges::count(SynthesisCore::Ins().SynthesisList(), id) > 0;
}

// An item in the bag brings its own current limit. One that is not there counts as 0 held, with
// the first configured limit, or 0 if none is configured; a limit of 0 leaves no room to craft
// even one.
SynthesisUI::Held SynthesisUI::HeldOf(int itemId) {
    if (const BagCore::Entry entry = BagCore::Ins().GetItem(itemId)) return {entry->num, entry->curLimit};
    const std::vector<int>& limit = Item(itemId).Limit;
    return {0, limit.empty() ? 0 : limit.front()};
}

void SynthesisUI::RefeshItemCnt() {
    for (size_t i = 0; i < toggleList.size(); ++i) {
        const int product = ProductOf(Formula(static_cast<int>(i)));
        const Held held = HeldOf(product);
        if (const Handle<SceneObject> count = ChildOf(toggleList[i], "txtCnt")) {
            count->GetComponent<Text>()->SetText(
                Item(product).ItemType == kAmmoType ? Format("{0}/{1}", held.num, held.limit) : ToText(held.num));
        }
        RefreshTabDot(static_cast<int>(i));
    }
}

// Asks the crafting manager afresh for the state of the dot, so a caller that clears a mark must
// do so before calling this.
void SynthesisUI::RefreshTabDot(int index) {
    if (const Handle<SceneObject> dot = ChildOf(toggleList.at(index), "RedPoint")) {
        dot->SetActive(SynthesisCore::Ins().CheckToggleRedPointShow(Formula(index).ID));
    }
}

void SynthesisUI::RefreshName() {
    for (size_t i = 0; i < toggleList.size(); ++i) {
        if (const Handle<SceneObject> name = ChildOf(toggleList[i], "txtName")) {
            name->GetComponent<Text>()->SetText(Lang::Get(Item(ProductOf(Formula(static_cast<int>(i)))).Name));
        }
    }
}

// Chooses a formula and redraws all that depends on it. It is reached by a click, from OnRefresh
// for the first tab, and from OnSynthesisSuccess for the tab already chosen, so it has to work
// when the choice does not change. Items of another type are ignored.
void SynthesisUI::OnClickItem(SelectableUIItem& item) {
    auto* tab = dynamic_cast<PlayerUIToggle*>(&item);
    if (!tab) return;
    SynthesisCore& core = SynthesisCore::Ins();
    // Moving on from a formula counts as having seen it. This must run while curSelectIdx still
    // holds the old index.
    if (!isRefreshStatus && curSelectIdx >= 0 && curSelectIdx < static_cast<int>(toggleList.size())) {
        core.CloseNewId(Formula(curSelectIdx).ID);
        RefreshTabDot(curSelectIdx);
    }
    UITools::UnSelectAll(toggleList);
    tab->OnSelect(true);
    curSelectIdx = tab->Index();
    const FormulaConfig& formula = Formula(curSelectIdx);
    if (!isRefreshStatus) {
        core.CloseNewId(formula.ID);
        RefreshTabDot(curSelectIdx);
    }

    for (size_t row = 0; row < synthesisItemList.size(); ++row) {
        const Handle<SceneObject>& line = synthesisItemList[row];
        const bool shown = row < formula.MakeCost.size();
        line->SetActive(shown);
        // The names are cleared before hidden rows are skipped. A formula with a single cost thus
        // leaves name2 empty and ShowTip does nothing for the second button, instead of naming an
        // ingredient of the formula chosen before.
        if (row == 0) name1.clear();
        if (row == 1) name2.clear();
        if (!shown) continue;
        const RewardObj& cost = formula.MakeCost[row];
        const ItemConfig& item = Item(cost.RewardID);
        const int held = BagCore::Ins().GetItemNum(cost.RewardID);
        (row == 0 ? name1 : name2) = Lang::Get(item.Name);
        if (const Handle<SceneObject> icon = line->FindDescendant("Icon"))
            UITools::LoadItemIcon(icon->GetComponent<Image>(), item.Icon);
        if (const Handle<SceneObject> count = line->FindDescendant("Count")) {
            // Red means too few: 3 held of 5 needed gives a red 3 before the "/5". Holding exactly
            // 5 is enough and gives green.
            const char* colour = held < cost.RewardNum ? "#FF0000" : "#4DC57A";
            count->GetComponent<Text>()->SetText(Format("<color={0}>{1}</color>/{2}", colour, held, cost.RewardNum));
        }
    }
    particle2->SetActive(formula.MakeCost.size() > 1);

    const RewardObj& product = formula.MakeReward.at(0);
    curItemCfg = &Item(product.RewardID);
    // Cached for RefeshSynthesisBtn and OnClickSynthesisBtn, which read these numbers and not the
    // bag, so they must be set before the button is refreshed at the end.
    const Held held = HeldOf(product.RewardID);
    curItemNum = held.num;
    curItemLimit = held.limit;
    synthesisCntText->SetText(ToText(product.RewardNum));
    titleText->SetText(Lang::Get(curItemCfg->Name));
    descText->SetText(Lang::Get(curItemCfg->Desc));
    if (!curItemCfg->WatchTemplate.empty()) UI3DShow::Ins().OnShow(curItemCfg->WatchTemplate, true);
    RefeshSynthesisBtn();
}

// Room is tested before cost, so a product at its limit shows that caption even when the
// ingredients are missing too. The whole batch has to fit: with a limit of 100 and a batch of 10,
// holding 90 passes because 100 is not below 100, while holding 95 fails at 105.
void SynthesisUI::RefeshSynthesisBtn() {
    if (curSelectIdx < 0) return;
    const FormulaConfig& formula = Formula(curSelectIdx);
    if (curItemLimit < formula.MakeReward.at(0).RewardNum + curItemNum) {
        SetBtnStatus(false, kAtLimit);
    } else if (!BagCore::Ins().CanPay(formula.MakeCost)) {
        SetBtnStatus(false, kShort);
    } else {
        SetBtnStatus(true, kCraft);
    }
}

void SynthesisUI::SetBtnStatus(bool interactable, int text) {
    btnRedPoint->SetActive(interactable);
    synthesisBtn->SetInteractable(interactable);
    synthesisBtnText->SetText(Lang::Get(text));
    synthesisBtnText->SetColor(interactable ? kEnabledCaption : kDisabledCaption);
    if (const auto plate = synthesisBtn->GetObject().GetComponent<Image>()) {
        plate->SetSprite(interactable ? enabledPlate : disabledPlate);
    }
}

// Tests room only; the cost is tested in RefeshSynthesisBtn, which disables the button when it
// cannot be paid. With a limit of 10 and a batch of 5, holding 10 returns silently, holding 9
// brings up the message, and holding 5 sends the request.
void SynthesisUI::OnClickSynthesisBtn() {
    if (curSelectIdx < 0 || curItemNum >= curItemLimit) return;
    const FormulaConfig& formula = Formula(curSelectIdx);
    if (curItemLimit >= formula.MakeReward.at(0).RewardNum + curItemNum) {
        SynthesisCore::Ins().SynthesisItem(formula);
    } else {
        UICore::Ins().PopupOnly(UIPopup::CommonText, [] {}, {Lang::Get(kNoRoom)});
    }
}

// Choosing the current tab again renews the cached count and limit, the ingredient rows and the
// button, all of which the craft may have changed.
void SynthesisUI::OnSynthesisSuccess() {
    RefeshItemCnt();
    if (curSelectIdx >= 0) OnClickItem(*toggleList.at(curSelectIdx));
}

void SynthesisUI::ShowTip(const std::string& name, const Handle<UIBtnBase>& button) {
    if (!name.empty()) UITools::ItemTip()->Show(name, button->GetObject());
}

void SynthesisUI::OnClickBtn1() {
    ShowTip(name1, btn1);
}

void SynthesisUI::OnClickBtn2() {
    ShowTip(name2, btn2);
}

// The layout is rebuilt before the search and again after scrolling, so that the returned object
// already lies at its final position when the caller uses it. Tabs with index 0 to 5 are returned
// without scrolling; index 6 and above scroll the list first.
Handle<SceneObject> SynthesisUI::getGuideItem() {
    Layout::RebuildNow();
    for (size_t i = 0; i < toggleList.size(); ++i) {
        const Handle<PlayerUIToggle>& tab = toggleList[i];
        if (!tab->GetObject().IsActiveSelf()) continue;
        if (!SynthesisCore::Ins().CheckTeachCanMake(Formula(static_cast<int>(i)).ID)) continue;
        if (tab->Index() > kVisibleTabs - 1) {
            scrollRect->SetVerticalPosition(0);
            Layout::RebuildNow();
        }
        return &tab->GetObject();
    }
    return nullptr;
}

}  // namespace nf
