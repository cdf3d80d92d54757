/*
 * Draws the cells for a weapon's parts and the popup that describes one part. A cell copies the
 * part's id and activation state in OnRefresh and passes clicks to its container. The popup takes
 * the weapon, the part id and a button flag from its request, finds the part and shows either its
 * activated state or the price. Confirming runs the action that came with the request, so the
 * popup itself changes no weapon data.
 */
#include "screens/workshop/WeaponParts.h"

#include "config/ItemRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "services/BagCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

/// "Activated".
constexpr int kActivatedText = 105020;
/// The caption of the button: dim once activated, red while the player is short, bone white when they can pay.
constexpr Color kActivatedColor = Color::Hex(0x9A9488);
constexpr Color kShortColor = Color::Hex(0xFF0000);
constexpr Color kAffordableColor = Color::Hex(0xE6DFD0);

std::string Gold(const std::string& number) {
    return "<color=#DBBA57>" + number + "</color>";
}

}  // namespace

// Entries are joined by line breaks, with none before the first. A number whose DesType is 1 is a
// fraction shown as a percentage, so 0.25 becomes a gold "25%", while 0.25 of another type stays
// "0.25".
std::string DescribeWeaponPart(const WeaponPartData& part) {
    std::string lines;
    for (const WeaponEntryObj& entry : part.config->WeaponEntry) {
        std::vector<FormatArg> args;
        for (size_t k = 0; k < entry.WeaponEntryNum.size(); ++k) {
            // DesType may be shorter than the number list; numbers beyond its end count as plain.
            const bool percent = k < entry.DesType.size() && entry.DesType[k] == 1;
            // In the general form, at the float's own precision.
            const float value = entry.WeaponEntryNum[k];
            args.emplace_back(percent ? Gold(ToText(value * 100, "G") + "%") : Gold(ToText(value, "G")));
        }
        if (!lines.empty()) lines += '\n';
        lines += FormatList(Lang::Get(entry.WeaponEntryDes), args);
    }
    return lines;
}

void WeaponPartItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("lvUpAni", lvUpAni);
    fields.Required("maskObj", maskObj);
    fields.Required("lightObj", lightObj);
}

void WeaponPartItem::OnCreated() {
    selfBtn = GetComponent<Button>();
    // A cell without a Button still displays its part but takes no clicks.
    if (selfBtn) selfBtn->onClick.Add({this, &WeaponPartItem::OnClickSelfBtn});
}

void WeaponPartItem::OnRefresh(const WeaponPartData& data, Handle<IUIWeaponPartContainer> container) {
    partId = data.config->ID;
    activated = data.isLvUp;
    owner = std::move(container);
    maskObj->SetActive(!activated);
    lightObj->SetActive(activated);
}

void WeaponPartItem::ShowLvUpAni(bool show) {
    // Uses the state copied by the last OnRefresh, so refresh the cell before asking for the glow.
    lvUpAni->SetActive(show && !activated);
}

void WeaponPartItem::OnClickSelfBtn() {
    if (owner) owner->OnClickPart(*this);
}

void WeaponPartLvUP::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("titleText", titleText);
    fields.Required("contentText", contentText);
    fields.Required("confirmBtn", confirmBtn);
    fields.Required("cancelBtn", cancelBtn);
    fields.Required("confirmTxt", confirmTxt);
    fields.Required("icon", icon);
    fields.Required("descNode", descNode);
    fields.Required("redPoint", redPoint);
}

void WeaponPartLvUP::OnInit() {
    confirmBtn->AddListener({this, &WeaponPartLvUP::OnClickConfirm});
    cancelBtn->AddListener({this, &WeaponPartLvUP::OnClickCancel});
}

// Both branches set the caption, its colour, the button, the icon's visibility and the red point,
// so nothing lingers from a part shown earlier. A part id that the weapon lacks fails before any
// of them is touched.
void WeaponPartLvUP::OnRefresh(const UIPopup& request) {
    confirmCallback = request.confirm;
    UIPopupView::OnRefresh(request);
    const auto weapon = request.args.Get<std::shared_ptr<WeaponData>>(0);
    const int partId = request.args.Get<int>(1);
    const bool withButton = request.args.Get<bool>(2);
    const auto& parts = weapon->PartDatas();
    const auto part = std::ranges::find(parts, partId, [](const WeaponPartData& p) { return p.config->ID; });
    if (part == parts.end()) Fail("the weapon {} has no part {}", weapon->config.ID, partId);

    if (part->isLvUp) {
        confirmTxt->SetText(Lang::Get(kActivatedText));
        confirmTxt->SetColor(kActivatedColor);
        confirmBtn->SetInteractable(false);
        icon->GetObject().SetActive(false);
        redPoint->SetActive(false);
    } else {
        // The price is that of the weapon's next activation, whichever unactivated part was
        // clicked. It is read only in this branch, where at least this part is still left to
        // activate.
        const RewardObj& cost = *weapon->NextPartCost();
        icon->GetObject().SetActive(true);
        UITools::LoadItemIcon(icon, CfgCore::Configs().TbItemConfig.Get(cost.RewardID).Icon);
        // The button stays clickable when the player is short; only the colour and the red point
        // tell the difference. Holding exactly the price counts as enough: 30 held for a price of
        // 30 gives the bone-white caption.
        confirmBtn->SetInteractable(true);
        const bool enough = BagCore::Ins().GetItemNum(cost.RewardID) >= cost.RewardNum;
        confirmTxt->SetText(ToText(cost.RewardNum));
        confirmTxt->SetColor(enough ? kAffordableColor : kShortColor);
        redPoint->SetActive(enough);
    }
    descNode->SetActive(withButton);
    confirmBtn->GetObject().SetActive(withButton);
    titleText->SetText(Lang::Get(part->config->Name));
    contentText->SetText(DescribeWeaponPart(*part));
}

void WeaponPartLvUP::OnClickConfirm() {
    RunAndClose(confirmCallback);
}

void WeaponPartLvUP::OnClickCancel() {
    // An empty action takes the place of the stored one, so cancelling does not activate the part.
    RunAndClose({});
}

}  // namespace nf
