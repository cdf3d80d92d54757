/*
 * Runs a tabbed window in which the tab number ties everything together: it picks the button,
 * background, title and template, and is the key of the built pages. Opening the window and
 * choosing a tab both go through OnClickItem, which settles the tab being left, hides the built
 * pages, then builds or reuses the wanted one and refreshes it through IPlayerUINodeBase. Closing
 * the window keeps its pages, so a refresh has to bring a page fully up to date.
 */
#include "screens/character/PlayerUI.h"

#include <cmath>

#include "config/PlayerRecords.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCore.h"
#include "proto/Login.pb.h"
#include "protocol/Messages.h"
#include "screens/character/RadarChart.h"
#include "services/ArmorCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"
#include "services/TalentCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr const char* kBackground = "Images/Player/bg_{0}";
constexpr const char* kFigure = "Player_Watch";
constexpr const char* kPlayerInfoPopup = "PlayerInfoPopUp";
/// "{0}": a count of active talents.
constexpr int kTalentCountText = 102001;
/// A tree with nothing active still shows a speck, not a collapsed line.
constexpr float kEmptyRatio = 0.001f;

// The order is shared: the first type fills talent1Text and the chart's first ratio, and so on.
constexpr std::array kTalentTypes{E_TalentType::Strength, E_TalentType::Skill, E_TalentType::Endurance};

std::string Number(float value) {
    return ToText(value);
}

}  // namespace

void PlayerUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("ImgBg", ImgBg);
    fields.Required("closeBtn", closeBtn);
    fields.Required("subNodeParent", subNodeParent);
    fields.Required("toggleList", toggleList);
    fields.Required("titleTxt", titleTxt);
    fields.Optional("titleId", titleId);
}

void PlayerUI::OnInit() {
    closeBtn->AddListener({this, &PlayerUI::OnClickClose});
    // A button's place in the list becomes its tab number, so the list must follow the order of
    // Tab and TemplateNames.
    for (size_t i = 0; i < toggleList.size(); ++i)
        toggleList[i]->Init(static_cast<int>(i), Handle<IUIItemContainer>(this));
}

void PlayerUI::OnRefresh(const UIArgs&) {
    UIWindowView::OnRefresh({});
    // Called directly, not through the button, which ignores a tap while it is chosen; the page is
    // thus refreshed even if its tab is still marked.
    OnClickItem(*toggleList.at(Attributes));
    CheckTeach();
}

Handle<PlayerUIToggle> PlayerUI::Toggle(int tab) const {
    return tab >= 0 && tab < static_cast<int>(toggleList.size()) ? toggleList[tab] : nullptr;
}

Handle<SceneObject> PlayerUI::Page(int tab) const {
    // A lookup with find, since indexing the map would add an empty page for a tab never shown.
    const auto found = subNodes.find(tab);
    return found == subNodes.end() ? nullptr : found->second;
}

// Clears the red dots the player has now had a chance to see. The weapon page is asked to close
// its own; the talent dots are closed here, whether or not that page was built.
void PlayerUI::LeaveTab(int tab) {
    if (tab == Weapons) {
        if (const Handle<SceneObject> page = Page(Weapons)) {
            if (const Handle<IPlayerUINodeBase> node = page->GetComponent<IPlayerUINodeBase>())
                node->CloseCurrRedPoint();
        }
    } else if (tab == Talents) {
        for (const E_RedPoint dot :
             {E_RedPoint::TalentEndurance, E_RedPoint::TalentSkill, E_RedPoint::TalentStrength}) {
            RedPointCore::Ins().CloseRedPoint(dot);
        }
    }
}

void PlayerUI::OnClickItem(SelectableUIItem& item) {
    auto* toggle = dynamic_cast<PlayerUIToggle*>(&item);
    if (!toggle) return;
    const int tab = toggle->Index();
    // Showing the current tab again is not leaving it, so its dots stay.
    if (curShowIdx != tab) LeaveTab(curShowIdx);

    UITools::UnSelectAll(toggleList);
    toggle->OnSelect(true);
    UITools::LoadSprite(ImgBg, Format(kBackground, tab), false);
    titleTxt->SetText(Lang::Get(titleId.at(tab)));
    for (const auto& [index, page] : subNodes) ExtendUtil::OnActive(page, false);

    // Indexing adds an empty entry on the first visit, and the load below fills it through this
    // reference.
    Handle<SceneObject>& page = subNodes[tab];
    if (!page) {
        const std::string path = Format(TemplatePath, TemplateNames.at(tab));
        // A page that this build lacks leaves its tab empty rather than the window broken.
        if (Assets::Exists<Template>(path)) page = AssetMgr::LoadObjectSync(path, subNodeParent);
        // Drops the empty entry, so the next choice of the tab tries the load again. The reference
        // `page` is dead after this, which is why the page is looked up afresh below.
        if (!page) subNodes.erase(tab);
    }
    if (const Handle<SceneObject> shown = Page(tab)) {
        shown->GetTransform().SetLocalScale(Vector3(1));
        shown->GetTransform().SetLocalPosition({});
        shown->SetActive(true);
        if (const Handle<IPlayerUINodeBase> node = shown->GetComponent<IPlayerUINodeBase>()) node->OnRefresh({});
    }
    curShowIdx = tab;
}

void PlayerUI::OnClickClose() {
    // The model show is ended here, before the window goes back, and not in OnExit.
    UI3DShow::Ins().OnClose();
    UICore::Ins().Back();
}

void PlayerUI::OnExit() {
    UIWindowView::OnExit();
    LeaveTab(curShowIdx);
    // The old tab has just been left; without this reset the next opening would leave it a second
    // time.
    curShowIdx = Attributes;
    // Goes through all the backgrounds, bg_0 to bg_4, not only those of the tabs visited.
    for (int tab = 0; tab < static_cast<int>(TemplateNames.size()); ++tab) {
        AssetMgr::ReleaseAsset(Format(kBackground, tab));
    }
}

// Starts at most one lesson at each opening. With the tutorial pistol at level 1, its lesson not
// done and a piece of armour ready to upgrade, only the weapon lesson is sent; armour gets its
// turn at an opening where the pistol no longer qualifies.
void PlayerUI::CheckTeach() const {
    TeachCore& teach = TeachCore::Ins();
    bool armourCandidate = false;
    if (!teach.IsTeachComplete(TeachName::EquipLvUpTeach)) {
        const auto& pieces = ArmorCore::Ins().ArmorDatas();
        armourCandidate = std::ranges::any_of(
            pieces, [](const ArmorCore::Piece& piece) { return ArmorCore::IsArmorCanUpdate(*piece); });
    }
    const auto& weapons = WeaponCore::Ins().WeaponDatas();
    const auto pistol = std::ranges::find_if(
        weapons, [](const WeaponCore::Weapon& weapon) { return weapon->config.ID == WeaponId::TutorialPistol; });
    // The test against the end must come first, as the player may not own the pistol.
    const bool weaponCandidate =
        pistol != weapons.end() && (*pistol)->Level() == 1 && !teach.IsTeachComplete(TeachName::WeaponLvUpTeach);
    if (weaponCandidate) {
        EventTool::Send(EventKey::TeachEvent, "WeaponLvUpTeach");
    } else if (armourCandidate) {
        EventTool::Send(EventKey::TeachEvent, "EquipLvUpTeach");
    }
}

void PlayerNode::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("radarChart", radarChart);
    fields.Required("lvText", lvText);
    fields.Required("talent1Text", talent1Text);
    fields.Required("talent2Text", talent2Text);
    fields.Required("talent3Text", talent3Text);
    fields.Required("hpText", hpText);
    fields.Required("strText", strText);
    fields.Required("armorText", armorText);
    fields.Required("fireResistText", fireResistText);
    fields.Required("poisonResistText", poisonResistText);
    fields.Required("paralysisResistText", paralysisResistText);
    fields.Required("expSlider", expSlider);
    fields.Required("moduleImg", moduleImg);
    fields.Required("btnPlayerInfo", btnPlayerInfo);
    fields.Method("OnEnterDrag", this, &PlayerNode::OnEnterDrag);
    fields.Method("OnEndDrag", this, &PlayerNode::OnEndDrag);
}

void PlayerNode::OnCreated() {
    btnPlayerInfo->AddListener({this, &PlayerNode::OnClickPlayerInfo});
    radarChart->SetRadarChart();
}

void PlayerNode::OnRefresh(const UIArgs&) {
    // The item window draws its model through the same texture and the same UI3DShow, so the
    // figure is asked for again at each refresh.
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    UI3DShow::Ins().OnShow(kFigure, false);

    const PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    lvText->SetText(ToText(attr.playerLevel));
    const PlayerUpConfig& level = CfgCore::Configs().TbPlayerUpConfig.Get(attr.playerLevel);
    // With 30 of 120 experience the bar is a quarter full. A level that asks for no experience
    // shows a full bar, which also avoids dividing by zero.
    expSlider->SetFillAmount(level.Exp > 0 ? static_cast<float>(attr.curExp) / static_cast<float>(level.Exp) : 1.0f);

    TalentCore& talents = TalentCore::Ins();
    const std::array texts{talent1Text, talent2Text, talent3Text};
    std::vector<float> ratios;
    for (size_t i = 0; i < kTalentTypes.size(); ++i) {
        const int active = talents.GetActiveTalentCntByType(kTalentTypes[i]);
        const int all = talents.GetTalentCntByType(kTalentTypes[i]);
        texts[i]->SetText(Lang::Get(kTalentCountText, active));
        const float ratio = all > 0 ? static_cast<float>(active) / static_cast<float>(all) : 0.0f;
        // With 3 of 12 talents active the ratio is 0.25; with none active, or in a tree without
        // talents, it is 0 and becomes 0.001.
        ratios.push_back(ratio == 0 ? kEmptyRatio : ratio);
    }
    radarChart->SetRatioList(ratios);

    hpText->SetText(Number(attr.HpMax));
    strText->SetText(Number(attr.EnduranceMax));
    // Rounded down, so 37.9 reads 37; the other figures are passed on as they are.
    armorText->SetText(ToText(static_cast<int>(std::floor(attr.Armor))));
    fireResistText->SetText(Number(attr.UnnormalResistFire));
    poisonResistText->SetText(Number(attr.UnnormalResistPoison));
    paralysisResistText->SetText(Number(attr.UnnormalResistParalytic));
}

void PlayerNode::OnEnterDrag() {
    UI3DShow::Ins().StartTouchRotate();
}

void PlayerNode::OnEndDrag() {
    UI3DShow::Ins().StopTouchRotate(false);
}

void PlayerNode::OnClickPlayerInfo() {
    UILocker::LockUI(this);
    protos::GetUserInfoReq request;
    request.set_uid(Core::Ins().Uid());
    HttpMgr::Post(Cmd::GetUserInfo, request, {this, [this](const protos::GetUserInfoResp& reply) {
                                                  // Unlocks before looking at the result, so that a
                                                  // failed reply does not leave the screen locked.
                                                  UILocker::UnlockUI(this);
                                                  if (!Succeeded(reply)) return;
                                                  UICore::Ins().PopupOnly(kPlayerInfoPopup, {reply, Core::Ins().Uid()});
                                              }});
}

void DisableAni::Describe(Fields& fields) {
    UiComponent::Describe(fields);
    fields.Required("contentControll", contentControll);
    fields.Method("OnAniEnd", this, &DisableAni::OnAniEnd);
}

// Bound by name for the clip to call at its end. The player is switched off first, so that it
// cannot write over the values set next. Only x returns to 0: an object at (-300, 40) ends at (0,
// 40).
void DisableAni::OnAniEnd() {
    contentControll->SetEnabled(false);
    if (const Handle<CanvasGroup> group = GetComponent<CanvasGroup>()) group->SetAlpha(1);
    UiRect& rect = GetRect();
    rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
}

}  // namespace nf
