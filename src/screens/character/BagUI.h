// The bag: a grid of what is carried and the chosen item's name, description and turning model, with one button whose
// meaning follows the tab and the way the bag was opened. The window has a tab for each kind; the character window's
// bag page shows only the ammunition, and raises how much of it can be carried.
#pragma once

#include <vector>

#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/PlayerUIToggle.h"
#include "services/BagCore.h"

namespace nf {

class GearBase;
class Image;
class KeyframePlayer;
class ScrollView;
class Text;
class UIBtnBase;
struct Sprite;

/// One cell of the bag's grid, or an empty one that pads it.
class BagItem : public SelectableUIItem, public IRecyclableUIItem {
public:
    static constexpr const char* ItemPath = "UI/BagUI/BagItem";

    void Describe(Fields& fields) override;

    void Refresh(BagCore::Entry entity, Handle<IUIItemContainer> owner);
    /// An item that is not in the bag: its icon and a count. Without an owner, taps do nothing.
    void Refresh(int itemId, int itemNum, Handle<IUIItemContainer> owner = {});
    void RefreshNum();
    void RefreshEmpty();
    void ShowNew(bool shown);

    /// Only a cell that shows something can be chosen.
    void OnSelect(bool enable) override;
    /// Clears the entry's new mark before the owner hears of the tap.
    void OnClickSelfBtn() override;
    void Recycle() override;

    const BagCore::Entry& Entity() const { return entity; }

private:
    Handle<Image> icon;
    Handle<Text> numText;
    Handle<SceneObject> used, NewItem;
    BagCore::Entry entity;
};

/// What the window and the page share: the grid, the detail panel and the action button.
class BagPanel : public IUIItemContainer {
public:
    static constexpr int kGridCells = 20;

protected:
    void DescribePanel(Fields& fields);
    /// The object that owns the replies and locks.
    virtual Object& Self() = 0;
    virtual BagTag OpenTag() const = 0;
    /// Ammunition is shown with its limit and the price of raising it, not only browsed.
    virtual bool RaiseMode() const = 0;
    /// The selected entry's tab has had its last new entry seen.
    virtual void OnNoNewLeft() {}
    /// Whether the bag was opened to hand this item over.
    virtual bool IsOffered(int) const { return false; }

    void RefeshGold();
    /// Collects the ammunition whose next raise is affordable, while its red dot is still looked after.
    void FillShowIds();
    void RefreshItem(const std::vector<BagCore::Entry>& entities);
    void Select(BagItem& cell);
    void RefreshDetailBtn();
    /// The price of the selected entry's next raise; 0 at its highest limit.
    int GetBulletMaxCntUpCost() const;
    void RaiseLimit();
    void ClearShownNew();
    Handle<BagItem> CellOf(int id) const;
    bool AtHighestLimit(const BagEntity& entity) const;

    Handle<UIBtnBase> detailBtn;
    Handle<Text> detailLabel, itemNameTxt, itemDescTxt, ancientCoinTxt, ancientSilverTxt;
    Handle<SceneObject> itemContent, CenterLeft, adImg, maxNode, upPanel;
    /// Says, in the detail panel's place, that the open tab holds nothing.
    Handle<SceneObject> emptyTip;
    Handle<Text> upCurrentTxt, upNextTxt;
    Handle<Image> moduleImg;
    Handle<ScrollView> detialRect;
    /// The action button's plate while the coins held fall short of a raise, and its own, which it has otherwise.
    std::shared_ptr<Sprite> shortPlate, ownPlate;

    std::vector<Handle<BagItem>> itemList;
    Handle<BagItem> curSelectItem;
    std::vector<BagCore::Entry> curShowItems;
    std::vector<int> showIds;
};

class BagUI : public UIWindowView, public BagPanel {
public:
    static constexpr const char* kName = "BagUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// (true): raising the ammunition's limits. (a gear): offering the item it wants. (): browsing.
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

    /// A tab or a cell.
    void OnClickItem(SelectableUIItem& item) override;
    void OnClickDetailBtn();
    void OnClickClose() { Back(); }

private:
    Object& Self() override { return *this; }
    BagTag OpenTag() const override { return curSelectTag; }
    bool RaiseMode() const override { return showUpdate; }
    void OnNoNewLeft() override;
    bool IsOffered(int id) const override { return showUseBtn && id == showId; }

    void SelectTab(int index);
    void UseProp();
    static void HandleUseItem(const BagEntity& entity);

    Handle<UIBtnBase> closeBtn;
    std::vector<Handle<PlayerUIToggle>> toggleList;
    Handle<KeyframePlayer> changeAnim;
    Handle<ScrollView> mainRect;
    Handle<Text> detialTxt;

    /// The thing that opened the bag; it stays until another opens it.
    Handle<GearBase> matchGear;
    BagTag curSelectTag = BagTag::Hide;
    bool showUseBtn = false;
    int showId = 0;
    bool showUpdate = false;
};

/// The character window's bag page: the ammunition, and what raising each limit costs.
class BagNode : public Component, public BagPanel, public IPlayerUINodeBase {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;
    void OnClickItem(SelectableUIItem& item) override;
    void OnClickDetailBtn() { RaiseLimit(); }

private:
    void OnCreated() override;
    void OnDisabled() override;
    Object& Self() override { return *this; }
    BagTag OpenTag() const override { return BagTag::Bullet; }
    bool RaiseMode() const override { return true; }
};

}  // namespace nf
