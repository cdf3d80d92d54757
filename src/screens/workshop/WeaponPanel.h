// The weapon upgrade view: the weapons of one type at a time, the chosen one's stats and model, and its level and
// parts to raise. The character window's weapons page (WeaponNode) and the workbench's window (WeaponUpUI) show the
// same panel; the workbench's takes no notice of "new" marks, has no equip button and keeps the list where it is.
#pragma once

#include <memory>
#include <vector>

#include "config/WeaponRecords.h"
#include "engine/ui/Pointer.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "screens/character/PlayerUIToggle.h"
#include "screens/workshop/WeaponParts.h"

namespace nf {

class Image;
class KeyframePlayer;
class ScrollView;
struct Sprite;
class Text;
class UIBtnBase;
class UiParticles;
class WeaponData;
class WeaponToggle;

class WeaponPanel : public Component, public IUIItemContainer, public IUIWeaponPartContainer {
public:
    using Weapon = std::shared_ptr<WeaponData>;

    void Describe(Fields& fields) override;

    /// Chooses the tab of the weapon in hand, else of the current weapon, else the first tab with an owned weapon.
    void Refresh();
    /// A type tab or a weapon cell.
    void OnClickItem(SelectableUIItem& item) override;
    void OnClickPart(WeaponPartItem& item) override;
    void OnClickPartLvUp(int partId, Handle<WeaponPartItem> cell);

    void OnClickLvUP();
    void OnClickResetLv();
    void OnClickEquip();

    void RefreshLvInfos();
    void RefreshAttrInfo();
    void RefreshWeaponParts();
    void OnRerefreshRedPoint();
    void RereshEquipBtn();
    void CloseRedPoint();
    void CheckCloseToggleRedPoint();
    void CloseCurrRedPoint();

    void OnEnterDrag();
    void OnEndDrag();
    /// Pistols, and the first pistol if it is listed: the weapon-level tutorial points there.
    void DoTeach();

    /// The selected weapon, or null.
    Weapon Selected() const;
    bool IsWorkbench() const { return workbench; }
    const Handle<UIBtnBase>& LvUpButton() const { return lvUpBtn; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ChooseType(PlayerUIToggle& tab);
    void ChooseWeapon(WeaponToggle& cell);
    void ShowPreview(const WeaponData& weapon);
    void ShowGroups(bool shown);
    void OnLevelUpReply(const Weapon& weapon, int64_t cost, bool succeeded);
    void OnResetReply(const Weapon& weapon, const std::vector<std::pair<int, int>>& refund, bool succeeded);
    void RequestReset(const Weapon& weapon);

    bool workbench = false;
    Handle<UIBtnBase> lvUpBtn, resetLvBtn, equipBtn;
    Handle<SceneObject> weaponToggleGroup;
    Handle<Image> itemIcon1;
    Handle<Text> itemCntText1, itemCntText2;
    Handle<Text> weaponName;
    Handle<Image> weaponQuality;
    std::vector<Handle<Text>> attrTextList;
    Handle<Text> speedText;
    std::vector<Handle<SceneObject>> hideList;
    std::vector<Handle<PlayerUIToggle>> typeToggleList;
    Handle<SceneObject> weaponPartNode;
    std::shared_ptr<Sprite> yellowBtn, grayBtn;
    Handle<SceneObject> typeToggleNode, attrNode, btnNode;
    Handle<SceneObject> txtMaxLv;
    Handle<UiParticles> lvUpEffect, lvUpEffect1, unlockEffect;
    Handle<KeyframePlayer> animator, weaponAni, partAni, weaponToggleAni;
    Handle<ScrollView> scrollRect;
    Handle<Image> moduleImg;
    Handle<SceneObject> weaponPartItemObj;

    std::vector<Handle<WeaponToggle>> weaponToggleList;
    Handle<WeaponToggle> curSelectWeaponToggle;
    WeaponType curWeaponType = WeaponType::Pistol;
    bool isRefreshStatus = false;
};

/// The weapons tab of the character window.
class WeaponNode : public WeaponPanel, public IPlayerUINodeBase {
public:
    void OnRefresh(const UIArgs& args) override;
    void OnEndDrag() override { WeaponPanel::OnEndDrag(); }
    void CloseCurrRedPoint() override { WeaponPanel::CloseCurrRedPoint(); }
};

/// The workbench's weapon window.
class WeaponUpUI : public UIWindowView {
public:
    static constexpr const char* kName = "WeaponUpUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnClickClose();

    const Handle<WeaponPanel>& Panel() const { return panel; }

private:
    Handle<UIBtnBase> closeBtn;
    Handle<WeaponPanel> panel;
};

/// Turns the weapon views' preview with a finger.
class WeaponPreviewDrag : public Component, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Handle<WeaponPanel> panel;
};

}  // namespace nf
