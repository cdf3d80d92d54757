/*
 * Draws the armour panel and carries its taps to the armour service. Tabs, grid cells and worn
 * slots report a tap to their owner, the panel, whose OnClickItem sorts them by type; the panel
 * then switches tab, collects pieces to break down, offers a slot or opens the card. Buttons on
 * the card call ArmorCore, and the events registered in Listen bring the results back as redraws.
 * Cells, card and service share each piece through a shared_ptr, so a changed flag or level shows
 * at the next redraw. A host must call InitializeUI once before the first RefreshUI, and the grid
 * is then filled over many frames by a task that a newer fill stops.
 */
#include "screens/workshop/ArmorViews.h"

#include <cmath>

#include "config/ArmorRecords.h"
#include "config/PlayerRecords.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/ColorUtil.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "screens/workshop/ArmorDisassemble.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/IAPCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

using Piece = std::shared_ptr<ArmorData>;

// The item whose count in the bag RefreshTxtItemCnt shows.
constexpr int kMaterial = 50105;
// Text ids of qualities 2 to 5 are found by adding the quality to kQualityBase, so those texts
// must stay consecutive.
constexpr int kLevelText = 102001, kQualityBase = 104023, kCommonQuality = 104024;
constexpr int kBreakDown = 104029, kConfirmText = 104030, kBreakDownFine = 104031, kCancelText = 101018;
constexpr int kSlotAd = 104055, kNothingToBreak = 104059;
constexpr int kSlotTracking = 76;
// RefreshItem steps by this number, so the grid always ends on a full row.
constexpr int kColumns = 4;
constexpr const char* kAtlas = UITools::ArmorIconAtlas;
constexpr const char* kTipAtlas = ResPath::ArmorTipAtlas;
constexpr const char* kFigure = "Player_Watch";
constexpr const char* kGridAnimation = "Scroll ViewAni";

// Indexed by armour type minus one, so the order must follow the type numbers, which start at 1.
const E_RedPoint kTypeDots[ArmorCore::kTypeCount] = {E_RedPoint::EquipHead, E_RedPoint::EquipClothes,
                                                     E_RedPoint::EquipPants};

std::shared_ptr<Sprite> ArmorSprite(const std::string& name) {
    return AssetMgr::LoadSpriteSync(kAtlas, name);
}

/// What every cell of a piece shows: its quality's frame, icon, level and lock. An empty cell has the plain frame.
void DrawPieceCell(Image& bg, Image& icon, Text& levelText, SceneObject& lockNode, const ArmorData* armor) {
    // All three nodes are switched for an empty cell too, since cells are reused and would
    // otherwise keep the last piece's icon, level or lock.
    icon.GetObject().SetActive(armor != nullptr);
    levelText.GetObject().SetActive(armor != nullptr);
    lockNode.SetActive(armor && armor->IsLocked);
    if (!armor) {
        bg.SetSprite(ArmorSprite("Gridbg"));
        return;
    }
    bg.SetSprite(ArmorSprite(Format("quality_{0}", armor->config.ArmorQuality)));
    icon.SetSprite(ArmorSprite(armor->config.Icon));
    levelText.SetText(Format("Lv.{0}", armor->Level));
}

// Quality 2 gives text 104025 and quality 5 gives 104028; 1 and anything outside 2 to 5 fall back
// to the common name.
std::string QualityName(int quality) {
    return Lang::Get(quality >= 2 && quality <= 5 ? kQualityBase + quality : kCommonQuality);
}

const EntryFunctionConfig* EntryOf(int kind) {
    return CfgCore::Configs().TbEntryFunctionConfig.GetOrDefault(kind);
}

// An entry kind without a config gives an empty string, so its label is blank.
std::string EntryName(int kind) {
    const EntryFunctionConfig* entry = EntryOf(kind);
    return entry ? Lang::Get(entry->Des) : std::string();
}

/// The first cost of the piece's next level, or null at its last.
const RewardObj* NextCost(const ArmorData& piece) {
    // A missing cost list and an empty one mean the same here: there is no further level. Only the
    // first cost is looked at, so callers neither show nor check a second one.
    const std::vector<RewardObj>* cost = ArmorCore::GetUpgradeCost(piece.config.ArmorQuality, piece.Level);
    return cost && !cost->empty() ? &cost->front() : nullptr;
}

// False at the last level as well, because there is no cost to pay.
bool CanPayNext(const ArmorData& piece) {
    const RewardObj* cost = NextCost(piece);
    return cost && BagCore::Ins().GetItemNum(cost->RewardID) >= cost->RewardNum;
}

}  // namespace

// --- Grid cell ---

void UIArmorItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("bg", bg);
    fields.Required("icon", icon);
    fields.Required("levelText", levelText);
    fields.Required("selectMark", selectMark);
    fields.Required("lockNode", lockNode);
    fields.Required("gridLockNode", gridLockNode);
    fields.Required("newNode", newNode);
}

// The data may be null for an empty slot. The owner is set here each time, because Recycle clears
// it.
void UIArmorItem::Init(bool unlock, std::shared_ptr<ArmorData> data, Handle<IUIItemContainer> container) {
    gridUnlock = unlock;
    armorData = std::move(data);
    SetOwner(std::move(container));
    RefreshUI();
}

void UIArmorItem::RefreshUI() {
    // Each redraw drops the selection highlight, so a cell redrawn after a level-up or lock change
    // is no longer marked as selected.
    OnSelect(false);
    gridLockNode->SetActive(!gridUnlock);
    DrawPieceCell(*bg, *icon, *levelText, *lockNode, armorData.get());
    if (!armorData) {
        newNode->SetActive(false);
        selectMark->SetActive(false);
        return;
    }
    // The select mark shows that the piece is worn; the highlight of a tapped cell goes through
    // OnSelect instead.
    selectMark->SetActive(armorData->IsEquipped);
    newNode->SetActive(armorData->IsNew);
}

void UIArmorItem::RefreshLockState(bool unlock) {
    // Leaving early keeps the highlight of cells whose state did not change, since RefreshUI would
    // clear it.
    if (unlock == gridUnlock) return;
    gridUnlock = unlock;
    RefreshUI();
}

void UIArmorItem::OnClickSelfBtn() {
    // Seeing a piece once is enough to end its new state. The flag is cleared before the tap is
    // passed on, because the panel's CheckCloseRedPoint reads it while handling that same tap.
    if (armorData) {
        armorData->IsNew = false;
        newNode->SetActive(false);
    } else if (gridUnlock) {
        return;
    }
    // Reached by a cell with a piece and by an empty cell that is still locked; the panel tells
    // the two apart by Data.
    SelectableUIItem::OnClickSelfBtn();
}

// Lets go of the piece and the owner, so that a cell waiting for reuse keeps neither.
void UIArmorItem::Recycle() {
    armorData = nullptr;
    SetOwner({});
    IRecyclableUIItem::Recycle();
}

// --- Worn piece ---

void UIArmorEquipItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("bg", bg);
    fields.Required("icon", icon);
    fields.Required("levelText", levelText);
    fields.Required("lockNode", lockNode);
    fields.Required("addNode", addNode);
    fields.Required("redPoint", redPoint);
    // Optional, so a scene that leaves it out keeps the default of 1. Only with 1 does RefreshUI
    // work out the red dot.
    fields.Optional("uiType", uiType);
}

void UIArmorEquipItem::RefreshUI(std::shared_ptr<ArmorData> data) {
    armorData = std::move(data);
    DrawPieceCell(*bg, *icon, *levelText, *lockNode, armorData.get());
    addNode->SetActive(!armorData);
    if (!armorData) {
        OnSelect(false);
        redPoint->SetActive(false);
        return;
    }
    // The dot means that this worn piece can be upgraded now: it is below its highest level and
    // the bag covers the next cost.
    if (uiType == 1) redPoint->SetActive(!armorData->IsMaxLevel() && CanPayNext(*armorData));
}

void UIArmorEquipItem::OnClickSelfBtn() {
    if (armorData) SelectableUIItem::OnClickSelfBtn();
}

// --- Card ---

void ArmorTipItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("txtName", txtName);
    fields.Required("txtQuality", txtQuality);
    fields.Required("txtMainEntryDesc", txtMainEntryDesc);
    fields.Required("txtLevel", txtLevel);
    fields.Required("txtMainEntryValue", txtMainEntryValue);
    fields.Required("imgBg", imgBg);
    fields.Required("imgQuality", imgQuality);
    fields.Required("specialNode", specialNode);
    fields.Required("extraEntryParent", extraEntryParent);
    fields.Required("btnLock", btnLock);
    fields.Required("btnUnlock", btnUnlock);
    fields.Required("btnEquip", btnEquip);
    fields.Required("btnUnEquip", btnUnEquip);
    fields.Required("btnUpLevel", btnUpLevel);
    fields.Required("costNode", costNode);
    fields.Required("costTxt", costTxt);
    fields.Required("upLvNode", upLvNode);
    fields.Required("upLvValueNode", upLvValueNode);
    fields.Required("txtUpLvValue", txtUpLvValue);
    fields.Required("icon", icon);
    fields.Required("redPoint", redPoint);
    // May be absent, so each use tests it first.
    fields.Optional("maxNode", maxNode);
}

void ArmorTipItem::OnCreated() {
    btnLock->AddListener({this, &ArmorTipItem::OnClickLock});
    btnUnlock->AddListener({this, &ArmorTipItem::OnClickUnlock});
    btnUpLevel->AddListener({this, &ArmorTipItem::OnClickUpLevel});
    btnEquip->AddListener({this, &ArmorTipItem::OnClickEquip});
    btnUnEquip->AddListener({this, &ArmorTipItem::OnClickUnEquip});
}

// The card listens only while enabled. OnRefresh draws everything again when a piece is shown, so
// a level gained meanwhile is not lost.
void ArmorTipItem::OnEnabled() {
    EventTool::Reg(EventKey::OnArmorLevelUp, {this, &ArmorTipItem::OnArmorLevelUp});
}

void ArmorTipItem::OnDisabled() {
    EventTool::UnReg(EventKey::OnArmorLevelUp, {this, &ArmorTipItem::OnArmorLevelUp});
}

// The id is ignored: the card redraws its level part from the piece it holds, whichever piece was
// upgraded. The test covers an event that arrives before the first piece is set.
void ArmorTipItem::OnArmorLevelUp(int) {
    if (m_armorData) RefreshMainEntryAndLv();
}

// The data must not be null, as it is dereferenced at once. The piece is kept, and the button
// handlers and level-up redraws work on it afterwards.
void ArmorTipItem::OnRefresh(std::shared_ptr<ArmorData> data, int) {
    m_armorData = std::move(data);
    const ArmorData& piece = *m_armorData;
    const int quality = piece.config.ArmorQuality;
    txtName->SetText(Lang::Get(piece.config.Name));
    // A quality without a colour leaves the name in the colour it had.
    if (const std::optional<Color> colour = ColorUtil::QualityColor(quality)) txtName->SetColor(*colour);
    txtQuality->SetText(QualityName(quality));
    txtMainEntryDesc->SetText(EntryName(piece.MainEntry.kind));
    UITools::LoadSpriteSync(imgBg, Format("Images/Armor/img_d_{0}", quality), false);
    imgQuality->SetSprite(AssetMgr::LoadSpriteSync(kTipAtlas, Format("img_pj_{0}", quality)));
    icon->SetSprite(ArmorSprite(piece.config.Icon));
    btnEquip->GetObject().SetActive(!piece.IsEquipped);
    btnUnEquip->GetObject().SetActive(piece.IsEquipped);
    RefreshMainEntryAndLv();

    // The card is reused from piece to piece, and AddEntry only appends, so the previous piece's
    // lines must go first.
    for (const Handle<SceneObject>& line : extraEntryParent->Children()) line->DestroyNow();
    for (const ArmorEntryValue& entry : piece.Entries) {
        // Kinds of zero or less are unused places in the entry list, and kinds without a config
        // are passed over too; neither gets a line.
        if (entry.kind <= 0) continue;
        if (const EntryFunctionConfig* config = EntryOf(entry.kind)) {
            AddEntry(*config, entry.values.empty() ? 0.0f : entry.values.front());
        }
    }

    // A null config hides the whole special block, whether the piece has no special entry or its
    // kind is not in the table.
    const EntryFunctionConfig* special = piece.SpecialEntry.kind > 0 ? EntryOf(piece.SpecialEntry.kind) : nullptr;
    specialNode->SetActive(special != nullptr);
    if (special) {
        std::vector<FormatArg> args;
        for (size_t i = 0; i < piece.SpecialEntry.values.size(); ++i) {
            const float value = piece.SpecialEntry.values[i];
            // Each value has its own display type at the same index: with type 1, 0.125 becomes
            // 12.5%. Values beyond the end of DesType are shown as they are.
            const bool percent = i < special->DesType.size() && special->DesType[i] == 1;
            args.emplace_back("<color=#DBBA57>" + (percent ? ToText(value * 100, "0.0") + "%" : ToText(value)) +
                              "</color>");
        }
        const Handle<SceneObject> line = specialNode->FindDescendant("txtName");
        if (const Handle<Text> text = line ? line->GetComponent<Text>() : nullptr) {
            // The coloured values fill the placeholders of the description in order, so their
            // order must match the text.
            text->SetText(FormatList(Lang::Get(special->Des), args));
        }
    }
    RefreshLockState();
}

void ArmorTipItem::AddEntry(const EntryFunctionConfig& entry, float value) {
    const Handle<SceneObject> line = AssetMgr::LoadObjectSync(kEntryPath, extraEntryParent);
    // The line's object needs two children, the description first and the value second; without
    // them the entry is left out.
    if (!line || line->ChildCount() < 2) return;
    line->ChildAt(0)->GetComponent<Text>()->SetText(Lang::Get(entry.Des));
    // The first DesFluctuate decides the sign: 1 gives plus, 2 gives minus, and anything else or
    // an empty list gives none.
    const int fluctuate = entry.DesFluctuate.empty() ? 0 : entry.DesFluctuate.front();
    const std::string sign = fluctuate == 1 ? "+" : fluctuate == 2 ? "-" : "";
    const bool percent = !entry.DesType.empty() && entry.DesType.front() == 1;
    // Plain values are rounded down while percentages keep one decimal: with a plus sign, 12.7
    // becomes +12, and 0.125 of type 1 becomes +12.5%.
    line->ChildAt(1)->GetComponent<Text>()->SetText(
        sign + (percent ? ToText(value * 100, "0.0") + "%" : ToText(static_cast<int64_t>(std::floor(value)))));
}

// The part of the card that a level changes, kept apart so that a level-up does not rebuild the
// entry lines. It needs m_armorData to be set.
void ArmorTipItem::RefreshMainEntryAndLv() {
    const ArmorData& piece = *m_armorData;
    txtLevel->SetText(Lang::Get(kLevelText, piece.Level));
    txtMainEntryDesc->SetText(EntryName(piece.MainEntry.kind));
    const float mainValue = piece.MainEntry.values.empty() ? 0.0f : piece.MainEntry.values.front();
    txtMainEntryValue->SetText(ToText(static_cast<int64_t>(std::floor(mainValue))));
    if (maxNode) maxNode->SetActive(false);
    // No cost means the last level: the upgrade button, cost, gain and dot are all hidden and the
    // max node, if there is one, appears. The branch below must switch them back on, because the
    // same card later shows other pieces.
    const RewardObj* cost = NextCost(piece);
    if (!cost) {
        btnUpLevel->GetObject().SetActive(false);
        if (maxNode) maxNode->SetActive(true);
        costNode->SetActive(false);
        upLvNode->SetActive(false);
        upLvValueNode->SetActive(false);
        redPoint->SetActive(false);
        return;
    }
    btnUpLevel->GetObject().SetActive(true);
    costTxt->SetText(ToText(cost->RewardNum));
    const bool affordable = BagCore::Ins().GetItemNum(cost->RewardID) >= cost->RewardNum;
    // A player who cannot pay still sees the button and the price, but cannot press it.
    btnUpLevel->SetInteractable(affordable);
    costNode->SetActive(true);
    upLvNode->SetActive(true);
    upLvValueNode->SetActive(true);
    // Unlike the button, the dot also needs the piece to be worn, so spare pieces do not call for
    // attention.
    redPoint->SetActive(affordable && piece.IsEquipped);
    // The gain that the next level brings to the main entry.
    const auto now = static_cast<int64_t>(std::floor(piece.GetMainEntryValueByLv(piece.Level)));
    // Both values are rounded down before subtracting, so the gain is the step between whole
    // numbers: from 10.9 to 12.1 it reads +2, not +1.
    const auto next = static_cast<int64_t>(std::floor(piece.GetMainEntryValueByLv(piece.Level + 1)));
    txtUpLvValue->SetText("+" + ToText(next - now));
}

// The button names tell the state they show, not what they do: btnLock is visible on a locked
// piece and pressing it unlocks, and btnUnlock is the reverse.
void ArmorTipItem::RefreshLockState() {
    btnLock->GetObject().SetActive(m_armorData->IsLocked);
    btnUnlock->GetObject().SetActive(!m_armorData->IsLocked);
}

void ArmorTipItem::OnClickLock() {
    // The flag is set on the held piece as well as through the service, so RefreshLockState below
    // shows the new state at once.
    m_armorData->IsLocked = false;
    ArmorCore::Ins().UnlockArmor(m_armorData->Id);
    RefreshLockState();
}

void ArmorTipItem::OnClickUnlock() {
    ArmorCore::Ins().LockArmor(m_armorData->Id);
    m_armorData->IsLocked = true;
    RefreshLockState();
}

void ArmorTipItem::OnClickUpLevel() {
    // Nothing is redrawn here. The level-up event does that, in this card and in the panel, which
    // also refreshes the material count.
    ArmorCore::Ins().UpgradeArmor(m_armorData->Id);
}

void ArmorTipItem::OnClickEquip() {
    AudioCore::Ins().PlayUI("Chuanzhuangbei");
    ArmorCore::Ins().EquipArmor(m_armorData->Id);
    // Hides the object that holds the card, not just the card itself.
    GetObject().Parent()->SetActive(false);
}

void ArmorTipItem::OnClickUnEquip() {
    AudioCore::Ins().PlayUI("Tuozhuangbei");
    ArmorCore::Ins().UnequipArmor(m_armorData->Id);
    GetObject().Parent()->SetActive(false);
}

// --- Panel ---

void ArmorUIAssistant::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("toggleList", toggleList);
    fields.Required("txtSlotsCntShow", txtSlotsCntShow);
    fields.Required("splitButton", splitButton);
    fields.Required("batchSplitButton", batchSplitButton);
    fields.Required("confirmButton", confirmButton);
    fields.Required("cancelButton", cancelButton);
    fields.Required("equipArmorList", equipArmorList);
    fields.Required("splitNode", splitNode);
    fields.Required("confirmNode", confirmNode);
    fields.Required("txtItemCnt", txtItemCnt);
    fields.Required("blockInputNode", blockInputNode);
    fields.Required("content", content);
    fields.Optional("uiType", uiType);
    fields.Required("armorTipPopUp", armorTipPopUp);
    fields.Required("curEquipItem", curEquipItem);
    fields.Required("curSelectItem", curSelectItem);
    fields.Required("btnClose", btnClose);
    fields.Required("scrollRect", scrollRect);
    fields.Required("maskNode", maskNode);
    fields.Optional("itemShowAnimator", itemShowAnimator);
    fields.Required("moduleImg", moduleImg);
}

// To be called once per panel: it adds button listeners, and a second call would add them again. A
// tab's place in toggleList becomes its index, and index plus one is the armour type it stands
// for.
void ArmorUIAssistant::InitializeUI() {
    itemList.clear();
    splitIdList.clear();
    splitButton->AddListener({this, &ArmorUIAssistant::OnClickSplitBtn});
    batchSplitButton->AddListener({this, &ArmorUIAssistant::OnClickBatchSplitBtn});
    confirmButton->AddListener({this, &ArmorUIAssistant::OnClickConfirmBtn});
    cancelButton->AddListener({this, &ArmorUIAssistant::OnClickCancelBtn});
    btnClose->AddListener({this, &ArmorUIAssistant::OnClickCloseBtn});
    for (const Handle<UIArmorEquipItem>& slot : equipArmorList) slot->Init(this);
    for (size_t i = 0; i < toggleList.size(); ++i) toggleList[i]->Init(static_cast<int>(i), this);
}

void ArmorUIAssistant::RefreshUI(const UIArgs&) {
    scrollRect->SetVerticalPosition(1);
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    UI3DShow::Ins().OnShow(kFigure, false);
    // While this is set, ChooseType skips its clean-up of the tab being left. Opening the panel
    // would otherwise clear the new marks of the current type before the player has seen them.
    isRefreshStatus = true;
    RefreshTxtItemCnt();
    RefreshTxtArmorCnt();
    // Serves as a reset, so the panel never opens in the middle of choosing pieces to break down.
    OnClickCancelBtn();
    RefreshEquipArmor();
    // Opens the last chosen type again by acting out a tap on its tab, which also starts the grid
    // fill.
    OnClickItem(*toggleList.at(curSelectType - 1));
    isRefreshStatus = false;
}

void ArmorUIAssistant::OnEnabled() {
    Listen(true);
}

void ArmorUIAssistant::OnDisabled() {
    Listen(false);
    HideTip();
}

// One list serves both registering and unregistering, so the two cannot drift apart; a new event
// needs only one more line here.
void ArmorUIAssistant::Listen(bool on) {
    const auto listen = [on]<class... Args>(EventName<Args...> key, Action<Args...> handler) {
        on ? EventTool::Reg(key, std::move(handler)) : EventTool::UnReg(key, handler);
    };
    listen(EventKey::OnArmorDecompose, {this, &ArmorUIAssistant::OnArmorDecompose});
    listen(EventKey::OnArmorLevelUp, {this, &ArmorUIAssistant::OnArmorLevelUp});
    listen(EventKey::OnArmorLockState, {this, &ArmorUIAssistant::OnArmorLockState});
    listen(EventKey::OnArmorEquip, {this, &ArmorUIAssistant::OnArmorEquip});
    listen(EventKey::OnArmorUnEquip, {this, &ArmorUIAssistant::OnArmorUnEquip});
    listen(EventKey::OnArmorUnlockedSlots, {this, &ArmorUIAssistant::OnUnLockSlot});
}

void ArmorUIAssistant::HideTip() {
    armorTipPopUp->SetActive(false);
    maskNode->SetActive(false);
}

// Each kind of item has its own handler; an item of some other class is ignored.
void ArmorUIAssistant::OnClickItem(SelectableUIItem& item) {
    if (auto* tab = dynamic_cast<PlayerUIToggle*>(&item)) return ChooseType(*tab);
    if (auto* cell = dynamic_cast<UIArmorItem*>(&item)) return ClickCell(*cell);
    if (auto* slot = dynamic_cast<UIArmorEquipItem*>(&item)) return ClickEquipped(*slot);
}

void ArmorUIAssistant::ChooseType(PlayerUIToggle& tab) {
    // Must come before curSelectType changes, as both the dot and the new flags belong to the type
    // being left.
    if (!isRefreshStatus) {
        CloseRedPoint();
        for (const Piece& piece : ArmorCore::Ins().ArmorDatasByType(curSelectType)) piece->IsNew = false;
    }
    UITools::UnSelectAll(toggleList);
    tab.OnSelect(true);
    curSelectType = tab.Index() + 1;
    HideTip();
    StartFill();
    if (itemShowAnimator) itemShowAnimator->Play(kGridAnimation);
    scrollRect->SetVerticalPosition(1);
}

// A fill still running is stopped first; otherwise two tasks would add cells to the same list and
// mix two types.
void ArmorUIAssistant::StartFill() {
    if (refreshTask) Scheduler::Stop(refreshTask);
    refreshTask = Scheduler::Start(RefreshItem(curSelectType));
}

// Builds the grid one cell per frame to spread the cost of loading. The type is passed by value
// and the pieces are held in a local list, so both stay the same across the waits.
Task ArmorUIAssistant::RefreshItem(int type) {
    UITools::RecycleAll(itemList);
    const std::vector<Piece> pieces = ArmorCore::Ins().ArmorDatasByType(type);
    const int count = static_cast<int>(pieces.size());
    const int unlocked = ArmorCore::Ins().UnlockedSlots(type);
    // The count is rounded up to full rows: with a maximum of 18 slots, 20 cells are made.
    for (int row = 0; row < ArmorCore::Ins().MaxSoltsCount(); row += kColumns) {
        for (int j = 0; j < kColumns; ++j) {
            const int k = row + j;
            const auto cell = UITools::LoadUIItem<UIArmorItem>(content, UIArmorItem::ItemPath, itemList);
            // Pieces come first, then open empty slots, then locked ones. With 5 pieces and 8
            // unlocked slots, cells 0 to 4 hold pieces, 5 to 7 are empty and open, and 8 onwards
            // are locked.
            if (k < count) {
                cell->Init(true, pieces[k], this);
            } else {
                cell->Init(k < unlocked, nullptr, this);
            }
            co_await NextFrame();
        }
    }
    // Marks the fill as finished, so that StartFill does not try to stop a task that has ended.
    refreshTask = 0;
}

void ArmorUIAssistant::ClickCell(UIArmorItem& cell) {
    const Piece& piece = cell.Data();
    // In break-down mode a tap adds or removes the piece and never opens the card. Empty slots and
    // pieces that cannot be broken down do nothing.
    if (curFuncType == 1) {
        if (!piece || !ArmorCore::CanDecomposeArmor(*piece)) return;
        // splitCount adds up the material given back, not the number of pieces. Choosing pieces
        // that yield 10 and 25 makes 35, and tapping the first again leaves 25.
        const int yield = ArmorCore::Ins().GetDecomposeReturnCount(piece->Id);
        const auto chosen = std::ranges::find(splitIdList, piece->Id);
        if (chosen != splitIdList.end()) {
            splitIdList.erase(chosen);
            splitCount -= yield;
        } else {
            splitIdList.push_back(piece->Id);
            splitCount += yield;
        }
        // The highlight simply flips, so it agrees with splitIdList only because entering and
        // leaving the mode clear both together.
        cell.OnSelect(!cell.IsSelect());
        confirmButton->GetObject().SetActive(!splitIdList.empty());
    } else if (piece) {
        UITools::UnSelectAll(itemList);
        cell.OnSelect(true);
        ShowArmorTip(piece);
    } else if (!cell.GridUnlock()) {
        OfferSlot();
    }
    // The tapped cell has already dropped its new flag, so if it was the last new piece of the
    // type, the type's dot goes out now.
    CheckCloseRedPoint();
}

void ArmorUIAssistant::OfferSlot() {
    const auto watch = [this] {
        HttpMgr::OpenWaittingPanel();
        // The type is fixed when the advertisement starts, so the slot goes to that type even if
        // another tab is open when the result comes.
        const int type = curSelectType;
        IAPCore::Ins().ShowAD(AdId::ArmorSlot, {this, [type](AdResultMessage result) {
                                                    // The waiting panel is closed before the result is
                                                    // looked at, so a failed or cancelled advertisement
                                                    // does not leave it open.
                                                    HttpMgr::CloseWaittingPanel();
                                                    if (result != AdResultMessage::Success) return;
                                                    TrackCore::Ins().Tracking(kSlotTracking);
                                                    ArmorCore::Ins().UnLockGrid(type);
                                                }});
    };
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonADPopup, {this, watch}, [] {}, {}, {}, {Lang::Get(kSlotAd)});
}

void ArmorUIAssistant::ClickEquipped(UIArmorEquipItem& slot) {
    const Piece piece = slot.Data();
    if (!piece) return;
    // The tab is switched before the card is shown, because ChooseType hides the card.
    if (piece->config.ArmorType != curSelectType) OnClickItem(*toggleList.at(piece->config.ArmorType - 1));
    ShowArmorTip(piece);
    UITools::UnSelectAll(equipArmorList);
    slot.OnSelect(true);
}

void ArmorUIAssistant::ShowArmorTip(const std::shared_ptr<ArmorData>& armorData) {
    armorTipPopUp->SetActive(true);
    maskNode->SetActive(true);
    curSelectItem->OnRefresh(armorData, 0);
    const Piece worn = ArmorCore::Ins().EquippedArmor(armorData->config.ArmorType);
    // The worn piece appears beside the chosen one only when uiType is not 1, something of that
    // type is worn, and it is not the chosen piece itself.
    const bool compare = uiType != 1 && worn && worn->Id != armorData->Id;
    curEquipItem->GetObject().SetActive(compare);
    if (compare) curEquipItem->OnRefresh(worn, 1);
}

void ArmorUIAssistant::OnClickCloseBtn() {
    HideTip();
}

void ArmorUIAssistant::RefreshTxtItemCnt() {
    txtItemCnt->SetText(ToText(BagCore::Ins().GetItemNum(kMaterial)));
}

void ArmorUIAssistant::RefreshTxtArmorCnt() {
    const ArmorCore& core = ArmorCore::Ins();
    for (int type = 1; type <= ArmorCore::kTypeCount; ++type) {
        const std::string text =
            Format("{0}/{1}", static_cast<int>(core.ArmorDatasByType(type).size()), core.UnlockedSlots(type));
        // Each type owns two labels in a row: type 1 has 0 and 1, type 2 has 2 and 3, type 3 has 4
        // and 5. The size test lets a scene have fewer.
        for (size_t i = 2 * (type - 1); i < 2 * static_cast<size_t>(type) && i < txtSlotsCntShow.size(); ++i) {
            txtSlotsCntShow[i]->SetText(text);
        }
    }
}

void ArmorUIAssistant::RefreshEquipArmor() {
    for (int type = 1; type <= ArmorCore::kTypeCount && type <= static_cast<int>(equipArmorList.size()); ++type) {
        equipArmorList[type - 1]->RefreshUI(ArmorCore::Ins().EquippedArmor(type));
    }
}

// The worn slots are always redrawn, but the grid only if it holds a cell with this piece; a piece
// of another type has none. Empty cells have null data, hence the test before the id.
void ArmorUIAssistant::RerefreshItemById(int id) {
    RefreshEquipArmor();
    const auto cell = std::ranges::find_if(
        itemList, [id](const Handle<UIArmorItem>& item) { return item->Data() && item->Data()->Id == id; });
    if (cell != itemList.end()) (*cell)->RefreshUI();
}

void ArmorUIAssistant::CloseRedPoint() {
    // Guards the array index below, since types count from 1.
    if (curSelectType >= 1 && curSelectType <= ArmorCore::kTypeCount) {
        RedPointCore::Ins().CloseRedPoint(kTypeDots[curSelectType - 1]);
    }
}

// Puts the type's dot out only once none of its pieces is new any more.
void ArmorUIAssistant::CheckCloseRedPoint() {
    const std::vector<Piece> pieces = ArmorCore::Ins().ArmorDatasByType(curSelectType);
    if (std::ranges::none_of(pieces, [](const Piece& piece) { return piece->IsNew; })) CloseRedPoint();
}

void ArmorUIAssistant::OnClickSplitBtn() {
    // The mode is not entered when the current type has nothing to break down; the player gets a
    // short message instead.
    if (!ArmorCore::Ins().CanDecomposeArmorType(curSelectType)) {
        return UICore::Ins().FlyFontText(Lang::Get(kNothingToBreak));
    }
    blockInputNode->SetActive(true);
    splitNode->SetActive(false);
    confirmNode->SetActive(true);
    UITools::UnSelectAll(itemList);
    splitIdList.clear();
    // The confirm button appears only with the first chosen piece, so an empty choice cannot be
    // confirmed.
    confirmButton->GetObject().SetActive(false);
    splitCount = 0;
    curFuncType = 1;
}

void ArmorUIAssistant::OnClickBatchSplitBtn() {
    // Only the qualities that the popup offers are checked, so owning nothing but finer pieces
    // gives the message instead of an empty popup.
    for (int quality = 1; quality <= ArmorDisassemble::kQualities; ++quality) {
        if (ArmorCore::Ins().CanDecomposeArmorQuality(quality)) {
            return UICore::Ins().PopupOnly(ArmorDisassemble::kName);
        }
    }
    UICore::Ins().FlyFontText(Lang::Get(kNothingToBreak));
}

void ArmorUIAssistant::OnClickConfirmBtn() {
    const ArmorCore& core = ArmorCore::Ins();
    const bool fine = std::ranges::any_of(splitIdList, [&core](int id) {
        const Piece piece = core.GetArmorData(id);
        // Quality 4 and above gets the stronger wording. An id that no longer has a piece is
        // passed over.
        return piece && piece->config.ArmorQuality > 3;
    });
    // The popup's action takes its own copy, so clearing splitIdList while the popup is open does
    // not change what gets broken down.
    const std::vector<int> ids = splitIdList;
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, {this, [ids] { ArmorCore::Ins().DecomposeArmors(ids); }}, [] {},
                                  Lang::Get(kConfirmText), Lang::Get(kCancelText),
                                  {Lang::Get(fine ? kBreakDownFine : kBreakDown, splitCount)});
}

// Leaves break-down mode and forgets the choice. RefreshUI and OnArmorDecompose call it as a reset
// too, so it must work when the mode is not on.
void ArmorUIAssistant::OnClickCancelBtn() {
    blockInputNode->SetActive(false);
    splitNode->SetActive(true);
    confirmNode->SetActive(false);
    curFuncType = 0;
    UITools::UnSelectAll(itemList);
    splitIdList.clear();
    splitCount = 0;
}

void ArmorUIAssistant::OnArmorDecompose() {
    // The grid is refilled rather than redrawn, because removing pieces moves the remaining ones
    // to other cells.
    StartFill();
    RefreshTxtItemCnt();
    OnClickCancelBtn();
    RefreshTxtArmorCnt();
}

void ArmorUIAssistant::OnArmorLevelUp(int id) {
    AudioCore::Ins().PlayUI("Zhuangbeishengji");
    RefreshTxtItemCnt();
    RerefreshItemById(id);
}

void ArmorUIAssistant::OnArmorLockState(int id) {
    RerefreshItemById(id);
}

void ArmorUIAssistant::OnArmorEquip(int id) {
    // The open card was drawn for the earlier state, with its equip buttons and comparison, so it
    // is closed rather than updated.
    HideTip();
    RefreshEquipArmor();
    RerefreshItemById(id);
}

void ArmorUIAssistant::OnArmorUnEquip(int id) {
    OnArmorEquip(id);
}

void ArmorUIAssistant::OnUnLockSlot() {
    const int unlocked = ArmorCore::Ins().UnlockedSlots(curSelectType);
    // A cell's place in itemList is its slot number, so it can be compared with the unlocked count
    // directly. Only cells whose state changes are redrawn.
    for (size_t k = 0; k < itemList.size(); ++k) itemList[k]->RefreshLockState(static_cast<int>(k) < unlocked);
    RefreshTxtArmorCnt();
}

// Opens the first type that has any piece, in type order; with no armour at all the tab stays as
// it is.
void ArmorUIAssistant::GuideEquip() {
    for (int type = 1; type <= ArmorCore::kTypeCount; ++type) {
        if (!ArmorCore::Ins().ArmorDatasByType(type).empty()) return OnClickItem(*toggleList.at(type - 1));
    }
}

void ArmorUIAssistant::GuideEquipLvUp() {
    for (int type = 1; type <= ArmorCore::kTypeCount; ++type) {
        const std::vector<Piece> pieces = ArmorCore::Ins().ArmorDatasByType(type);
        if (std::ranges::any_of(pieces, [](const Piece& piece) { return ArmorCore::IsArmorCanUpdate(*piece); })) {
            OnClickItem(*toggleList.at(type - 1));
        }
    }
}

void ArmorUIAssistant::OnEnterDrag() {
    UI3DShow::Ins().StartTouchRotate();
}

void ArmorUIAssistant::OnEndDrag() {
    UI3DShow::Ins().StopTouchRotate(false);
}

// --- Hosts ---

void ArmorUpUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("btnClose", btnClose);
    fields.Required("armorUIAssistant", armorUIAssistant);
}

void ArmorUpUI::OnInit() {
    // Done once here, while OnRefresh may run each time the window is shown.
    armorUIAssistant->InitializeUI();
    btnClose->AddListener({this, &ArmorUpUI::OnClickClose});
}

void ArmorUpUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    armorUIAssistant->RefreshUI(args);
}

void ArmorUpUI::OnClickClose() {
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::WorkBenchEquip);
    ArmorCore::Ins().isCheckArmorLvUpRedPoint = false;
    // The figure that RefreshUI put on show is closed before going back, as this window opened it.
    UI3DShow::Ins().OnClose();
    UICore::Ins().Back();
}

void ArmorNode::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("armorUIAssistant", armorUIAssistant);
}

// As a page inside another window, this sets its panel up on creation and stretches itself over
// its parent.
void ArmorNode::OnCreated() {
    armorUIAssistant->InitializeUI();
    UiRect::Of(*this).FillParent();
}

void ArmorNode::OnRefresh(const UIArgs& args) {
    armorUIAssistant->RefreshUI(args);
}

void ArmorNode::GuideEquip() {
    armorUIAssistant->GuideEquip();
}

void ArmorPreviewDrag::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("panel", panel);
}

// The drag area only reports the start and end of a drag; the turning itself is left to UI3DShow,
// which the panel calls.
void ArmorPreviewDrag::OnBeginDrag(const PointerEvent&) {
    panel->OnEnterDrag();
}

void ArmorPreviewDrag::OnEndDrag(const PointerEvent&) {
    panel->OnEndDrag();
}

}  // namespace nf
