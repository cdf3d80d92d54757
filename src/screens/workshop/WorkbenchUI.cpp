/*
 * Opens the weapon, armour and bag windows from the workbench, and decides on each refresh whether
 * the armour door is locked and which upgrade tutorial to announce. CheckArmorLock stores the lock
 * state, and a click on the armour button relies on that stored state instead of checking the
 * armour again.
 */
#include "screens/workshop/WorkbenchUI.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "services/ArmorCore.h"
#include "services/Ids.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr const char* kWeaponWindow = "WeaponUpUI";
constexpr const char* kArmorWindow = "ArmorUpUI";
constexpr const char* kBagWindow = "BagUI";
/// "Armour upgrades open once you have armour you can afford to upgrade."
constexpr int kArmorLockedText = 107058;

std::vector<ArmorCore::Piece> OwnedArmor() {
    std::vector<ArmorCore::Piece> pieces;
    // Armour types are numbered from 1, so the last one equals kTypeCount.
    for (int type = 1; type <= ArmorCore::kTypeCount; ++type) {
        for (const ArmorCore::Piece& piece : ArmorCore::Ins().ArmorDatasByType(type)) pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

void WorkbenchUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("weaponButton", weaponButton);
    fields.Required("armorButton", armorButton);
    fields.Required("bulletButton", bulletButton);
    fields.Required("closeButton", closeButton);
    fields.Required("lockNode", lockNode);
    fields.Required("armorEftNode", armorEftNode);
}

void WorkbenchUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    // Listeners are added on refresh and removed in OnExit; the two lists must stay matched, or a
    // button would keep a listener after the window is left.
    weaponButton->AddListener({this, &WorkbenchUI::OnClickWeaponBtn});
    armorButton->AddListener({this, &WorkbenchUI::OnClickArmorBtn});
    bulletButton->AddListener({this, &WorkbenchUI::OnClickBulletBtn});
    closeButton->onClick.Add({this, &WorkbenchUI::OnClickCloseBtn});
    CheckArmorLock();
}

void WorkbenchUI::OnExit() {
    UIWindowView::OnExit();
    weaponButton->RemoveListener({this, &WorkbenchUI::OnClickWeaponBtn});
    armorButton->RemoveListener({this, &WorkbenchUI::OnClickArmorBtn});
    bulletButton->RemoveListener({this, &WorkbenchUI::OnClickBulletBtn});
    closeButton->onClick.Remove({this, &WorkbenchUI::OnClickCloseBtn});
}

void WorkbenchUI::CheckArmorLock() {
    // Once the armour lesson is complete the door stays open, even if no piece can be upgraded at
    // the moment.
    if (TeachCore::Ins().IsTeachComplete(TeachName::EquipLvUpTeach)) {
        isArmorLocked = false;
    } else {
        const std::vector<ArmorCore::Piece> pieces = OwnedArmor();
        // With no armour at all, none_of is true and the door is locked; a single upgradable piece
        // is enough to open it.
        isArmorLocked =
            std::ranges::none_of(pieces, [](const auto& piece) { return ArmorCore::IsArmorCanUpdate(*piece); });
    }
    lockNode->SetActive(isArmorLocked);
    armorEftNode->SetActive(!isArmorLocked);

    const WeaponCore::Weapon pistol = WeaponCore::Ins().GetWeaponData(WeaponId::TutorialPistol);
    // The weapon lesson goes first: while the tutorial pistol is at level 1, the armour event is
    // held back even if the armour door is open. With the pistol at level 2 and the door open, the
    // armour event is sent.
    if (pistol->Level() == 1) {
        EventTool::Send(EventKey::TeachEvent, "WeaponLvUpTeach");
    } else if (!isArmorLocked) {
        EventTool::Send(EventKey::TeachEvent, "EquipLvUpTeach");
    }
}

void WorkbenchUI::OnClickWeaponBtn() {
    UICore::Ins().Open(kWeaponWindow);
}

void WorkbenchUI::OnClickArmorBtn() {
    // A locked door answers with a floating hint and opens nothing.
    if (isArmorLocked) return UICore::Ins().FlyFontText(Lang::Get(kArmorLockedText));
    UICore::Ins().Open(kArmorWindow);
}

void WorkbenchUI::OnClickBulletBtn() {
    UICore::Ins().Open(kBagWindow, {true});
}

void WorkbenchUI::OnClickCloseBtn() {
    UICore::Ins().Back();
}

}  // namespace nf
