#include "screens/character/BagUI.h"

#include "config/ItemRecords.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "level/LevelCore.h"
#include "level/gears/GearBase.h"
#include "services/BagCore.h"

namespace nf {
namespace {

/// "Not while something is after you."
constexpr int kInFightText = 101070;
/// "Nothing here fits."
constexpr int kNothingText = 108007;

}  // namespace

void BagUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("backBtn", backBtn);
    fields.Required("useBtn", useBtn);
    fields.Required("nameTxt", nameTxt);
    fields.Required("descTxt", descTxt);
    fields.Required("iconImg", iconImg);
}

void BagUI::OnInit() {
    backBtn->AddListener({this, &BagUI::Back});
    useBtn->AddListener({this, &BagUI::OnClickUse});
}

void BagUI::OnRefresh(const UIArgs& args) {
    if (const auto gear = args.Find<Handle<GearBase>>(0)) matchGear = *gear;
    const int wanted = matchGear ? matchGear->ItemId() : 0;
    const bool offered = wanted > 0 && BagCore::Ins().GetItemNum(wanted) > 0;
    useBtn->GetObject().SetActive(offered);
    if (offered) {
        const ItemConfig& item = CfgCore::Configs().TbItemConfig.Get(wanted);
        nameTxt->SetText(Lang::Get(item.Name));
        descTxt->SetText(Lang::Get(item.Desc));
        iconImg->SetTexture(RenderTextureTools::CommonTexture());
        UI3DShow::Ins().OnShow(item.WatchTemplate, true);
    } else {
        nameTxt->SetText({});
        descTxt->SetText(Lang::Get(kNothingText));
    }
    UIWindowView::OnRefresh(args);
}

void BagUI::OnExit() {
    UIWindowView::OnExit();
    UI3DShow::Ins().OnClose();
}

void BagUI::OnClickUse() {
    if (!matchGear) return;
    if (LevelCore::Ins().GetAllEnterFightEnemyCount() > 0) {
        UICore::Ins().FlyFontText(Lang::Get(kInFightText));
        return;
    }
    const Handle<GearBase> gear = matchGear;
    Back();
    gear->MatchSuccess();
}

}  // namespace nf
