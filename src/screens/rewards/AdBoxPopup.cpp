#include "screens/rewards/AdBoxPopup.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/ExtendUtil.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/points/LevelPointKinds.h"
#include "level/points/PointBase.h"
#include "services/IAPCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kMultiplierRow = 4;
constexpr int kWatchedPoint = 77;

}  // namespace

int AdBoxPopup::Multiplier() {
    return ExtendUtil::ToInt(CfgCore::Configs().TbConstantConfig.Get(kMultiplierRow).Value2);
}

void AdBoxPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("Count1Txt", Count1Txt);
    fields.Required("Count2Txt", Count2Txt);
    fields.Required("TimeTxt", TimeTxt);
    fields.Required("ItemNameTxt", ItemNameTxt);
    fields.Required("Icon1", Icon1);
    fields.Required("Icon2", Icon2);
    fields.Required("ConfirmBtn", ConfirmBtn);
    fields.Required("CancelBtn", CancelBtn);
    fields.Required("CloseBtn", CloseBtn);
    fields.Required("IconSprites", IconSprites);
}

void AdBoxPopup::OnInit() {
    ConfirmBtn->AddListener({this, &AdBoxPopup::OnClickWatch});
    CancelBtn->AddListener({this, &AdBoxPopup::OnClickCancel});
    CloseBtn->AddListener({this, &AdBoxPopup::Back});
}

void AdBoxPopup::OnRefresh(const UIPopup& request) {
    UIPopupView::OnRefresh(request);
    confirm = request.confirm;
    cancel = request.cancel;
    gear = request.args.Get<Handle<PointBase>>();
    const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(gear->Arg().Int1Arg);
    const Handle<LevelPointProp> prop = point.As<LevelPointProp>();
    if (!prop) Fail("the chest holds no prop point {}", gear->Arg().Int1Arg);
    const int multiplier = Multiplier();
    Count1Txt->SetText(ToText(prop->propNum));
    Count2Txt->SetText(ToText(prop->propNum * multiplier));
    TimeTxt->SetText("x" + ToText(multiplier));
    const ItemConfig& item = CfgCore::Configs().TbItemConfig.Get(prop->propId);
    UITools::LoadItemIcon(Icon1, item.Icon);
    Icon2->SetSprite(IconSprites.at(prop->propId == kSecondSpriteProp ? 1 : 0));
    Icon2->SetNativeSize();
    ItemNameTxt->SetText(Lang::Get(item.Name));
}

void AdBoxPopup::OnClickWatch() {
    IAPCore::Ins().ShowAD(kAdId, {this, [this](AdResultMessage result) { OnAdResult(static_cast<int>(result)); }});
}

void AdBoxPopup::OnAdResult(int result) {
    // A failed or broken-off advertisement leaves the offer open.
    if (result != static_cast<int>(AdResultMessage::Success)) return;
    TrackCore::Ins().Tracking(kWatchedPoint);
    RunAndClose(confirm);
}

void AdBoxPopup::OnClickCancel() {
    RunAndClose(cancel);
}

void AdBoxPopup::OnExit() {
    UIPopupView::OnExit();
    gear = {};
}

}  // namespace nf
