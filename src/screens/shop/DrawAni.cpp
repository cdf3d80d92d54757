/*
 * Plays the chest's opening, presents the prizes one by one and fills the overview of a whole
 * draw. The chest listens for its events only while enabled; a draw event starts the opening clip,
 * and its end, or a skip, sends ShowDrawResult. The two popups each take the list of prizes as the
 * first argument of their request. The presentation moves on by one prize with each click on
 * continue, and calls the request's confirm callback before it closes. A prize that carries items
 * counts as converted, in the presentation and in the overview alike, and shows those items in
 * place of the "new" mark.
 */
#include "screens/shop/DrawAni.h"

#include "engine/animation/KeyframePlayer.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "services/Ids.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

// Both cell layouts need a child "Icon" with an Image and a child "Count" with a Text, as
// FillItems() looks them up by name.
constexpr const char* kAwardItemBig = "UI/DrawWeaponUI/AwardItemBig";
constexpr const char* kAwardItemSmall = "UI/DrawWeaponUI/AwardItemSmile";
constexpr const char* kPresentSound = "Choujiangzhanshi";

const WeaponConfig& WeaponRow(int id) {
    return CfgCore::Configs().TbWeaponConfig.Get(id);
}

/// The entry of a quality's effect: qualities begin at 2.
Handle<SceneObject> EffectOf(const std::vector<Handle<SceneObject>>& effects, int quality) {
    // With four effects, quality 2 gives entry 0 and quality 5 gives entry 3. Quality 1 or 6 falls
    // outside and gives null, which RestartEffect() accepts.
    const int index = quality - 2;
    return index >= 0 && index < static_cast<int>(effects.size()) ? effects[index] : nullptr;
}

/// Every child but the layout's first goes at once; then one fresh cell for each item, its "Icon" and "Count" filled.
void FillItems(const Handle<SceneObject>& parent, const protos::WeaponIdPropItem& prize, const char* cellPath) {
    const auto children = parent->Children();
    // The same parent is filled again for later prizes, so without this the cells of earlier ones
    // would pile up. Starting at 1 also covers a parent with no children.
    for (size_t i = 1; i < children.size(); ++i) children[i]->DestroyNow();
    for (const protos::PropItem& item : prize.prop()) {
        const Handle<SceneObject> cell = AssetMgr::LoadObjectSync(cellPath, parent);
        cell->GetTransform().SetLocalScale(Vector3(1));
        UITools::LoadItemIcon(cell->Find("Icon")->GetComponent<Image>(),
                              CfgCore::Configs().TbItemConfig.Get(item.id()).Icon);
        cell->Find("Count")->GetComponent<Text>()->SetText(Format("{0}", item.count()));
    }
}

}  // namespace

void RestartEffect(const Handle<SceneObject>& effect) {
    if (!effect) return;
    // Switching off first matters: an effect that is already active would not be enabled anew by
    // the second call alone.
    effect->SetActive(false);
    effect->SetActive(true);
}

// --- The chest ---

void DrawWeaponAni::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("animator", animator);
    fields.Required("nomoalEft", nomoalEft);
    fields.Required("drawEft", drawEft);
    fields.Required("lightEfts", lightEfts);
    // The opening clip reaches these two by name, so the strings have to match the names used in
    // the clip.
    fields.Method("ShowLight", this, &DrawWeaponAni::ShowLight);
    fields.Method("OnComplete", this, &DrawWeaponAni::OnComplete);
}

// Each registration has its counterpart in OnDisabled(), with the same method. The effects are
// reset here because the chest may have been disabled in the middle of an opening.
void DrawWeaponAni::OnEnabled() {
    EventTool::Reg(EventKey::OnDrawWeapon, {this, &DrawWeaponAni::Play});
    EventTool::Reg(EventKey::OnSkipAni, {this, &DrawWeaponAni::OnSkipAni});
    nomoalEft->SetActive(true);
    drawEft->SetActive(false);
}

void DrawWeaponAni::OnDisabled() {
    EventTool::UnReg(EventKey::OnDrawWeapon, {this, &DrawWeaponAni::Play});
    EventTool::UnReg(EventKey::OnSkipAni, {this, &DrawWeaponAni::OnSkipAni});
}

void DrawWeaponAni::Play(int quality) {
    // Kept for ShowLight(), which the clip calls later and without a quality.
    showQuality = quality;
    animator->Replay(kOpenClip);
    nomoalEft->SetActive(false);
    drawEft->SetActive(true);
}

// The opening effect gives way to the light of the drawn quality; a quality without an entry shows
// no light.
void DrawWeaponAni::ShowLight() {
    drawEft->SetActive(false);
    RestartEffect(EffectOf(lightEfts, showQuality));
}

void DrawWeaponAni::OnComplete() {
    animator->Play(kIdleClip);
    nomoalEft->SetActive(true);
    drawEft->SetActive(false);
    // Sent last, when the chest is already back in its idle state.
    EventTool::Send(EventKey::ShowDrawResult);
}

// Skipping leaves by the same exit as the finished clip, so the result follows in both cases.
void DrawWeaponAni::OnSkipAni() {
    OnComplete();
}

// --- The prizes one by one ---

void DrawAniNode::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("aniBg", aniBg);
    fields.Required("qualityBg", qualityBg);
    fields.Required("nameBg", nameBg);
    fields.Required("txtTiele", txtTiele);
    fields.Required("txtType", txtType);
    fields.Required("txtQuality", txtQuality);
    fields.Required("changeNode", changeNode);
    fields.Required("newNode", newNode);
    fields.Required("skipBtn", skipBtn);
    fields.Required("continueBtn", continueBtn);
    fields.Required("awardParent", awardParent);
    fields.Required("weaponImg", weaponImg);
    fields.Required("psList", psList);
}

void DrawAniNode::OnInit() {
    skipBtn->AddListener({this, &DrawAniNode::OnClickSkipBtn});
    continueBtn->AddListener({this, &DrawAniNode::OnClickContinueBtn});
}

void DrawAniNode::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    // Held until Finish(), which may come many clicks later.
    confirmCall = request.confirm;
    GetObject().GetTransform().SetLocalScale(Vector3(1));
    // The view can be refreshed with another list, so the position has to start over before the
    // first prize is drawn.
    curShowIdx = 0;
    resultList = request.args.Get<std::vector<protos::WeaponIdPropItem>>(0);
    // For a single prize, continue already ends the presentation, so skip would add nothing.
    skipBtn->GetObject().SetActive(resultList.size() != 1);
    ShowDrawAni(0);
}

// Shows the prize at idx, or finishes when the list is used up. With three prizes, opening shows
// index 0, two clicks show 1 and 2, and the third click passes 3 and finishes. An empty list
// finishes at once. The index must not be negative, as only the upper end is checked.
void DrawAniNode::ShowDrawAni(int idx) {
    if (idx < static_cast<int>(resultList.size())) {
        AudioCore::Ins().PlayUI(kPresentSound);
        const protos::WeaponIdPropItem& prize = resultList[idx];
        const bool converted = prize.prop_size() > 0;
        newNode->SetActive(!converted);
        changeNode->SetActive(converted);
        if (converted) FillItems(awardParent, prize, kAwardItemBig);

        const WeaponConfig& row = WeaponRow(prize.weaponid());
        UITools::LoadSpriteSync(weaponImg, "Images/DrawWeapon/" + row.Template, false);
        txtTiele->SetText(Lang::Get(row.Name));
        txtType->SetText(Lang::Get(WeaponCore::GetWeaponTypeDesc(row.WeaponType)));
        txtQuality->SetText(Lang::Get(QualityTextId(row.WeaponQuality)));

        const int quality = row.WeaponQuality;
        UITools::LoadSpriteSync(aniBg, Format("Images/DrawWeapon/anibg_{0}", quality), false);
        UITools::LoadSprite(qualityBg, ResPath::DrawWeaponAtlas, Format("qualitybg_{0}", quality), false);
        UITools::LoadSprite(nameBg, ResPath::DrawWeaponAtlas, Format("namebg_{0}", quality), false);
        // The previous prize may have had another quality, so all effects go off before the
        // matching one starts.
        for (const Handle<SceneObject>& effect : psList) effect->SetActive(false);
        RestartEffect(EffectOf(psList, quality));
    } else {
        Finish();
    }
    // Now the index of the next prize, which the continue button passes on. This line runs after
    // Finish() too, so the view must still exist when Back() returns.
    ++curShowIdx;
}

void DrawAniNode::Finish() {
    // The callback is taken out of the member before it is called, so a second Finish() can't call
    // it again, and a new one set during the call isn't overwritten.
    const Action<> confirm = std::exchange(confirmCall, {});
    if (confirm) confirm();
    Back();
}

void DrawAniNode::OnClickSkipBtn() {
    Finish();
}

void DrawAniNode::OnClickContinueBtn() {
    ShowDrawAni(curShowIdx);
}

// --- The overview ---

void DrawResultNode::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("content", content);
    fields.Required("sureBtn", sureBtn);
}

void DrawResultNode::OnInit() {
    sureBtn->AddListener({this, &DrawResultNode::OnClickSureBtn});
}

void DrawResultNode::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    GetObject().GetTransform().SetLocalScale(Vector3(1));
    resultList = request.args.Get<std::vector<protos::WeaponIdPropItem>>(0);
    ShowResult();
}

void DrawResultNode::ShowResult() {
    // The cells of the previous draw go back first; the new ones are collected in the same list
    // for the next call.
    UITools::RecycleAll(drawResultList);
    for (const protos::WeaponIdPropItem& prize : resultList) {
        UITools::LoadUIItem<DrawResultItem>(content, ResPath::DrawResultItemPath, drawResultList)->OnRefresh(prize);
    }
}

void DrawResultNode::OnClickSureBtn() {
    Back();
}

// --- A cell of the overview ---

void DrawResultItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("text", text);
    fields.Required("newNode", newNode);
    fields.Required("changeNode", changeNode);
    fields.Required("awardParent", awardParent);
    fields.Required("bg", bg);
    fields.Required("quality", quality);
    fields.Required("icon", icon);
    fields.Required("eftList", eftList);
}

void DrawResultItem::OnRefresh(const protos::WeaponIdPropItem& item) {
    const WeaponConfig& row = WeaponRow(item.weaponid());
    // A recycled cell may still show the effect of its former prize, so all are switched off
    // first.
    for (const Handle<SceneObject>& effect : eftList) effect->SetActive(false);
    RestartEffect(EffectOf(eftList, row.WeaponQuality));
    text->SetText(Lang::Get(row.Name));
    // The icon is chosen by the weapon's ID, both backgrounds by its quality: quality 4 loads
    // "awardbg_4" and "awarddi_4".
    UITools::LoadSprite(icon, ResPath::DrawWeaponAtlas, Format("Jy_{0}", row.ID), false);
    UITools::LoadSprite(bg, ResPath::DrawWeaponAtlas, Format("awardbg_{0}", row.WeaponQuality), false);
    UITools::LoadSprite(quality, ResPath::DrawWeaponAtlas, Format("awarddi_{0}", row.WeaponQuality), false);
    const bool converted = item.prop_size() > 0;
    newNode->SetActive(!converted);
    changeNode->SetActive(converted);
    if (converted) FillItems(awardParent, item, kAwardItemSmall);
}

// Nothing of the cell's own is reset here; the next OnRefresh() sets the effects, texts and marks
// again.
void DrawResultItem::Recycle() {
    IRecyclableUIItem::Recycle();
}

}  // namespace nf
