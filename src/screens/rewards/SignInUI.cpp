/*
 * Shows seven-day sign-in rewards and passes a claim on to SignInCore. On refresh the window picks
 * the table rows for the current week and gives one to each card. A card draws the row's first
 * reward, notes today's number and then masks itself if its day is over.
 */
#include "screens/rewards/SignInUI.h"

#include "config/ShopRecords.h"
#include "config/Tables.h"
#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/ExtendUtil.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "services/SignInCore.h"

namespace nf {
namespace {

constexpr int kTotalText = 120008;
constexpr int kWeek = 7;

}  // namespace

// A day.

void SignInDayItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("day", day);
    fields.Required("icon", icon);
    fields.Required("txtName", txtName);
    fields.Required("countObjNode", countObjNode);
    fields.Required("mask", mask);
    fields.Required("txtCount", txtCount);
    fields.Required("selectObj", selectObj);
}

void SignInDayItem::init(const DailyLoginConfig& cfg) {
    // Kept in the card because Refresh compares against it; init must therefore run before Refresh
    // can give a right answer.
    today = SignInCore::Ins().Today();
    selectObj->SetActive(day == today);
    // A row without rewards leaves the name and count as they were, but the card is still marked
    // below.
    if (!cfg.SignReward.empty()) {
        const RewardObj& reward = cfg.SignReward.front();
        // Other kinds of reward keep the layout's icon and name and get just their number.
        if (reward.RewardType == RewardType::Item) {
            const ItemConfig& item = CfgCore::GetItem(reward.RewardID);
            if (day != kLastDay) UITools::LoadItemIcon(icon, item.Icon);
            txtName->SetText(Lang::Get(item.Name));
        }
        txtCount->SetText(ToText(reward.RewardNum));
    }
    Refresh();
}

void SignInDayItem::Refresh() {
    const bool signedToday = SignInCore::Ins().IsSignedToday();
    // On day 3, cards 1 and 2 are masked, and card 3 joins them once today is signed.
    const bool taken = day < today || (day == today && signedToday);
    mask->SetActive(taken);
    countObjNode->SetActive(!taken);
}

// The window.

void SignInUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("claimBtn", claimBtn);
    fields.Required("dayItems", dayItems);
    fields.Required("txtTotal", txtTotal);
}

void SignInUI::OnInit() {
    UIWindowView::OnInit();
    claimBtn->AddListener({this, &SignInUI::OnClickClaim});
}

void SignInUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    const int days = SignInCore::Ins().SignInDays();
    const auto& rows = CfgCore::Configs().TbDailyLoginConfig.DataList();
    // The first week has rows of its own; every later one repeats the second seven.
    const size_t first = days < kWeek ? 0 : kWeek;
    // Cards must be listed in day order, as card i takes row first + i. With seven cards, 6 days
    // show rows 0 to 6 and 10 days show rows 7 to 13; at() throws if the table is shorter.
    for (size_t i = 0; i < dayItems.size(); ++i) dayItems[i]->init(rows.at(first + i));
    txtTotal->SetText(Lang::Get(kTotalText, days));
}

void SignInUI::OnClickClaim() {
    SignInCore::Ins().SignIn();
}

}  // namespace nf
