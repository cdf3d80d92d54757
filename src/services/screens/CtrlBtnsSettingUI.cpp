/*
 * Lets the player rearrange mock controls and stores the result by object name. OnInit records the
 * designed positions, applies the saved layout over them and selects the first item. A press on an
 * item goes through OnSelect, which makes it the one that the sliders and arrow buttons act on.
 * Their handlers write straight to the item, and Save later reads the items back into the
 * dictionary. Drags and nudges raise posChange, which OnClickBack consults and Save clears.
 */
#include "services/screens/CtrlBtnsSettingUI.h"

#include "engine/animation/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"
#include "framework/EventKey.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/SaveCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"

namespace nf {
namespace {

namespace Texts {
constexpr int Unsaved = 119022;
constexpr int SaveThem = 119023;
constexpr int ResetAll = 119024;
constexpr int SaveLayout = 119025;
}  // namespace Texts

constexpr float kNudge = 3;
/// Where the tool panel goes when it is slid away, and how fast, in real seconds.
constexpr Vector2 kPanelAway{0, 348};
constexpr float kSlideSeconds = 0.2f;

std::string Percent(float value) {
    return fmt::format("{}%", RoundToInt(value));
}

}  // namespace

void CtrlBtnSettingCfg::Describe(Fields& fields) {
    fields.Required("Name", Name);
    fields.Optional("Scale", Scale);
    fields.Optional("Alpha", Alpha);
    fields.Optional("Pos", Pos);
}

void DraggableSelectable::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("selectImg", selectImg);
}

void DraggableSelectable::OnCreated() {
    canvasGroup = GetObject().GetComponent<CanvasGroup>();
    if (!canvasGroup) Fail("{} has no CanvasGroup for its opacity", GetObject().Name());
    // Rounded, not truncated, because a float such as 0.29 times 100 may land just below 29.
    alpha = RoundToInt(canvasGroup->Alpha() * CtrlBtnsSettingUI::maxAlpha);
}

void DraggableSelectable::OnPointerDown(const PointerEvent&) {
    if (settingUI) settingUI->OnSelect(*this);
}

// Only the selected item follows the finger; the press that starts a drag normally selects it
// first through OnPointerDown. With a parent scale of 2, a drag of 30 pixels moves the item 15
// units.
void DraggableSelectable::OnDrag(const PointerEvent& event) {
    if (!isSelected) return;
    // The finger moves in screen pixels; the item is placed in its parent's units.
    const float pixelsPerUnit = UiRect::Of(*GetObject().Parent()).WorldScale().x;
    SetPos(Pos() + event.delta / pixelsPerUnit);
    if (settingUI) settingUI->OnMoved();
}

void DraggableSelectable::SetAlpha(int percent) {
    alpha = percent;
    canvasGroup->SetAlpha(static_cast<float>(percent) / CtrlBtnsSettingUI::maxAlpha);
}

// Reading x alone is enough because SetScale writes the same factor to every axis.
float DraggableSelectable::Scale() const {
    return GetObject().GetTransform().LocalScale().x;
}

void DraggableSelectable::SetScale(float scale) {
    GetObject().GetTransform().SetLocalScale(Vector3(scale));
}

Vector2 DraggableSelectable::Pos() const {
    return UiRect::Of(GetObject()).AnchoredPosition();
}

void DraggableSelectable::SetPos(Vector2 pos) {
    UiRect::Of(GetObject()).SetAnchoredPosition(pos);
}

void DraggableSelectable::Select() {
    selectImg->SetActive(true);
    isSelected = true;
    // Drawn over the others.
    GetObject().SetSiblingIndex(GetObject().Parent()->ChildCount());
}

void DraggableSelectable::Unselect() {
    selectImg->SetActive(false);
    isSelected = false;
}

void CtrlBtnsSettingUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("backBtn", backBtn);
    fields.Required("resetBtn", resetBtn);
    fields.Required("saveBtn", saveBtn);
    fields.Required("leftBtn", leftBtn);
    fields.Required("rightBtn", rightBtn);
    fields.Required("upBtn", upBtn);
    fields.Required("downBtn", downBtn);
    fields.Required("hideBtn", hideBtn);
    fields.Required("showBtn", showBtn);
    fields.Required("perSize", perSize);
    fields.Required("perOpacity", perOpacity);
    fields.Required("sizeSlider", sizeSlider);
    fields.Required("opacitySlider", opacitySlider);
    fields.Required("mainPanel", mainPanel);
    fields.Required("DraggableSelectables", DraggableSelectables);
}

void CtrlBtnsSettingUI::OnInit() {
    backBtn->AddListener({this, &CtrlBtnsSettingUI::OnClickBack});
    saveBtn->AddListener({this, [this] {
                              UICore::Ins().PopupOnly(UIPopup::CommonText, {this, &CtrlBtnsSettingUI::Save},
                                                      {Lang::Get(Texts::SaveLayout)});
                          }});
    resetBtn->AddListener({this, [this] {
                               UICore::Ins().PopupOnlyDetail(UIPopup::CommonText, {this, &CtrlBtnsSettingUI::Reset},
                                                             [] {}, {}, {}, {Lang::Get(Texts::ResetAll)});
                           }});
    leftBtn->AddListener({this, [this] { Nudge({-kNudge, 0}); }});
    rightBtn->AddListener({this, [this] { Nudge({kNudge, 0}); }});
    upBtn->AddListener({this, [this] { Nudge({0, kNudge}); }});
    downBtn->AddListener({this, [this] { Nudge({0, -kNudge}); }});
    hideBtn->AddListener({this, [this] { SlidePanel(true); }});
    showBtn->AddListener({this, [this] { SlidePanel(false); }});
    sizeSlider->onChanged.Add({this, &CtrlBtnsSettingUI::OnSizeChanged});
    opacitySlider->onChanged.Add({this, &CtrlBtnsSettingUI::OnOpacityChanged});
    showBtn->GetObject().SetActive(false);

    // This must come before the saved layout is applied, while the items still stand at their
    // designed places; otherwise Reset would bring back the saved positions.
    for (const Handle<DraggableSelectable>& item : DraggableSelectables) {
        const std::string& name = item->GetObject().Name();
        DefaultCtrlBtnCfgDict[name] = {.Name = name, .Scale = 1, .Alpha = maxAlpha, .Pos = item->Pos()};
    }
    CtrlBtnCfgDict = SaveCore::LoadIfExist<CtrlBtnLayout>(CtrlBtnsSettingKey);
    for (const Handle<DraggableSelectable>& item : DraggableSelectables) {
        item->settingUI = this;
        const auto saved = CtrlBtnCfgDict.find(item->GetObject().Name());
        // An item without an entry, such as one renamed since the last save, stays as designed.
        if (saved == CtrlBtnCfgDict.end()) continue;
        item->SetScale(saved->second.Scale);
        item->SetAlpha(saved->second.Alpha);
        item->SetPos(saved->second.Pos);
    }
    // Comes last so that the sliders and labels show the first item's restored size and opacity.
    if (!DraggableSelectables.empty()) OnSelect(*DraggableSelectables.front());
}

void CtrlBtnsSettingUI::OnSelect(DraggableSelectable& item) {
    item.Select();
    curSelectItem = &item;
    // Unselecting the others leaves one item selected, so OnDrag moves no other.
    for (const Handle<DraggableSelectable>& other : DraggableSelectables) {
        if (other.Get() != &item) other->Unselect();
    }
    RefreshSelected();
}

void CtrlBtnsSettingUI::RefreshSelected() {
    if (!curSelectItem) return;
    const float scale = curSelectItem->Scale();
    // The inverse of the mapping in OnSizeChanged: scale 0.5 puts the slider at 0, 2 at 1, and 1
    // at about 0.33. Setting it without notifying keeps a mere selection from running the change
    // handlers and writing rounded values back to the item.
    sizeSlider->SetValueWithoutNotify((scale - minScale) / (maxScale - minScale));
    opacitySlider->SetValueWithoutNotify(static_cast<float>(curSelectItem->Alpha()) / maxAlpha);
    perSize->SetText(Percent(scale * 100));
    perOpacity->SetText(Percent(static_cast<float>(curSelectItem->Alpha())));
}

void CtrlBtnsSettingUI::Nudge(Vector2 by) {
    if (!curSelectItem) return;
    curSelectItem->SetPos(curSelectItem->Pos() + by);
    posChange = true;
}

void CtrlBtnsSettingUI::OnSizeChanged(float value) {
    if (!curSelectItem) return;
    // A slider at 0.5 gives 0.5 + 1.5 * 0.5 = 1.25, shown as 125%.
    const float scale = std::clamp(minScale + (maxScale - minScale) * value, minScale, maxScale);
    perSize->SetText(Percent(scale * 100));
    curSelectItem->SetScale(scale);
}

void CtrlBtnsSettingUI::OnOpacityChanged(float value) {
    if (!curSelectItem) return;
    // The cast drops the fraction, so 0.559 gives 55. The lower bound turns 0 into 1, so the
    // slider cannot make a control fully invisible.
    const int alpha = std::clamp(static_cast<int>(maxAlpha * value), minAlpha, maxAlpha);
    perOpacity->SetText(fmt::format("{}%", alpha));
    curSelectItem->SetAlpha(alpha);
}

void CtrlBtnsSettingUI::Save() {
    // Entries are overwritten by name, so loaded entries for names that are not in this window
    // survive, and two items with one name would share an entry.
    for (const Handle<DraggableSelectable>& item : DraggableSelectables) {
        const std::string& name = item->GetObject().Name();
        CtrlBtnCfgDict[name] = {.Name = name, .Scale = item->Scale(), .Alpha = item->Alpha(), .Pos = item->Pos()};
    }
    posChange = false;
    SaveCore::Save(CtrlBtnsSettingKey, CtrlBtnCfgDict, true);
}

void CtrlBtnsSettingUI::Reset() {
    for (const Handle<DraggableSelectable>& item : DraggableSelectables) {
        item->SetScale(1);
        item->SetAlpha(maxAlpha);
        // at() throws for an unknown name. OnInit has entered each item, so object names must not
        // change while the window lives.
        item->SetPos(DefaultCtrlBtnCfgDict.at(item->GetObject().Name()).Pos);
    }
    // The reset is stored at once, without waiting for the save button, and posChange is cleared
    // with it.
    Save();
    EventTool::Send(EventKey::OnCtrlBtnSettingSave);
    RefreshSelected();
}

void CtrlBtnsSettingUI::OnClickBack() {
    if (!posChange) return Back();
    // The first handler saves before it leaves; the second is empty, so it neither saves nor
    // closes the window.
    UICore::Ins().PopupOnlyDetail(UIPopup::CommonText,
                                  {this,
                                   [this] {
                                       Save();
                                       Back();
                                   }},
                                  [] {}, {}, {}, {Lang::Get(Texts::Unsaved) + "\n" + Lang::Get(Texts::SaveThem)});
}

void CtrlBtnsSettingUI::SlidePanel(bool away) {
    hideBtn->GetObject().SetActive(!away);
    showBtn->GetObject().SetActive(away);
    // Sliding back goes to (0, 0), so the panel's designed anchored position has to be zero.
    UiTween::AnchoredPosition(&UiRect::Of(*mainPanel), away ? kPanelAway : Vector2(), kSlideSeconds).Unscaled();
}

}  // namespace nf
