/*
 * Lets the player take armor apart by quality: four toggles choose the qualities and a text tells
 * the yield. A toggle's change adds or removes the count of its quality, read through a cache that
 * lasts until the popup exits. Confirming gathers the ids behind the chosen toggles and passes
 * them to ArmorCore, after a second question if the last quality is among them.
 */
#include "screens/workshop/ArmorDisassemble.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"

namespace nf {
namespace {

constexpr int kNothingChosen = 104023, kYield = 104029, kConfirmText = 104030, kFineYield = 104031;
constexpr int kCancelText = 101018;

}  // namespace

void ArmorDisassemble::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("toggle1", toggles[0]);
    fields.Required("toggle2", toggles[1]);
    fields.Required("toggle3", toggles[2]);
    fields.Required("toggle4", toggles[3]);
    fields.Required("confirmButton", confirmButton);
    fields.Required("cancelButton", cancelButton);
    fields.Required("txtContent", txtContent);
    fields.Required("quality1", qualities[0]);
    fields.Required("quality2", qualities[1]);
    fields.Required("quality3", qualities[2]);
    fields.Required("quality4", qualities[3]);
}

void ArmorDisassemble::OnInit() {
    confirmButton->AddListener({this, &ArmorDisassemble::OnClickConfirmBtn});
    cancelButton->AddListener({this, &ArmorDisassemble::OnClickCancelBtn});
    toggles[0]->onChanged.Add({this, &ArmorDisassemble::OnToggle1ValueChanged});
    toggles[1]->onChanged.Add({this, &ArmorDisassemble::OnToggle2ValueChanged});
    toggles[2]->onChanged.Add({this, &ArmorDisassemble::OnToggle3ValueChanged});
    toggles[3]->onChanged.Add({this, &ArmorDisassemble::OnToggle4ValueChanged});
}

void ArmorDisassemble::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    // With notification, switching a toggle off would run its handler and subtract counts in the
    // middle of the reset.
    for (const Handle<Toggle>& toggle : toggles) toggle->SetOnWithoutNotify(false);
    getCount = 0;
    CheckQualityNodeShow();
    SetContentText();
}

void ArmorDisassemble::OnExit() {
    UIPopupView::OnExit();
    for (auto& info : infos) info.reset();
}

void ArmorDisassemble::CheckQualityNodeShow() {
    for (int quality = 1; quality <= kQualities; ++quality) {
        qualities[quality - 1]->SetActive(ArmorCore::Ins().CanDecomposeArmorQuality(quality));
    }
}

void ArmorDisassemble::SetContentText() {
    txtContent->SetText(getCount == 0 ? Lang::Get(kNothingChosen) : Lang::Get(kYield, getCount));
}

// quality counts from 1, the array from 0. The first request fills the entry; the reference holds
// until OnExit clears it.
const DecomposeInfos& ArmorDisassemble::Info(int quality) {
    std::optional<DecomposeInfos>& info = infos[quality - 1];
    if (!info) info = ArmorCore::Ins().GetDecomposeReturnCountByQuality(quality);
    return *info;
}

void ArmorDisassemble::OnToggleChanged(int quality, bool isOn) {
    const int count = Info(quality).count;
    // With counts 3 and 5, both toggles on give 8, and switching the first off leaves 5. The cache
    // makes sure that the amount removed equals the amount added.
    getCount += isOn ? count : -count;
    SetContentText();
}

void ArmorDisassemble::OnClickConfirmBtn() {
    std::vector<int> ids;
    // Stops before the last quality, which is handled below because it needs the second question.
    for (int quality = 1; quality < kQualities; ++quality) {
        if (!toggles[quality - 1]->IsOn()) continue;
        const std::vector<int>& more = Info(quality).ids;
        ids.insert(ids.end(), more.begin(), more.end());
    }
    const bool finest = toggles[kQualities - 1]->IsOn() && Info(kQualities).count > 0;
    if (finest) {
        const std::vector<int>& more = Info(kQualities).ids;
        ids.insert(ids.end(), more.begin(), more.end());
        // The action captures its own copy of ids and nothing of this popup, which has gone back
        // by the time the player answers.
        UICore::Ins().PopupOnlyDetail(
            UIPopup::CommonText, Action<>::Unowned([ids] { ArmorCore::Ins().DecomposeArmors(ids); }), [] {},
            Lang::Get(kConfirmText), Lang::Get(kCancelText), {Lang::Get(kFineYield, getCount)});
    }
    Back();
    // In the other case the question's action does this, so the armor is not taken apart before
    // the answer.
    if (!finest) ArmorCore::Ins().DecomposeArmors(std::move(ids));
}

void ArmorDisassemble::OnClickCancelBtn() {
    Back();
}

}  // namespace nf
