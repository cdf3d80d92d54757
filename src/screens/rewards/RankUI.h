// The leaderboards of the season: a daily and a weekly group of boards, the ranked players of the chosen board with
// their likes and place rewards, the player's own row, and the time until the board closes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Task.h"
#include "framework/ui/RuleTabsPopup.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UIWindowView.h"
#include "protocol/Messages.h"

namespace nf {

class Image;
class PlayerUIToggle;
class Text;
class UIBtnBase;
struct Sprite;

enum class RankType { Daily = 0, Weekly = 1 };

/// The tab of one board.
class RankToogle : public SelectableUIItem {
public:
    void Describe(Fields& fields) override;

    void Init(int idx, Handle<IUIItemContainer> owner);
    void OnSelect(bool enable) override;

    int RankID = 0;
    int Index = 0;

private:
    Handle<SceneObject> underNode;
};

/// The colours of the texts of a place on the podium, from top to bottom.
struct RankTextGradient {
    void Describe(Fields& fields);

    Color top, bottom;
};

/// A ranked player, or the player's own row.
class RankItem : public Component, public IRecyclableUIItem {
public:
    static constexpr const char* ItemPath = "RankItem";

    void Describe(Fields& fields) override;

    void SetRankInfo(int rankId, const protos::RankInfo& record, int maxPeople);
    /// Takes the board's latest copy of the same record, as after a like.
    void UpdateRecord(const protos::RankInfo& record) { rankInfo = record; }
    void RefreshNickname();
    void RefreshZan();
    void SetTextColor();
    void OnClickZan();
    void Recycle() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Handle<Text> txtNickname, txtId, txtRank, txtValue, txtZan;
    /// For places 1 to 3.
    std::vector<RankTextGradient> txtValueColorGradients;
    Handle<UIBtnBase> zanBtn;
    Handle<SceneObject> zanImg1, zanImg2;
    Handle<Image> bg, RankBg;
    /// Places 1 to 3, any other row, the own row without a place.
    std::vector<std::shared_ptr<Sprite>> bgSprites;
    /// Places 1 to 3, the rest.
    std::vector<std::shared_ptr<Sprite>> rankBgSprites;
    Handle<SceneObject> rewardPanel;
    bool isSelf = false;
    protos::RankInfo rankInfo;
    int rankId = 0;
};

/// What a board's title and value column say.
struct RankDesc {
    void Describe(Fields& fields);

    int id = 0;
    int desId = 0;
    int valueId = 0;
};

/// The board shown.
class RankInfoPanel : public Component {
public:
    static constexpr int kEndsText = 121004;
    static constexpr int kEndsWhileOnTopText = 121045;

    void Describe(Fields& fields) override;
    void Validate() override;

    void ShowRank(int id);
    void RefreshTopInfo();
    void RefreshRankInfo(const protos::RankResp& rankData);
    void OnNicknameChange();
    void OnClickZan();
    void OnChangeNameClick();

    int RankId() const { return rankId; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Task Countdown();
    void WriteCountdown();

    Handle<Text> rankTitleText, cutdownText, rankValue;
    Handle<RankItem> selfRankItem;
    Handle<SceneObject> itemContent;
    std::vector<Handle<RankItem>> rankItemList;
    Handle<UIBtnBase> changeNameBtn;
    std::vector<RankDesc> rankDescList;
    int rankId = 0;
    int refreshCountdown = 0;
    TaskHandle countdownTask = 0;
    bool isTopCD = false;
};

class RankUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "RankUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;

    void OnClickItem(SelectableUIItem& item) override;
    void OnClickType(int type);
    void OnClickRankBtn(RankToogle& toogle);
    void OnCloseClick();
    void OnHelpClick();

private:
    std::vector<Handle<PlayerUIToggle>> typeToggleList;
    std::vector<Handle<RankToogle>> dailyToogleList, weeklyToogleList;
    Handle<RankInfoPanel> rankInfoPanel;
    Handle<UIBtnBase> closeBtn, helpBtn;
    RankType currentRankType = RankType::Daily;
};

/// How the boards work, on two pages.
class RankHelpPopup : public RuleTabsPopup {};

}  // namespace nf
