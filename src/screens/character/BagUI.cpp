/*
 * Shows the bag as a grid of cells beside the details of the selected item, both in a window with
 * tabs and in a page that keeps to ammunition. The two share BagPanel: RefreshItem turns a list
 * from BagCore into cells, Select fills in the details, and RefreshDetailBtn decides what the
 * button offers. In raise mode the button buys a higher carrying limit; otherwise it uses a prop
 * or hands the matched item to a gear. Which entries are new is kept in the entries themselves,
 * and the red dots are closed as tabs are viewed and left.
 */
#include "screens/character/BagUI.h"

#include "config/ItemRecords.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Clog.h"
#include "framework/Core.h"
#include "framework/Lang.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/gears/GearBase.h"
#include "player/PlayerBuff.h"
#include "player/PlayerCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

/// "Not while something is after you."
constexpr int kInFightText = 101070;
constexpr int kRaiseHeading = 107060;
/// "Pay to carry {1} more {0}."
constexpr int kRaiseText = 107061;
constexpr int kUseText = 108005;
constexpr int kHighestText = 108006;
constexpr int kBrowseHeading = 108007;
constexpr int kNoCoinsText = 112004;
/// The raise's price on its button, with the coins for it and without.
constexpr Color kAffordableCaption = Color::Hex(0xFFF6E8), kShortCaption = Color::Hex(0x9A9488);
constexpr const char* kShopWindow = "MallUI";
constexpr int kShopCoinsTab = 3;
constexpr const char* kTabAnimation = "Scroll ViewAni";

// Hide falls through to the dot of the whole bag, but the callers here test for Hide before they
// ask.
E_RedPoint DotOf(BagTag tag) {
    switch (tag) {
        case BagTag::KeyProps: return E_RedPoint::BagKey;
        case BagTag::Bullet: return E_RedPoint::BagBullet;
        case BagTag::Props: return E_RedPoint::BagItem;
        case BagTag::Archive: return E_RedPoint::BagArchive;
        case BagTag::Hide: break;
    }
    return E_RedPoint::Bag;
}

// The four kinds of ammunition have consecutive ids and tracking points: 50503 gives 33 + 2 = 35.
// Any other item gives 0, which RaiseLimit takes as nothing to track.
int TrackOfRaise(int itemId) {
    constexpr int kFirstAmmo = 50501, kLastAmmo = 50504, kFirstPoint = 33;
    return itemId >= kFirstAmmo && itemId <= kLastAmmo ? kFirstPoint + itemId - kFirstAmmo : 0;
}

/// Whether a key prop has been used as often as the difficulty allows.
bool IsSpent(const BagEntity& entity) {
    const std::vector<float>& uses = entity.Config().FunctionNum;
    const int difficulty = Core::Ins().GameDifficulty();
    // FunctionNum has one number for each difficulty. Difficulty 3 reads index 2, while 1 and
    // anything below it read index 0.
    const size_t index = difficulty > 1 ? difficulty - 1 : 0;
    // A row without a number for this difficulty sets no bound, so its prop does not count as
    // spent.
    if (entity.Tag() != BagTag::KeyProps || index >= uses.size()) return false;
    return uses[index] <= static_cast<float>(LevelCore::Ins().levelSaveCache.GetPropUseCount(entity.id));
}

}  // namespace

void BagItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("icon", icon);
    fields.Required("numText", numText);
    fields.Required("used", used);
    fields.Required("NewItem", NewItem);
}

// Binds the cell to a bag entry. The entry is stored first because RefreshNum reads it from the
// cell.
void BagItem::Refresh(BagCore::Entry value, Handle<IUIItemContainer> owner) {
    entity = std::move(value);
    SetOwner(std::move(owner));
    // RefreshEmpty may have hidden the icon when the cell last served as padding.
    icon->GetObject().SetActive(true);
    UITools::LoadItemIcon(icon, entity->Config().Icon);
    RefreshNum();
    used->SetActive(IsSpent(*entity));
    NewItem->SetActive(entity->IsNew);
}

// Shows an item from its config row and a bare count, with no bag entry behind it. Without an
// entry RefreshNum leaves the text alone and OnSelect does not light the cell.
void BagItem::Refresh(int itemId, int itemNum, Handle<IUIItemContainer> owner) {
    entity = nullptr;
    SetOwner(std::move(owner));
    icon->GetObject().SetActive(true);
    UITools::LoadItemIcon(icon, CfgCore::Configs().TbItemConfig.Get(itemId).Icon);
    numText->SetText(ToText(itemNum));
    used->SetActive(false);
    NewItem->SetActive(false);
}

// Ammunition shows its limit as well, as in "30/120"; the other tags show the count alone.
void BagItem::RefreshNum() {
    if (!entity) return;
    const bool ammunition = entity->Tag() == BagTag::Bullet;
    numText->SetText(ammunition ? Format("{0}/{1}", entity->num, entity->curLimit) : ToText(entity->num));
}

// Makes the cell padding for the grid: without an owner a click on it returns at once, and without
// an entry it cannot be lit as selected.
void BagItem::RefreshEmpty() {
    entity = nullptr;
    SetOwner(nullptr);
    icon->GetObject().SetActive(false);
    numText->SetText({});
    used->SetActive(false);
    NewItem->SetActive(false);
    SelectableUIItem::OnSelect(false);
}

// Changes the mark alone and leaves the entry's IsNew as it is, so a cell can be marked for a
// reason other than being new.
void BagItem::ShowNew(bool shown) {
    NewItem->SetActive(shown);
}

void BagItem::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable && entity);
}

void BagItem::OnClickSelfBtn() {
    if (!Owner()) return;
    // Cleared before the base class handles the click, so that a Select which follows from it
    // already counts this entry as seen.
    if (entity) entity->IsNew = false;
    NewItem->SetActive(false);
    SelectableUIItem::OnClickSelfBtn();
}

// Lets go of the entry and the icon first, so that a cell out of use holds on to neither.
void BagItem::Recycle() {
    entity = nullptr;
    UITools::UnloadItemIcon();
    IRecyclableUIItem::Recycle();
}

// BagUI and BagNode both call this, so a field that is Required here has to be set in the
// templates of both. The optional ones are tested before each use.
void BagPanel::DescribePanel(Fields& fields) {
    fields.Required("detailBtn", detailBtn);
    fields.Required("detailLabel", detailLabel);
    fields.Required("itemNameTxt", itemNameTxt);
    fields.Required("itemDescTxt", itemDescTxt);
    fields.Required("ancientCoinTxt", ancientCoinTxt);
    fields.Required("ancientSilverTxt", ancientSilverTxt);
    fields.Required("itemContent", itemContent);
    fields.Required("CenterLeft", CenterLeft);
    fields.Required("adImg", adImg);
    fields.Required("maxNode", maxNode);
    fields.Required("upPanel", upPanel);
    fields.Required("upCurrentTxt", upCurrentTxt);
    fields.Required("upNextTxt", upNextTxt);
    fields.Required("moduleImg", moduleImg);
    fields.Optional("detialRect", detialRect);
    fields.Optional("emptyTip", emptyTip);
    fields.Optional("shortPlate", shortPlate);
}

void BagPanel::RefeshGold() {
    ancientCoinTxt->SetText(ToText(BagCore::Ins().GetItemNum(ItemId::Gold)));
    ancientSilverTxt->SetText(ToText(BagCore::Ins().GetItemNum(ItemId::Silver)));
}

// Collects the ammunition in hand that is short of its highest limit and whose raise costs less
// than the coins held. RefreshItem marks these cells in raise mode. With the bag's check flag off
// the list stays empty and no cell gets that mark.
void BagPanel::FillShowIds() {
    showIds.clear();
    BagCore& bag = BagCore::Ins();
    if (!bag.isCheckBulletMaxCntRedDot) return;
    const int coins = bag.GetItemNum(ItemId::Gold);
    for (const BagCore::Entry& entry : bag.GetBagListByBagTag(BagTag::Bullet)) {
        if (entry->num > 0 && !AtHighestLimit(*entry) &&
            BagCore::GetBulletMaxCntUpCost(entry->Config(), entry->curLimit) < coins) {
            showIds.push_back(entry->id);
        }
    }
}

// Limit holds the step of a raise at index 1 and the highest limit at index 2. A row with fewer
// than three numbers counts as being at the highest, which keeps RefreshDetailBtn from reading
// past its end.
bool BagPanel::AtHighestLimit(const BagEntity& entity) const {
    const std::vector<int>& limit = entity.Config().Limit;
    return limit.size() < 3 || entity.curLimit >= limit[2];
}

void BagPanel::RefreshItem(const std::vector<BagCore::Entry>& entities) {
    UITools::RecycleAll(itemList);
    // The cells report to the object that the panel is part of. If that were no item container the
    // cast would give null, and the cells would ignore clicks.
    const Handle<IUIItemContainer> owner(dynamic_cast<IUIItemContainer*>(&Self()));
    for (const BagCore::Entry& entity : entities) {
        const Handle<BagItem> cell = UITools::LoadUIItem<BagItem>(itemContent, BagItem::ItemPath, itemList);
        cell->Refresh(entity, owner);
        cell->OnSelect(false);
        // After Refresh, which sets the mark from IsNew and would undo this one.
        if (RaiseMode() && std::ranges::find(showIds, entity->id) != showIds.end()) cell->ShowNew(true);
    }
    // The old selection was one of the cells just recycled. It is cleared here because an empty
    // list goes straight to RefreshDetailBtn, which then finds nothing selected and hides the
    // button.
    curSelectItem = nullptr;
    CenterLeft->SetActive(!entities.empty());
    if (emptyTip) emptyTip->SetActive(entities.empty());
    if (entities.empty()) {
        RefreshDetailBtn();
    } else {
        Select(*itemList.front());
    }
    // Blank cells fill the grid up to kGridCells; a list that is already as long gets none.
    while (itemList.size() < kGridCells) {
        UITools::LoadUIItem<BagItem>(itemContent, BagItem::ItemPath, itemList)->RefreshEmpty();
    }
}

// Passes over the blank cells, which have no entry. The result is null when the item is not in the
// list on show.
Handle<BagItem> BagPanel::CellOf(int id) const {
    const auto found = std::ranges::find_if(
        itemList, [&](const Handle<BagItem>& cell) { return cell->Entity() && cell->Entity()->id == id; });
    return found == itemList.end() ? nullptr : *found;
}

void BagPanel::Select(BagItem& cell) {
    UITools::UnSelectAll(itemList);
    curSelectItem = &cell;
    cell.OnSelect(true);
    // Select does not clear IsNew itself; the cell does so when it is clicked. A cell selected by
    // code therefore still counts as new here and keeps the tab's dot.
    const bool anyNew = std::ranges::any_of(
        itemList, [](const Handle<BagItem>& item) { return item->Entity() && item->Entity()->IsNew; });
    if (!anyNew) OnNoNewLeft();

    const BagCore::Entry entity = cell.Entity();
    if (!entity) return;
    const ItemConfig& config = entity->Config();
    itemNameTxt->SetText(Lang::Get(config.Name));
    if (RaiseMode()) {
        // The 0 for a short row is not shown, since AtHighestLimit is true for such a row and
        // picks the other text.
        const int step = config.Limit.size() > 1 ? config.Limit[1] : 0;
        itemDescTxt->SetText(AtHighestLimit(*entity) ? Lang::Get(kHighestText)
                                                     : Lang::Get(kRaiseText, Lang::Get(config.Name), step));
        // Selecting a kind counts as having seen that it can be raised. The workbench's dot is
        // closed once none is left, and also when there was none to begin with.
        std::erase(showIds, entity->id);
        if (showIds.empty()) RedPointCore::Ins().CloseRedPoint(E_RedPoint::WorkBenchBag);
    } else {
        itemDescTxt->SetText(config.Desc > 0 ? Lang::Get(config.Desc) : std::string());
        if (detialRect) detialRect->SetVerticalPosition(1);
    }
    UI3DShow::Ins().OnShow(config.WatchTemplate, true);
    RefreshDetailBtn();
}

// Gives 0 when nothing is selected or the limit is at its highest, which RaiseLimit takes as
// nothing to buy.
int BagPanel::GetBulletMaxCntUpCost() const {
    if (!curSelectItem || !curSelectItem->Entity()) return 0;
    const BagEntity& entity = *curSelectItem->Entity();
    return AtHighestLimit(entity) ? 0 : BagCore::GetBulletMaxCntUpCost(entity.Config(), entity.curLimit);
}

void BagPanel::RefreshDetailBtn() {
    SceneObject& button = detailBtn->GetObject();
    const BagCore::Entry entity = curSelectItem ? curSelectItem->Entity() : nullptr;
    if (!entity) {
        button.SetActive(false);
        return;
    }
    // One button serves all the tabs, so what only a raise shows is hidden first and turned on
    // again by the branch that needs it.
    maxNode->SetActive(false);
    adImg->SetActive(false);
    // As a use button, or as a raise's that is lit until the price says otherwise.
    detailLabel->SetColor(kAffordableCaption);
    // Undoes the plate that a raise too dear may have left. Until a raise has been drawn with a
    // shortPlate, ownPlate is unset and there is nothing to undo.
    if (const Handle<Image> plate = button.GetComponent<Image>(); plate && ownPlate) plate->SetSprite(ownPlate);
    const auto offer = [&](bool shown) {
        button.SetActive(shown);
        detailBtn->SetCanClick(shown);
        if (shown) detailLabel->SetText(Lang::Get(kUseText));
    };
    switch (OpenTag()) {
        case BagTag::KeyProps:
        case BagTag::Archive: offer(IsOffered(entity->id)); break;
        case BagTag::Bullet:
            if (!RaiseMode()) {
                button.SetActive(false);
            } else if (AtHighestLimit(*entity)) {
                upPanel->SetActive(false);
                maxNode->SetActive(true);
                button.SetActive(false);
                itemDescTxt->SetText(Lang::Get(kHighestText));
            } else {
                upPanel->SetActive(true);
                upCurrentTxt->SetText(ToText(entity->curLimit));
                const std::vector<int>& limit = entity->Config().Limit;
                // The last step is cut off at the highest limit: from 90, with a step of 30 and a
                // highest of 100, this shows 100 and not 120.
                upNextTxt->SetText(ToText(std::min(entity->curLimit + limit[1], limit[2])));
                button.SetActive(true);
                adImg->SetActive(true);
                const int cost = GetBulletMaxCntUpCost();
                detailLabel->SetText(ToText(cost));
                // Still pressed when too dear, for the way to the shop that it offers, but not lit as if it were not.
                const bool enough = BagCore::Ins().GetItemNum(ItemId::Gold) >= cost;
                detailLabel->SetColor(enough ? kAffordableCaption : kShortCaption);
                if (const Handle<Image> plate = button.GetComponent<Image>(); plate && shortPlate) {
                    // Kept once, before the first swap, since a later read could return
                    // shortPlate.
                    if (!ownPlate) ownPlate = plate->GetSprite();
                    plate->SetSprite(enough ? ownPlate : shortPlate);
                }
                detailBtn->SetCanClick(true);
            }
            break;
        // The pill gets no button here even if its row marks it as usable.
        case BagTag::Props: offer(entity->Config().IsUse == 1 && entity->id != ItemId::Pill); break;
        case BagTag::Hide: button.SetActive(false); break;
    }
}

// Buys one step of limit for the selected ammunition. Without enough coins it offers the way to
// the shop and sends no request.
void BagPanel::RaiseLimit() {
    if (!curSelectItem || !curSelectItem->Entity()) return;
    const BagCore::Entry entity = curSelectItem->Entity();
    const int cost = GetBulletMaxCntUpCost();
    if (cost <= 0) return;
    if (BagCore::Ins().GetItemNum(ItemId::Gold) < cost) {
        const auto toShop = [] {
            // The shop is opened on its coins; a build without it only closes the prompt.
            if (Assets::Exists<Template>(std::string("UI/") + kShopWindow + "/" + kShopWindow)) {
                UICore::Ins().Open(kShopWindow, {kShopCoinsTab});
            }
        };
        UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, Action<>::Unowned(toShop), [] {}, "", "",
                                      {Lang::Get(kNoCoinsText)});
        return;
    }
    Object& self = Self();
    // Locked until the reply, so that a second press cannot send the request again. The reply
    // unlocks before it looks at the result, so a refusal frees the screen too.
    UILocker::LockUI(&self);
    if (const int point = TrackOfRaise(entity->id)) TrackCore::Ins().Tracking(point);
    // The reply works with the entry and the price captured at the press, not with whatever is
    // selected by then.
    BagCore::Ins().RequestAddItemLimit(entity->id, {&self, [this, &self, entity, cost](bool raised) {
                                                        UILocker::UnlockUI(&self);
                                                        if (!raised) return;
                                                        BagCore::Ins().ReduceItem(ItemId::Gold, cost);
                                                        // Looked up again by id, as the grid may have been
                                                        // rebuilt while the request was under way.
                                                        if (const Handle<BagItem> cell = CellOf(entity->id)) {
                                                            cell->RefreshNum();
                                                        }
                                                        // Selecting the cell again redraws the limit, the
                                                        // next price and the button. It comes after the
                                                        // coins are taken off, because the button's colour
                                                        // depends on them.
                                                        if (curSelectItem) Select(*curSelectItem);
                                                        RefeshGold();
                                                    }});
}

// Leaving a list counts all of its entries as seen, whether they were clicked or not.
void BagPanel::ClearShownNew() {
    for (const BagCore::Entry& entry : curShowItems) entry->IsNew = false;
}

void BagUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    DescribePanel(fields);
    fields.Required("closeBtn", closeBtn);
    fields.Required("toggleList", toggleList);
    fields.Optional("changeAnim", changeAnim);
    fields.Optional("mainRect", mainRect);
    fields.Required("detialTxt", detialTxt);
}

void BagUI::OnInit() {
    detailBtn->AddListener({this, &BagUI::OnClickDetailBtn});
    closeBtn->AddListener({this, &BagUI::OnClickClose});
}

// Opens in one of two modes. A bool as the first argument gives raise mode, fixed to ammunition
// with the tab bar hidden; anything else gives browsing, where the first argument may be the gear
// that wants an item.
void BagUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    showUseBtn = false;
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    for (size_t i = 0; i < toggleList.size(); ++i)
        toggleList[i]->Init(static_cast<int>(i), Handle<IUIItemContainer>(this));
    RefeshGold();
    const Handle<SceneObject> tabBar = toggleList.front()->GetObject().Parent();

    // The test is whether a bool was passed, not whether it is true.
    if (args.Find<bool>(0)) {
        detialTxt->SetText(Lang::Get(kRaiseHeading));
        showUpdate = true;
        // Both this and showUpdate have to be set before SelectTab, which builds the cells and
        // reads them.
        FillShowIds();
        SelectTab(static_cast<int>(BagTag::Bullet) - 1);
        ExtendUtil::OnActive(tabBar, false);
        return;
    }
    upPanel->SetActive(false);
    detialTxt->SetText(Lang::Get(kBrowseHeading));
    showUpdate = false;
    ExtendUtil::OnActive(tabBar, true);
    SelectTab(static_cast<int>(BagTag::KeyProps) - 1);
    if (args.Count() == 0) return;

    // A gear's item is looked for among the key props opened above, or on the archive tab if its
    // config says so. If it is not in the bag, showUseBtn stays false and the first cell stays
    // selected.
    matchGear = args.Find<Handle<GearBase>>(0).value_or(nullptr);
    const int wanted = matchGear ? matchGear->ItemId() : 0;
    if (wanted <= 0) return;
    if (CfgCore::Configs().TbItemConfig.Get(wanted).BagTag == static_cast<int>(BagTag::Archive)) {
        SelectTab(static_cast<int>(BagTag::Archive) - 1);
    }
    if (const Handle<BagItem> cell = CellOf(wanted)) {
        // Set before Select, which ends by drawing the button anew.
        showUseBtn = true;
        showId = wanted;
        Select(*cell);
    }
}

// Goes through OnClickItem, so a tab opened by code does the same as one that is clicked. The
// index is the tag's value less one, and at() throws on one out of range.
void BagUI::SelectTab(int index) {
    OnClickItem(*toggleList.at(index));
}

// Receives the clicks of both the cells and the tabs and tells them apart by type; an item of
// another type is ignored.
void BagUI::OnClickItem(SelectableUIItem& item) {
    if (auto* cell = dynamic_cast<BagItem*>(&item)) {
        Select(*cell);
        return;
    }
    auto* tab = dynamic_cast<PlayerUIToggle*>(&item);
    if (!tab) return;
    UITools::UnSelectAll(toggleList);
    tab->OnSelect(true);
    if (changeAnim) changeAnim->Replay(kTabAnimation);
    // Closes the tab being left, so it has to run while curSelectTag and curShowItems still belong
    // to it. After OnExit the tag is Hide, and the first tab opened has nothing to close.
    if (curSelectTag != BagTag::Hide) {
        RedPointCore::Ins().CloseRedPoint(DotOf(curSelectTag));
        ClearShownNew();
    }
    // Toggle 0 stands for the tag with value 1, so the toggles have to be in the order of BagTag.
    curSelectTag = static_cast<BagTag>(tab->Index() + 1);
    curShowItems = BagCore::Ins().GetBagListByBagTag(curSelectTag, showUpdate);
    RefreshItem(curShowItems);
    if (mainRect) mainRect->SetVerticalPosition(1);
}

void BagUI::OnNoNewLeft() {
    if (curSelectTag != BagTag::Hide) RedPointCore::Ins().CloseRedPoint(DotOf(curSelectTag));
}

void BagUI::OnClickDetailBtn() {
    switch (curSelectTag) {
        case BagTag::KeyProps:
            if (!matchGear) return;
            // Only key props are held back by a fight. An archive item enters at the next case and
            // skips this check.
            if (LevelCore::Ins().GetAllEnterFightEnemyCount() > 0) {
                UICore::Ins().FlyFontText(Lang::Get(kInFightText));
                return;
            }
            [[fallthrough]];
        case BagTag::Archive: {
            if (!matchGear) return;
            // Back first: the gear may open a window of its own.
            const Handle<GearBase> gear = matchGear;
            // The gear was copied to a local, so that the call after closing does not depend on a
            // member of this window.
            Back();
            gear->MatchSuccess();
            break;
        }
        case BagTag::Bullet: RaiseLimit(); break;
        case BagTag::Props: UseProp(); break;
        case BagTag::Hide: break;
    }
}

void BagUI::UseProp() {
    if (!curSelectItem || !curSelectItem->Entity()) return;
    const BagCore::Entry entity = curSelectItem->Entity();
    BagCore::Ins().UseProp(entity->id, {this, [this, entity](bool usedUp) {
                                            // The request can end without the prop being used up,
                                            // in which case neither the count nor the player's
                                            // buffs change.
                                            if (!usedUp || entity->Tag() != BagTag::Props) return;
                                            BagCore::Ins().ReduceItem(entity->id, 1);
                                            Clog::Log("使用道具：", entity->id, entity->num);
                                            HandleUseItem(*entity);
                                            // Another tab may have been opened while the request
                                            // was under way, and its cells have nothing to redraw.
                                            if (curSelectTag != BagTag::Props) return;
                                            // While some are left only the number changes and the
                                            // selection stays. When the last is gone the grid is
                                            // built again, which selects its first entry.
                                            if (entity->num > 0) {
                                                if (const Handle<BagItem> cell = CellOf(entity->id)) cell->RefreshNum();
                                            } else {
                                                curShowItems = BagCore::Ins().GetBagListByBagTag(BagTag::Props);
                                                RefreshItem(curShowItems);
                                            }
                                        }});
}

// Item 50203, for example, removes Debuff_Fire and then adds ImmuneFire for the seconds in
// FunctionNum[1]. An item that is not in the table has no effect here.
void BagUI::HandleUseItem(const BagEntity& entity) {
    struct Cure {
        int item;
        PlayerBuffType debuff, ward;
    };
    constexpr std::array kCures{Cure{50202, PlayerBuffType::Debuff_Electric, PlayerBuffType::ImmuneElectric},
                                Cure{50203, PlayerBuffType::Debuff_Fire, PlayerBuffType::ImmuneFire},
                                Cure{50204, PlayerBuffType::Debuff_Poison, PlayerBuffType::ImmunePoison}};
    const auto cure = std::ranges::find(kCures, entity.id, &Cure::item);
    if (cure == kCures.end()) return;
    const std::vector<float>& numbers = entity.Config().FunctionNum;
    // A row without a second number gives a ward of 0 seconds.
    const float seconds = numbers.size() > 1 ? numbers[1] : 0;
    PlayerCore& player = PlayerCore::Ins();
    player.ForceRemoveBuff(cure->debuff);
    player.AddBuff(cure->ward, seconds, 0, 0);
}

void BagUI::OnExit() {
    UIWindowView::OnExit();
    showIds.clear();
    if (showUpdate) {
        // FillShowIds finds nothing while this is off, so the marks for raises do not come back
        // until it is set again.
        BagCore::Ins().isCheckBulletMaxCntRedDot = false;
        RedPointCore::Ins().CloseRedPoint(E_RedPoint::WorkBenchBag);
    }
    // The dot and the entries of the open tab are settled before the tag is set to Hide, which
    // would leave no tab to settle.
    if (curSelectTag != BagTag::Hide) RedPointCore::Ins().CloseRedPoint(DotOf(curSelectTag));
    ClearShownNew();
    curSelectTag = BagTag::Hide;
    UI3DShow::Ins().OnClose();
}

void BagNode::Describe(Fields& fields) {
    Component::Describe(fields);
    DescribePanel(fields);
}

void BagNode::OnCreated() {
    detailBtn->AddListener({this, &BagNode::OnClickDetailBtn});
}

// Has no tabs and no arguments to read: it lists the ammunition each time. FillShowIds comes
// before RefreshItem, which reads showIds to mark the cells.
void BagNode::OnRefresh(const UIArgs&) {
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    RefeshGold();
    FillShowIds();
    curShowItems = BagCore::Ins().GetBagListByBagTag(BagTag::Bullet, true);
    RefreshItem(curShowItems);
}

// With no tabs on this page, a click on anything but a cell is ignored.
void BagNode::OnClickItem(SelectableUIItem& item) {
    if (auto* cell = dynamic_cast<BagItem*>(&item)) Select(*cell);
}

// Leaving the page ends the marks for raises, as closing the window in raise mode does.
void BagNode::OnDisabled() {
    showIds.clear();
    BagCore::Ins().isCheckBulletMaxCntRedDot = false;
    // The page is also disabled when everything is taken down.
    if (const Handle<UI3DShow> stage = UI3DShow::Find()) stage->OnClose();
}

}  // namespace nf
