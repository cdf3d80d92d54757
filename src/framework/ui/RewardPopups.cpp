/*
 * Shows what the player has received, as a list of cells or as a line of text. The base popup owns
 * the effect and the confirm button, while each derived popup fills its own content when it is
 * refreshed. CommonRewardPopup builds one CommonItemShow for each reward, and the cell finds the
 * right table from the id alone. The name found there is kept for the tip that a click opens.
 */
#include "framework/ui/RewardPopups.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "screens/character/ItemTipUI.h"

namespace nf {

void CommonItemShow::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("frame", frame);
    fields.Required("icon", icon);
    fields.Required("countText", countText);
    fields.Required("button", button);
}

void CommonItemShow::OnCreated() {
    button->AddListener({this, &CommonItemShow::OnClick});
}

void CommonItemShow::Refresh(int id, int count) {
    countText->SetText(Format("x{0}", count));
    const Tables& tables = CfgCore::Configs();
    // Armour and random armour rows both have a Name and an Icon but store quality differently, so
    // the caller passes it in.
    const auto showArmor = [&](const auto& row, int quality) {
        itemName = Lang::Get(row.Name);
        UITools::LoadQualityFrame(frame, quality);
        UITools::LoadArmorIcon(icon, row.Icon);
    };

    // Each kind of reward has its own range of ids, known by its first one. The first match wins,
    // so the tests must run from the highest range to the lowest: put first, the armour test would
    // also catch items and weapons.
    if (id >= RewardIds::kFirstWeapon) {
        const WeaponConfig& weapon = tables.TbWeaponConfig.Get(id);
        itemName = Lang::Get(weapon.Name);
        UITools::LoadQualityFrame(frame, weapon.WeaponQuality);
        UITools::LoadWeaponIcon(icon, id);
    } else if (id >= RewardIds::kFirstItem) {
        const ItemConfig& item = tables.TbItemConfig.Get(id);
        itemName = Lang::Get(item.Name);
        UITools::LoadItemIcon(icon, item.Icon);
    } else if (id >= RewardIds::kFirstArmor) {
        const ArmorConfig& armor = tables.TbArmorConfig.Get(id);
        showArmor(armor, armor.ArmorQuality);
    } else if (id >= RewardIds::kFirstRandomArmor) {
        const RandomArmorConfig& box = tables.TbRandomArmorConfig.Get(id);
        // A random armour can have several qualities, and the frame shows the first. The list must
        // not be empty, or at() throws.
        showArmor(box, box.ArmorQuality.at(0));
    }
}

void CommonItemShow::OnClick() {
    // The name is empty until Refresh() has found a row, and until then a click does nothing.
    if (!itemName.empty()) UITools::ItemTip()->Show(itemName, GetObject());
}

void RewardPopupBase::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("confirmBtn", confirmBtn);
    fields.Required("effect", effect);
}

void RewardPopupBase::OnInit() {
    confirmBtn->AddListener({this, &RewardPopupBase::OnClickConfirmBtn});
}

void RewardPopupBase::PlayEffect() {
    UiParticles::PlayAll(*effect);
}

void RewardPopupBase::OnClickConfirmBtn() {
    // The action is taken out of the member before the popup closes, and runs last. It can
    // therefore open this popup again with a new confirm action, which nothing here will then
    // overwrite.
    const Action<> action = std::exchange(confirm, nullptr);
    Back();
    action();
}

void CommonRewardPopup::Describe(Fields& fields) {
    RewardPopupBase::Describe(fields);
    fields.Required("titleText", titleText);
    fields.Required("cellParent", cellParent);
}

void CommonRewardPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    AudioCore::Ins().PlayUI("Jianglitanchuang");
    PlayEffect();
    confirm = request.confirm;
    // The request's confirmText serves as the title here, not as a button label.
    titleText->SetText(request.confirmText);
    // The cells of the last request go at once, so they never stand beside the new ones.
    ExtendUtil::ClearChildImmediate(*cellParent);
    for (const UIPopupReward& cell : request.args.Get<std::vector<UIPopupReward>>()) {
        // Loaded synchronously, because the cell is filled in the same expression. The cells
        // appear in the order of the request.
        AssetMgr::LoadObjectSync<CommonItemShow>(ResPath::CommonPopupRewardItemPath, cellParent)
            ->Refresh(cell.ID, cell.Count);
    }
}

void RewardTextPopup::Describe(Fields& fields) {
    RewardPopupBase::Describe(fields);
    fields.Required("contentText", contentText);
}

void RewardTextPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    // Both forms of OnRefresh() come down to the arguments, which must hold the text as a
    // std::string.
    Show(request.args);
}

void RewardTextPopup::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    Show(args);
}

void RewardTextPopup::Show(const UIArgs& args) {
    PlayEffect();
    contentText->SetText(args.Get<std::string>());
}

}  // namespace nf
