// The goods sold as cards (the month card, the lifetime card and the advanced season pass) and the popup that tells,
// after a login, what the owned cards gave that day.
#pragma once

#include "framework/ui/UIPopupView.h"
#include "screens/shop/MallBase.h"

namespace nf {

class CommonItemShow;
struct Sprite;

/// The base of the card cells: they redraw on the purchase of their own goods while they are shown.
class CardItemBase : public ListeningMallItem {
protected:
    void OnClickBuy() override;
};

class MonthCardItem : public CardItemBase {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::shared_ptr<MallData>& data) override;
    void Recycle() override;

    /// The month card's daily gold coins.
    static int DailyCoins();

private:
    void OnDisabled() override;
    Task Countdown();

    Handle<Text> nomorRewardTxt, dailyRewardTxt, totalRewardTxt;
    TaskHandle countdownTween = 0;
};

class LifeTimeCardItem : public CardItemBase {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::shared_ptr<MallData>& data) override;

private:
    Handle<Text> nomorRewardTxt, dailyRewardTxt;
    Handle<SceneObject> saltOutNode;
};

/// Offers both advanced passes through their popup.
class MallBattlePassItem : public CardItemBase {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::shared_ptr<MallData>& data) override;
    void OnBuySuccess(int id) override;

protected:
    void OnClickBuy() override;

private:
    Handle<SceneObject> saltOutNode;
};

class VipCardRewardPopup : public UIPopupView {
public:
    static constexpr const char* kName = "VipCardRewardPopup";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIPopup& request) override;
    void OnRefresh(const UIArgs& args) override;

private:
    void Show();
    void OnClickBuy();

    Handle<UIBtnBase> btnBuy, btnClaim;
    Handle<SceneObject> lastTimeNode;
    Handle<Text> txtLastTime;
    Handle<Image> monthBg;
    std::shared_ptr<Sprite> monthCardGrayBg;
    Handle<SceneObject> txtMonthLight, txtMonthGray, monthCard, premiumCard;
    Handle<CommonItemShow> monthCardReward, premiumCardReward;
};

}  // namespace nf
