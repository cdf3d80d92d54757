// The character window: five tab pages (attributes, weapons, armour, talents, bag), each made from its own template the
// first time its tab is chosen and kept while the window lives. The attributes page and the small component that ends
// a page's entry animation are here too.
#pragma once

#include <map>
#include <vector>

#include "engine/ui/UiRect.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/PlayerUIToggle.h"

namespace nf {

class CanvasGroup;
class Image;
class KeyframePlayer;
class RadarChart;
class Text;
class UIBtnBase;

class PlayerUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "PlayerUI";
    static constexpr const char* TemplatePath = "UI/PlayerUI/{0}";
    static constexpr std::array<const char*, 5> TemplateNames{"PlayerNode", "WeaponNode", "ArmorNode", "TalentNode",
                                                              "BagNode"};
    enum Tab { Attributes, Weapons, Armour, Talents, Bag };

    void Describe(Fields& fields) override;
    void OnInit() override;
    /// Always opens on the attributes; the arguments are not read.
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;

    /// A tab: shows its page, made now if it is the first time.
    void OnClickItem(SelectableUIItem& item) override;

    int CurShowIdx() const { return curShowIdx; }
    /// The tab button of a page, or nothing.
    Handle<PlayerUIToggle> Toggle(int tab) const;
    /// The page of a tab that has been shown, or nothing.
    Handle<SceneObject> Page(int tab) const;

private:
    void OnClickClose();
    void LeaveTab(int tab);
    void CheckTeach() const;

    Handle<Image> ImgBg;
    Handle<UIBtnBase> closeBtn;
    Handle<SceneObject> subNodeParent;
    std::vector<Handle<PlayerUIToggle>> toggleList;
    Handle<Text> titleTxt;
    std::vector<int> titleId{101004, 103000, 104000, 105000, 108001};

    std::map<int, Handle<SceneObject>> subNodes;
    int curShowIdx = 0;
};

/// The attributes page: the player's level and numbers, the talent chart and the turning figure.
class PlayerNode : public Component, public IPlayerUINodeBase {
public:
    void Describe(Fields& fields) override;
    void OnRefresh(const UIArgs& args) override;

    void OnClickPlayerInfo();
    /// Bound to the drags of the figure's area.
    void OnEnterDrag();
    void OnEndDrag() override;

private:
    void OnCreated() override;

    Handle<RadarChart> radarChart;
    Handle<Text> lvText, talent1Text, talent2Text, talent3Text;
    Handle<Text> hpText, strText, armorText, fireResistText, poisonResistText, paralysisResistText;
    Handle<Image> expSlider;  ///< Filled to the share of the level's experience.
    Handle<Image> moduleImg;
    Handle<UIBtnBase> btnPlayerInfo;
};

/// Ends an entry animation: the clip lets go of the object, which is left fully shown in its place.
class DisableAni : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void OnAniEnd();

private:
    Handle<KeyframePlayer> contentControll;
};

}  // namespace nf
