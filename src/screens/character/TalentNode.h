// The talents page: three trees of talents, one shown at a time and chosen by the buttons around a chart of how much
// of each is active; the popup that explains a talent and learns it for talent points; and the reset of every talent,
// after an advertisement, which gives the points back.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/ui/UiRect.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIPopupView.h"
#include "protocol/Forward.h"
#include "screens/character/PlayerUIToggle.h"
#include "services/TalentCore.h"

namespace nf {

class Image;
class KeyframePlayer;
class RadarChart;
class Text;
class UIBtnBase;

/// A talent's cell. Its marker shows while the talent is active.
class TalentItem : public SelectableUIItem {
public:
    static constexpr const char* kPath = "UI/PlayerUI/Talent/TalentItem";
    static constexpr Color grayColor = Color::Hex(0x5E5E5E), color1 = Color::Hex(0x42B694),
                           color2 = Color::Hex(0xC2672B), color3 = Color::Hex(0x2E74C0);
    /// Of the tree's type.
    static Color TypeColor(int type);

    void Describe(Fields& fields) override;

    void Init(TalentCore::Talent data, Handle<IUIItemContainer> owner);
    void RefreshRedPoint();
    void RefreshSelect();
    /// Colours the lines that leave it: in its tree's colour while active, grey while not.
    void ChangeColor();
    Color GetImageColor(bool isAct) const;
    void OnSelect(bool isAct) override;

    int TalentId() const { return talentId; }
    const TalentCore::Talent& TalentData() const { return talentData; }
    bool IsActive() const { return isActive; }
    std::vector<Handle<Image>>& Lines() { return lines; }

private:
    Handle<Image> bg, actBg, actIcon, icon;
    Handle<SceneObject> redPointNode;
    std::vector<Handle<Image>> lines;
    int talentId = 0;
    bool isActive = false;
    TalentCore::Talent talentData;
};

/// One tree: its cells on a grid, joined by lines from each talent to those that it opens.
class TalentTypeNode : public UiComponent {
public:
    static constexpr const char* kPath = "UI/PlayerUI/Talent/TalentTypeNode";
    static constexpr const char* kLinePath = "UI/PlayerUI/Talent/TalentLine";

    void Describe(Fields& fields) override;

    void InitTalent(int talentType, Handle<IUIItemContainer> owner);
    void InitTalentLine();
    void RefreshRedPoint();

    const std::map<int, Handle<TalentItem>>& Items() const { return talentItemDic; }

private:
    Handle<SceneObject> lineContent, talentContent;
    std::map<int, Handle<TalentItem>> talentItemDic;
    std::vector<Handle<TalentItem>> order;  ///< As made.
    std::vector<int> yPosList{0, 340, 268, 196, 124, 52, -20, -92, -164, -236, -308, -380};
    int startX = 218;
    int gapX = 186;
};

class TalentNode : public UiComponent, public IUIItemContainer, public IPlayerUINodeBase {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;
    /// A talent's cell: opens its popup.
    void OnClickItem(SelectableUIItem& item) override;

    void OnClickTalent1() { ChangeType(E_TalentType::Strength); }
    void OnClickTalent2() { ChangeType(E_TalentType::Skill); }
    void OnClickTalent3() { ChangeType(E_TalentType::Endurance); }
    void OnClickResetBtn();
    void OnTalentActived(int talentId);
    void OnAniEnd();

    E_TalentType CurSelectTalentType() const { return curSelectTalentType; }
    Handle<TalentTypeNode> Tree(E_TalentType type) const;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnDisabled() override;
    void OnLateUpdate(float) override;

    void RefreshCounts();
    void RefreshPoints();
    void ChangeType(E_TalentType type);
    void RefeshTalentContent();
    void OnReset(const protos::TalentResetResp& reply);
    Task EndEntryAnimation();

    Handle<Text> itemCntText, talent1Text, talent2Text, talent3Text;
    Handle<RadarChart> radarChart;
    Handle<SceneObject> talentContent;
    Handle<UiRect> radarChartNdoe;
    Handle<UIBtnBase> talent1Btn, talent2Btn, talent3Btn, resetBtn;
    Handle<SceneObject> particle, selectParticle;
    Handle<KeyframePlayer> animControll, contentControll;

    E_TalentType curSelectTalentType = E_TalentType::Strength;
    std::map<E_TalentType, Handle<TalentTypeNode>> talentTypeNodeDic;
    std::map<int, Handle<TalentItem>> talentItemDic;
    int talentItemCnt = 0;
};

/// The popup "TalentActive": what a talent gives, what it costs, and the button that learns it.
class TalentActive : public UIPopupView {
public:
    void Describe(Fields& fields) override;
    void OnInit() override;
    /// (the talent's TalentData).
    void OnRefresh(const UIPopup& request) override;

private:
    void OnRefreshBtnShow();
    void OnClickConfirm();
    void OnClickClose();
    int Price() const;
    int PriceItem() const;

    Handle<UIBtnBase> confirmBtn, closeBtn;
    Handle<Text> costText, propertyText;
    Handle<SceneObject> nodeYsj, nodeQz, costNode;
    Handle<Image> icon, iconBg;
    int talentId = 0;
    TalentCore::Talent talentData;
    Action<> cancelCallback;
};

}  // namespace nf
