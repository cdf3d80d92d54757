// The shop: its window, the base of its pages (the goods of one purchase type, maybe split into sub-pages) and the
// base of every goods cell, with the one buy sequence that the cells run.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/PlayerUIToggle.h"

namespace nf {

class Animator;
class Image;
class ScrollView;
class SpriteFont;
class Text;
class UIBtnBase;
struct MallData;
class MallItemBase;

/// Shop tabs that other screens open.
namespace MallTab {
inline constexpr int Free = 0;
inline constexpr int Cards = 1;
inline constexpr int Coins = 3;
inline constexpr int Gifts = 6;
}  // namespace MallTab

/// Kinds of a goods' cost.
namespace CostKind {
inline constexpr int Item = 1;
inline constexpr int Purchases = 5;
inline constexpr int AD = 6;
inline constexpr int Free = 7;
}  // namespace CostKind

/// One page of the shop.
class MallBase : public Component, public IUIItemContainer, public IPlayerUINodeBase {
public:
    using Goods = std::shared_ptr<MallData>;

    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;
    /// A sub-tab was tapped.
    void OnClickItem(SelectableUIItem& item) override;
    /// Acts as a tap on that sub-tab, if the page has sub-tabs.
    void SwitchToggle(int index);
    int SubTabCount() const { return static_cast<int>(toggleList.size()); }
    int Page() const { return page; }

    /// Whether a goods is offered at the player's progress.
    static bool IsVisible(const MallData& goods);

protected:
    void OnCreated() override;
    /// Rebuilds the cells.
    virtual void RefreshItem(const std::vector<Goods>& list) { (void)list; }
    /// Hands every cell back and empties the list.
    void RecycleCells();
    /// A cell from the pool of `path`, under the content, drawn with the goods.
    Handle<MallItemBase> AddCell(const Goods& goods, const std::string& path);
    /// The base behaviour of a tap on a sub-tab, which pages may precede with rules of their own.
    virtual void OnSubTab(int index);

    std::vector<Goods> datas;
    std::vector<Handle<PlayerUIToggle>> toggleList;
    Handle<SceneObject> content;
    Handle<ScrollView> scrollRect;
    Handle<Animator> animator;
    std::string TemplatePath;
    int purchaseType = 1;
    int page = 1;
    std::vector<Handle<MallItemBase>> cells;
};

/// The base of every goods cell.
class MallItemBase : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;

    virtual void Refresh(const std::shared_ptr<MallData>& data) { mallData = data; }
    virtual void RefreshFlag();
    /// The limit message that every buy starts with: it only tells, and the cell decides whether to go on.
    virtual void OnClickGet();
    /// Redraws when the goods is this cell's.
    virtual void OnBuySuccess(int id);

    /// Whether the rewards fit in the bag.
    bool CheckCanGet() const;
    int GoodsId() const;
    const std::shared_ptr<MallData>& Data() const { return mallData; }
    bool IsClickable() const;

protected:
    void OnCreated() override;
    /// The buy button's own handler.
    virtual void OnClickBuy() { OnClickGet(); }

    /// The steps after the limit message: limit guard (quietly, or with the sold-out text), coin check, room check,
    /// then the purchase road by cost kind.
    enum class Guard { Quiet, Told };
    void BuySequence(Guard guard);
    /// The coin check, the room check and the road; false if one of the checks stopped it.
    bool CheckCoinsAndBuy();
    bool CheckRoomAndBuy();
    void Purchase() const;
    bool IsSoldOut() const;
    int Remaining() const;
    /// The limit's text: daily or not, and how many are left.
    void ShowRemaining() const;

    void SetIcon(const std::string& name) const;
    /// The price of the store product behind the goods, or the number of coins.
    void ShowStorePrice() const;

    /// The sold-out countdown of a daily or weekly goods, in the button's text.
    void StartSoldOutCountdown();
    void StopSoldOutCountdown();
    Task SoldOutCountdown();

    Handle<Image> BgImage, Icon;
    Handle<UIBtnBase> BtnGet;
    Handle<SceneObject> RewardParent;
    Handle<Text> TxtName;
    Handle<SceneObject> DoubleFlag, OffFlag;
    Handle<SpriteFont> DiscountFont;
    Handle<SceneObject> LimitNode;
    Handle<Text> LimitTxt;
    Handle<SceneObject> TimeNode;
    Handle<Text> TimeTxt;
    Handle<SceneObject> AdFlag;
    Handle<Text> BtnText;
    std::shared_ptr<MallData> mallData;
    TaskHandle refreshTimeTween = 0;
};

/// A cell that listens for purchases itself while it is shown, rather than being told by its page.
class ListeningMallItem : public MallItemBase {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// "SwitchToggle" and the tab's argument choose the page.
class MallUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "MallUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// (int tab), or nothing for the free goods.
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickItem(SelectableUIItem& item) override;

    /// Shows a tab, then one of its sub-pages.
    void OnSwitchToggleAndSub(int index, int sub);
    int CurShowIdx() const { return curShowIdx; }

private:
    void ShowTab(int index);
    void RefreshCoins();
    void CloseFreeDots() const;

    Handle<Text> txtGoldenCoin, txtSilverCoin;
    Handle<UIBtnBase> closeBtn;
    std::vector<Handle<PlayerUIToggle>> toggleList;
    std::vector<Handle<MallBase>> subNodes;
    int curShowIdx = 0;
};

/// The percentage of a discount as a text: single precision, at most seven significant digits.
std::string DiscountPercent(float share);

}  // namespace nf
