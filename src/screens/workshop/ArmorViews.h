// The armour views: a grid of the pieces of one type, the three pieces worn, a card for the chosen piece, slots bought
// with an advertisement, and a mode for choosing pieces to break down. The workbench's armour window (ArmorUpUI) and
// the character window's armour page (ArmorNode) show the same panel. The panel changes nothing itself: it asks the
// armour service and redraws on the service's events.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/PlayerUIToggle.h"

namespace nf {

struct ArmorData;
struct EntryFunctionConfig;
class Image;
class KeyframePlayer;
class ScrollView;
class Text;
class UIBtnBase;

/// A slot of the grid: a piece, or an empty slot that is open or still to be bought.
class UIArmorItem : public SelectableUIItem, public IRecyclableUIItem {
public:
    static constexpr const char* ItemPath = "UI/ArmorUpUI/UIArmorItem";

    void Describe(Fields& fields) override;
    void Init(bool unlock, std::shared_ptr<ArmorData> data, Handle<IUIItemContainer> container);
    void RefreshUI();
    /// Redraws only when that is a change.
    void RefreshLockState(bool unlock);
    bool IsSelect() const { return IsSelected(); }
    /// Only a piece or a slot still to be bought answers a tap.
    void OnClickSelfBtn() override;
    void Recycle() override;

    const std::shared_ptr<ArmorData>& Data() const { return armorData; }
    bool GridUnlock() const { return gridUnlock; }

private:
    Handle<Image> bg, icon;
    Handle<Text> levelText;
    Handle<SceneObject> selectMark, lockNode, gridLockNode, newNode;
    std::shared_ptr<ArmorData> armorData;
    bool gridUnlock = false;
};

/// One of the three pieces worn.
class UIArmorEquipItem : public SelectableUIItem {
public:
    void Describe(Fields& fields) override;
    void Init(Handle<IUIItemContainer> container) { SetOwner(std::move(container)); }
    void RefreshUI(std::shared_ptr<ArmorData> data);
    bool IsSelect() const { return IsSelected(); }
    /// Only a slot with a piece answers a tap.
    void OnClickSelfBtn() override;

    const std::shared_ptr<ArmorData>& Data() const { return armorData; }

private:
    Handle<Image> bg, icon;
    Handle<Text> levelText;
    Handle<SceneObject> lockNode, addNode, redPoint;
    std::shared_ptr<ArmorData> armorData;
    int uiType = 1;
};

/// The card of a piece: its entries, its level and what the next one costs, and its buttons.
class ArmorTipItem : public Component {
public:
    static constexpr const char* kEntryPath = "UI/ArmorUpUI/ExtraEntryObj";

    void Describe(Fields& fields) override;
    void OnRefresh(std::shared_ptr<ArmorData> data, int type);
    void RefreshMainEntryAndLv();
    void AddEntry(const EntryFunctionConfig& entry, float value);
    void RefreshLockState();

    const std::shared_ptr<ArmorData>& Data() const { return m_armorData; }
    const Handle<UIBtnBase>& EquipButton() const { return btnEquip; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnArmorLevelUp(int id);
    void OnClickLock();
    void OnClickUnlock();
    void OnClickUpLevel();
    void OnClickEquip();
    void OnClickUnEquip();

    Handle<Text> txtName, txtQuality, txtMainEntryDesc, txtLevel, txtMainEntryValue;
    Handle<Image> imgBg, imgQuality;
    Handle<SceneObject> specialNode, extraEntryParent;
    Handle<UIBtnBase> btnLock, btnUnlock, btnEquip, btnUnEquip, btnUpLevel;
    Handle<SceneObject> costNode;
    Handle<Text> costTxt;
    Handle<SceneObject> upLvNode, upLvValueNode;
    Handle<Text> txtUpLvValue;
    Handle<Image> icon;
    Handle<SceneObject> redPoint, maxNode;
    std::shared_ptr<ArmorData> m_armorData;
};

class ArmorUIAssistant : public Component, public IUIItemContainer {
public:
    void Describe(Fields& fields) override;

    void InitializeUI();
    void RefreshUI(const UIArgs& args = {});
    /// A type tab, a grid cell or a worn piece.
    void OnClickItem(SelectableUIItem& item) override;
    void ShowArmorTip(const std::shared_ptr<ArmorData>& armorData);
    void GuideEquip();
    void GuideEquipLvUp();
    void OnEnterDrag();
    void OnEndDrag();

    void OnClickSplitBtn();
    void OnClickBatchSplitBtn();
    void OnClickConfirmBtn();
    void OnClickCancelBtn();
    void OnClickCloseBtn();

    void RefreshTxtItemCnt();
    void RefreshTxtArmorCnt();
    void RefreshEquipArmor();
    void RerefreshItemById(int id);
    void CloseRedPoint();
    void CheckCloseRedPoint();

    int CurSelectType() const { return curSelectType; }
    int CurFuncType() const { return curFuncType; }
    int SplitCount() const { return splitCount; }
    const std::vector<int>& SplitIdList() const { return splitIdList; }
    const std::vector<Handle<UIArmorItem>>& Items() const { return itemList; }
    /// The card of the piece chosen in the grid.
    const Handle<ArmorTipItem>& CurSelectItem() const { return curSelectItem; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Listen(bool on);
    void ChooseType(PlayerUIToggle& tab);
    void ClickCell(UIArmorItem& cell);
    void ClickEquipped(UIArmorEquipItem& slot);
    void OfferSlot();
    void StartFill();
    Task RefreshItem(int type);
    void HideTip();

    void OnArmorDecompose();
    void OnArmorLevelUp(int id);
    void OnArmorLockState(int id);
    void OnArmorEquip(int id);
    void OnArmorUnEquip(int id);
    void OnUnLockSlot();

    std::vector<Handle<PlayerUIToggle>> toggleList;
    std::vector<Handle<Text>> txtSlotsCntShow;
    Handle<UIBtnBase> splitButton, batchSplitButton, confirmButton, cancelButton;
    std::vector<Handle<UIArmorEquipItem>> equipArmorList;
    Handle<SceneObject> splitNode, confirmNode;
    Handle<Text> txtItemCnt;
    Handle<SceneObject> blockInputNode, content;
    int uiType = 1;
    Handle<SceneObject> armorTipPopUp;
    Handle<ArmorTipItem> curEquipItem, curSelectItem;
    Handle<UIBtnBase> btnClose;
    Handle<ScrollView> scrollRect;
    Handle<SceneObject> maskNode;
    Handle<KeyframePlayer> itemShowAnimator;
    Handle<Image> moduleImg;

    std::vector<Handle<UIArmorItem>> itemList;
    int curSelectType = 1;
    std::vector<int> splitIdList;
    int splitCount = 0;
    int curFuncType = 0;
    bool isRefreshStatus = false;
    TaskHandle refreshTask;
};

/// The workbench's armour window.
class ArmorUpUI : public UIWindowView {
public:
    static constexpr const char* kName = "ArmorUpUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnClickClose();

    const Handle<ArmorUIAssistant>& Panel() const { return armorUIAssistant; }

private:
    Handle<UIBtnBase> btnClose;
    Handle<ArmorUIAssistant> armorUIAssistant;
};

/// The armour page of the character window.
class ArmorNode : public Component, public IPlayerUINodeBase {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;
    void GuideEquip();
    const Handle<ArmorUIAssistant>& Panel() const { return armorUIAssistant; }

protected:
    void OnCreated() override;

private:
    Handle<ArmorUIAssistant> armorUIAssistant;
};

/// Turns the armour preview with a finger.
class ArmorPreviewDrag : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Handle<ArmorUIAssistant> panel;
};

}  // namespace nf
