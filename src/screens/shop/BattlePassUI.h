// The season pass: a track of levels with base rewards and up to two senior rewards that need the advanced pass,
// a preview of the next tenth level, a last level whose reward repeats, and the tab of the daily tasks.
#pragma once

#include <vector>

#include "config/ShopRecords.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/PlayerUIToggle.h"

namespace nf {

class BattlePassItem;
class BattlePassTask;
class Image;
class ScrollView;
class SpriteFont;
class Text;
class UIBtnBase;
struct LicenseRewardConfig;

/// A level of the track, or the preview of a tenth level.
class BattlePassAwardItem : public Component, public IRecyclableUIItem {
public:
    enum ShowType { Track = 0, Preview = 1 };

    void Describe(Fields& fields) override;
    void Init(int type, const LicenseRewardConfig& row);
    /// Takes another row and draws it.
    void Refresh(const LicenseRewardConfig& row);
    /// Only the states of the cells and the buttons.
    void Refresh();
    int Level() const;

private:
    void OnCreated() override;
    void Draw();
    void RefreshStates();
    void OnClickBase();
    void OnClickSenior();

    Handle<Text> txtLevel;
    Handle<SceneObject> mask;
    Handle<UIBtnBase> btnBase, btnGet;
    std::vector<Handle<BattlePassItem>> baseRewards, seniorRewards;
    const LicenseRewardConfig* rewardConfig = nullptr;
    int showType = Track;
};

/// The last level, whose senior rewards can be claimed again for each lap of experience.
class BattlePassLastAward : public Component, public IRecyclableUIItem {
public:
    void Describe(Fields& fields) override;
    void Init(const LicenseRewardConfig& row);
    void Refresh();

private:
    void OnCreated() override;
    void OnClickGet();

    Handle<Text> txtExp, rewardCnt;
    Handle<SceneObject> rewardPanel, rewardCntNode, mask;
    Handle<Image> slider;
    Handle<UIBtnBase> btnGet;
    std::vector<Handle<BattlePassItem>> cells;
    const LicenseRewardConfig* rewardConfig = nullptr;
};

class BattlePassReward : public Component {
public:
    /// The width of one level on the track, in canvas units; ten of them make one step of the preview.
    static constexpr float kCellWidth = 139;

    void Describe(Fields& fields) override;
    void Build();
    void Refresh();
    /// Moves the track so that the first level still to claim shows, and updates the preview.
    void ScrollTo(float horizontal);
    int PreviewLevel() const { return curShowBigRewardLevel; }

    /// The tenth level that the preview shows for a track scrolled this far; 0 if the viewport has no width.
    static int PreviewLevelFor(float viewportWidth, float contentX);

private:
    void OnScroll();

    Handle<ScrollView> scrollRect;
    Handle<BattlePassAwardItem> bigAwardItem;
    Handle<SceneObject> awardParent;
    std::vector<Handle<BattlePassAwardItem>> awardItems;
    Handle<BattlePassLastAward> lastRrewardItem;
    int curShowBigRewardLevel = -1;
    bool built = false;
};

class BattlePassUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "BattlePassUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickItem(SelectableUIItem& item) override;

    int CurShowIdx() const { return curShowIdx; }

private:
    void ShowTab(int index);
    void RefreshLevel();
    void RefreshBuyState();
    void RefreshCoins();
    void OnTaskGet();
    void OnRewardGet();
    void OnPassRefreshed();
    void OnClickBuy();

    Handle<Text> txtCoin, txtSivCoin, txtExp;
    Handle<UIBtnBase> closeBtn, buyBtn;
    Handle<Image> expSlider;
    Handle<SpriteFont> txtLevelFont;
    std::vector<Handle<PlayerUIToggle>> toggleList;
    Handle<SceneObject> buyText;
    Handle<BattlePassTask> taskPanel;
    Handle<BattlePassReward> rewardPanel;
    int curShowIdx = 0;
};

/// Offers the two advanced passes.
class AdvancePassPopup : public UIPopupView {
public:
    static constexpr const char* kName = "AdvancePassPopup";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIPopup& request) override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

private:
    void Show();
    void OnBuySuccess(int id);
    void OnClickFirst();
    void OnClickSecond();

    Handle<UIBtnBase> btnClose, btnGet1, btnGet2;
    Handle<Text> title1, title2, btnTxt1, btnTxt2;
};

/// Asks whether to buy the advanced pass, which senior rewards and the last task need.
void OfferAdvancedPass();

}  // namespace nf
