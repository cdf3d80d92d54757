// The shop's five kinds of page and the goods cells that they build: the common cell (free, advertised, coin and
// store goods, with limits, timers and red dots), the coins cell and the cell of the lifetime card's daily goods.
#pragma once

#include "screens/shop/MallBase.h"

namespace nf {

/// The free goods, in three sub-pages, with a button that claims a whole sub-page for owners of the lifetime card.
class MallType1 : public MallBase {
public:
    void Describe(Fields& fields) override;

protected:
    void RefreshItem(const std::vector<Goods>& list) override;
    void OnSubTab(int index) override;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClickClaimAll();
    void OnBuySuccess(int id);
    void OnQuickShopPickSuccess();

    Handle<UIBtnBase> claimAllBtn;
};

/// Gifts and cards: the card goods have cells of their own, and the timed gifts show only while they are on offer.
class MallType2 : public MallBase {
protected:
    void RefreshItem(const std::vector<Goods>& list) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnBuySuccess(int id);
};

/// Goods in common cells.
class MallType3 : public MallBase {
protected:
    void RefreshItem(const std::vector<Goods>& list) override;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnBuySuccess(int id);
};

/// Pages whose cells listen for their purchases themselves.
class MallType4 : public MallBase {
protected:
    void RefreshItem(const std::vector<Goods>& list) override;
};

class MallType5 : public MallType4 {};

/// The common goods cell.
class MallType1Item : public MallItemBase {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::shared_ptr<MallData>& data) override;
    void Recycle() override;

protected:
    void OnClickBuy() override;

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnClickPreview();
    void StopCountdown();
    Task MonthCardCountdown();
    Task GiftCountdown();

    Handle<SceneObject> redPointNode;
    Handle<Image> itemImg;
    Handle<SceneObject> adNdoe;
    Handle<UIBtnBase> btnPreview;
    TaskHandle countdownTween = 0;
};

/// A bag of coins: its first purchase gives twice as many.
class MallType4Item : public ListeningMallItem {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::shared_ptr<MallData>& data) override;

protected:
    void OnClickBuy() override;

private:
    Handle<Text> txtReward, txtReward1;
};

/// Goods for owners of the lifetime card, and goods for coins, with a count.
class MallType5Item : public ListeningMallItem {
public:
    void Describe(Fields& fields) override;
    void Refresh(const std::shared_ptr<MallData>& data) override;

protected:
    void OnClickBuy() override;

private:
    void OnDisabled() override;

    Handle<Text> txtCnt;
};

/// Draws the rewards of a goods in its reward parent, one line each.
void FillRewardLines(SceneObject& parent, const MallData& goods);

}  // namespace nf
