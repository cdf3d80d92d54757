// UICore's rewards: what the server has granted, as a row of popups that give it to the player as they are confirmed.
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/UICore.h"
#include "protocol/Messages.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

// 12 cells make pages of 5, 5 and 2.
constexpr size_t kCellsPerPage = 5;

// A confirm that does nothing still counts as set, so TryOpenPopup() passes the popup the whole
// request, title included, and not just its arguments.
void Nothing() {}

UIPopupReward CellOf(const protos::PropItem& prop) {
    return {static_cast<int>(prop.id()), static_cast<int>(prop.count())};
}

// The title travels as confirmText, and the list of cells is the popup's only argument, at index
// 0.
UIPopup Page(std::vector<UIPopupReward> cells, int titleId, Action<> confirm) {
    return {.popupName = "CommonRewardPopup",
            .confirm = std::move(confirm),
            .confirmText = Lang::Get(titleId),
            .args = {std::move(cells)}};
}

}  // namespace

void UICore::PopupReward(const std::vector<protos::PropItem>& props, const std::vector<int>& weapons,
                         const std::vector<protos::ArmorItem>& armors, bool refreshBag, int titleId, Action<> endCall) {
    std::vector<UIPopupReward> cells;
    for (const protos::PropItem& prop : props) cells.push_back(CellOf(prop));
    for (const protos::ArmorItem& armor : armors) cells.push_back({armor.armorid(), 1});

    if (!weapons.empty()) {
        std::vector<protos::WeaponIdPropItem> prizes;
        for (const int weapon : weapons) {
            prizes.emplace_back().set_weaponid(weapon);
            // Given here, before any popup is confirmed, and so not part of `give` below.
            if (refreshBag) WeaponCore::Ins().GetWeapon(weapon, false);
        }
        // Queued before the pages, so it shows first. Without cells there is no last page to carry
        // endCall, so this popup takes it, whatever refreshBag says.
        PopupMulti("DrawAniPopUp", cells.empty() && endCall ? endCall : Nothing, Nothing, {std::move(prizes)});
    }

    // Holds copies of the lists, because it runs when the last page is confirmed, after this call
    // has returned. The event goes out last, when everything has been added.
    const Action<> give{this, [props, armors, endCall] {
                            for (const protos::PropItem& prop : props) BagCore::Ins().AddItemLocal(prop);
                            for (const protos::ArmorItem& armor : armors) ArmorCore::Ins().AddArmor(armor, true);
                            endCall();
                            EventTool::Send(EventKey::OnItemRefresh);
                        }};
    // Seven cells give the ranges 0 to 5 and 5 to 7, and only the second, where `end` is 7, can
    // carry `give`. SameName::Keep matters: with Drop each page would remove the waiting one
    // before it. No cells, no page.
    for (size_t first = 0; first < cells.size(); first += kCellsPerPage) {
        const size_t end = std::min(first + kCellsPerPage, cells.size());
        const bool gives = refreshBag && end == cells.size();
        Enqueue(Page({cells.begin() + first, cells.begin() + end}, titleId, gives ? give : Nothing), SameName::Keep);
    }
}

void UICore::PopupReward(const std::vector<protos::PropItem>& props, bool refreshBag, int titleId) {
    PopupReward(props, {}, {}, refreshBag, titleId);
}

void UICore::PopupReward(const protos::PropItem& prop, bool refreshBag, int titleId, Action<> confirm) {
    // The caller's confirm runs whether or not the item is put in the bag.
    const Action<> give{this, [prop, refreshBag, confirm] {
                            if (refreshBag) BagCore::Ins().AddItemLocal(prop);
                            confirm();
                        }};
    Enqueue(Page({CellOf(prop)}, titleId, give), SameName::Keep);
}

}  // namespace nf
