/*
 * Carries touches on the stick, the look area and the action buttons to the player, and decides
 * which of those buttons are on show. Init() binds the handlers once; from then on a touch reaches
 * PlayerCore as move or look input, or the player and its controller as an action. RefreshBtns()
 * works out the buttons from the equipment, the bag and the lessons learnt, while OnUpdate() looks
 * after the crouch button, which depends on the space around the player. The player is looked up
 * afresh for each action, and the handlers do nothing to it when there is none. The second
 * component lays the controls out from the saved settings.
 */
#include "ingame_ui/GameUIControls.h"

#include "config/WeaponRecords.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/SaveCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"
#include "services/SynthesisCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "services/screens/CtrlBtnsSettingUI.h"

namespace nf {
namespace {

constexpr int kPillItem = 50201;
constexpr int kTextNoAmmo = 101010;
constexpr int kTextNoPills = 101053;
constexpr int kTextPoisoned = 101074;
const Color kCountEmpty{242 / 255.0f, 79 / 255.0f, 79 / 255.0f};
const Color kCountLeft{24 / 255.0f, 226 / 255.0f, 105 / 255.0f};

/// For immediate use only. Null outside a level.
PlayerInstance* Player() {
    return PlayerCore::Ins().Player().Get();
}

// Null without a player as well as without a controller, so callers need one test only.
PlayerCharacterCtrl* Controller() {
    PlayerInstance* player = Player();
    return player ? player->CharacterCtrl().Get() : nullptr;
}

/// Null without a ranged weapon in hand.
PlayerWeaponBase* RangedWeapon() {
    PlayerInstance* player = Player();
    return player ? player->CurWeapon().Get() : nullptr;
}

// Counts what the bag holds for this weapon's kind of bullet. The rounds in the magazine are not
// in it, which is why callers that ask whether a shot is possible test the magazine too.
int BagAmmo(const PlayerWeaponBase& weapon) {
    return BagCore::Ins().GetAmmoCount(weapon.Config().BulletID);
}

// Passes over an empty handle, because some of the buttons are optional in Describe().
void SetShown(const Handle<UIBtnBase>& button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

void SetShown(const Handle<UISwipeArea>& area, bool shown) {
    if (area) area->GetObject().SetActive(shown);
}

}  // namespace

void GameUIControls::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("JoystickRepositionable", JoystickRepositionable);
    fields.Required("joysticCG", joysticCG);
    fields.Required("runArea", runArea);
    fields.Required("runAreaBan", runAreaBan);
    fields.Required("rotateArea", rotateArea);
    fields.Required("attackBtn", attackBtn);
    fields.Optional("attackBtn2", attackBtn2);
    fields.Required("meleeBtn", meleeBtn);
    fields.Optional("defenceBtn", defenceBtn);
    fields.Required("aimBtn", aimBtn);
    fields.Required("reloadBtn", reloadBtn);
    fields.Required("crouchBtn", crouchBtn);
    fields.Required("takePillBtn", takePillBtn);
    fields.Optional("wheelBtn", wheelBtn);
    fields.Required("menu", menu);
    fields.Required("takePillText", takePillText);
    fields.Required("standingIcon", standingIcon);
    fields.Required("crouchingIcon", crouchingIcon);
}

void GameUIControls::Init() {
    Joystick& stick = *JoystickRepositionable;
    stick.onValue.Add({this, &GameUIControls::OnJoystickMove});
    stick.onPointerUp.Add({this, &GameUIControls::OnMoveEnd});
    stick.onDrag.Add({this, &GameUIControls::OnDragJoystick});
    stick.onPointerDown.Add({menu, &GameUIMenu::CloseMorePanel});

    BindLook(*rotateArea);
    rotateArea->OnTouchDown.Add({menu, &GameUIMenu::CloseMorePanel});
    // These pads both fire and look: they get the look handlers as well as their own, so a thumb
    // that holds the trigger can still turn the view. The second pad is optional.
    for (const Handle<UISwipeArea>& fire : {attackBtn, attackBtn2}) {
        if (!fire) continue;
        BindLook(*fire);
        fire->OnTouchDown.Add({this, &GameUIControls::OnAttackDown});
        fire->OnTouchUp.Add({this, &GameUIControls::OnAttackUp});
    }
    BindLook(*meleeBtn);
    meleeBtn->OnTouchDown.Add({this, &GameUIControls::OnMeleeDown});
    meleeBtn->OnTouchUp.Add({this, &GameUIControls::OnMeleeUp});
    if (defenceBtn) {
        defenceBtn->OnTouchDown.Add({this, &GameUIControls::OnDefenceDown});
        defenceBtn->OnTouchUp.Add({this, &GameUIControls::OnDefenceUp});
    }

    aimBtn->AddListener({this, &GameUIControls::OnClickAim});
    reloadBtn->AddListener({this, &GameUIControls::OnClickReload});
    crouchBtn->AddListener({this, &GameUIControls::OnClickCrouch});
    takePillBtn->AddListener({this, &GameUIControls::OnClickTakePillBtn});
    // The sprint zone starts hidden; OnJoystickMove() brings it up with the first push and
    // OnMoveEnd() takes it away.
    runArea->GetObject().SetActive(false);
}

void GameUIControls::BindLook(UISwipeArea& area) {
    area.OnSwipeEvent.Add({this, &GameUIControls::OnTouchPadMove});
    area.OnEndSwipeEvent.Add({this, &GameUIControls::OnRotateEnd});
}

void GameUIControls::RefreshBtns() {
    const WeaponCore& weapons = WeaponCore::Ins();
    PlayerWeaponBase* weapon = RangedWeapon();
    // Both halves are needed: a gun may be equipped while no ranged weapon is in hand, and then
    // there is nothing to fire or reload.
    const bool readyGun = weapons.IsEquipOneGun() && weapon;
    SetShown(attackBtn, readyGun);
    SetShown(attackBtn2, readyGun);
    SetShown(reloadBtn, readyGun);
    SetShown(aimBtn, weapon && weapon->CanAim());
    // Asks for the equipment alone, unlike the fire buttons, so the wheel stays within reach while
    // the gun is not in hand.
    if (wheelBtn) wheelBtn->GetObject().SetActive(weapons.IsEquipOneGun());
    SetShown(meleeBtn, weapons.IsEquipMeleeWeapon());
    SetShown(defenceBtn, false);
    // Either reason is enough, so the button can be on show with no pills in the bag; the count
    // then reads 0 in the empty colour.
    SetShown(takePillBtn, SynthesisCore::Ins().CanShowTakePillBtn() || BagCore::Ins().GetItemNum(kPillItem) > 0);
    // Until its lesson, the crouch button stays away; afterwards OnUpdate() shows it whenever standing up is possible.
    canShowCrouchBtn = TeachCore::Ins().IsTeachComplete(TeachName::CrouchTeach);
    // Has to be done here, as OnUpdate() returns early while the flag is down and would leave the
    // button as it was.
    if (!canShowCrouchBtn) SetShown(crouchBtn, false);
    RefreshPillCount();
}

void GameUIControls::RefreshPillCount() {
    const int pills = BagCore::Ins().GetItemNum(kPillItem);
    takePillText->SetPlainText(std::to_string(pills));
    takePillText->SetColor(pills <= 0 ? kCountEmpty : kCountLeft);
}

void GameUIControls::UpdateReload() {
    PlayerInstance* player = Player();
    PlayerWeaponBase* weapon = RangedWeapon();
    // The player needs no test of its own, because a weapon is only ever found through it. A
    // reload that is already running is left alone, so that repeated calls do not start it over.
    if (!weapon || !weapon->Data().IsMagazineEmpty() || player->CurStatus() == PlayerStatus::Reload) return;
    if (BagAmmo(*weapon) > 0) player->Player_Reload();
}

void GameUIControls::DOCrouch() {
    if (PlayerCharacterCtrl* controller = Controller(); controller && !controller->IsCrouching()) {
        controller->Crouch(true);
    }
}

void GameUIControls::ShowCrouchBtn() {
    // Lasts until the next RefreshBtns(), which takes the flag from the lesson's completion again.
    canShowCrouchBtn = true;
    SetShown(crouchBtn, true);
}

void GameUIControls::OnUpdate(float) {
    if (!canShowCrouchBtn) return;
    PlayerCharacterCtrl* controller = Controller();
    if (!controller) return;
    // The button follows the room to stand up: it is hidden while the player cannot. The
    // comparison keeps SetActive() to the frames on which the answer changes.
    if (crouchBtn->GetObject().IsActiveSelf() != controller->CanStanding()) {
        crouchBtn->GetObject().SetActive(controller->CanStanding());
    }
    standingIcon->SetActive(!controller->IsCrouching());
    crouchingIcon->SetActive(controller->IsCrouching());
}

void GameUIControls::OnJoystickMove(Vector2 dir) {
    if (isInRunningTeach) return;
    const bool pushed = glm::length(dir) > 0;
    // Runs once for each hold of the stick, not for each movement: the flag stays up until
    // OnMoveEnd(), even if the thumb passes through the centre on its way.
    if (pushed && !isMoveJoystick) {
        menu->TweenTopBtn(false, false);
        isMoveJoystick = true;
    }
    PlayerCore::Ins().MoveInput(dir);
    const Handle<GameUI> hud = GameUI::Get();
    // In the walk-only layout the sprint zone stays hidden however far the stick is pushed.
    // Without a display to ask, the push alone decides.
    runArea->GetObject().SetActive(pushed && !(hud && hud->IsOnlyWalk()));
}

void GameUIControls::OnDragJoystick(Vector2 screenPoint) {
    PlayerCharacterCtrl* controller = Controller();
    if (!controller) return;
    const bool exhausted = PlayerCore::Ins().PlayerAttr().IsExhausted;
    // The zone's holder allows sprinting by being visible, whatever its name suggests. The test is
    // made anew on each drag, so leaving the zone ends the sprint with the thumb still down.
    // Reaching it also ends the hold that the running lesson puts on the stick.
    if (runArea->ContainsScreenPoint(screenPoint) && runAreaBan->IsActiveInHierarchy() && !exhausted) {
        isInRunningTeach = false;
        controller->Sprint();
    } else {
        controller->StopSprinting();
    }
}

void GameUIControls::OnMoveEnd() {
    // The top buttons come back only if a push had sent them away; a tap that never moved the
    // stick leaves them alone.
    if (std::exchange(isMoveJoystick, false)) menu->TweenTopBtn(true, true);
    // Sent even during the running lesson, which blocks OnJoystickMove() but not this, so a
    // release brings the input to zero in either case.
    PlayerCore::Ins().MoveInput({});
    runArea->GetObject().SetActive(false);
    if (PlayerCharacterCtrl* controller = Controller()) controller->StopSprinting();
}

void GameUIControls::OnTouchPadMove(Vector2 delta) {
    PlayerCore::Ins().RotateInput(delta);
}

void GameUIControls::OnRotateEnd() {
    PlayerCore::Ins().RotateInput({});
}

void GameUIControls::OnAttackDown() {
    menu->CloseMorePanel();
    PlayerInstance* player = Player();
    if (!player) return;
    // The assist hears of the press even when there is nothing to shoot: the player is still busy with the trigger.
    if (PlayerAimAssist* assist = player->AimAssist().Get()) assist->OnAtkBtnDown();
    // Throwers are left to the action, which reloads them from the bag.
    if (PlayerWeaponBase* weapon = RangedWeapon(); weapon && weapon->Config().WeaponType != WeaponType::Thrower &&
                                                   BagAmmo(*weapon) <= 0 && weapon->Data().IsMagazineEmpty()) {
        UICore::Ins().FlyFontText2(Lang::Get(kTextNoAmmo));
        WeaponCore::Ins().PlayKongCangAudio();
        return;
    }
    player->Player_Fire(true);
}

void GameUIControls::OnAttackUp() {
    // The fire pads also turn the view, so the look input is brought to rest along with the
    // trigger, and before the test for a player.
    PlayerCore::Ins().RotateInput({});
    PlayerInstance* player = Player();
    if (!player) return;
    if (PlayerAimAssist* assist = player->AimAssist().Get()) assist->OnAtkBtnUp();
    // Sent even when the press was refused for lack of ammunition; the release does not know how
    // the press ended.
    player->Player_Fire(false);
}

void GameUIControls::OnMeleeDown() {
    if (PlayerInstance* player = Player()) player->Player_Melee(true);
}

void GameUIControls::OnMeleeUp() {
    if (PlayerInstance* player = Player()) player->Player_Melee(false);
}

void GameUIControls::OnDefenceDown() {
    if (PlayerInstance* player = Player()) player->Player_Defence(true);
}

void GameUIControls::OnDefenceUp() {
    if (PlayerInstance* player = Player()) player->Player_Defence(false);
}

void GameUIControls::OnClickAim() {
    if (PlayerInstance* player = Player()) player->Player_Aim();
}

void GameUIControls::OnClickReload() {
    PlayerWeaponBase* weapon = RangedWeapon();
    if (!weapon) return;
    // Unlike UpdateReload(), this looks neither at the magazine nor at a reload under way: a press
    // goes to the player whenever the bag has rounds. The weapon found above guarantees that there
    // is a player.
    if (BagAmmo(*weapon) > 0) {
        Player()->Player_Reload();
    } else {
        UICore::Ins().FlyFontText2(Lang::Get(kTextNoAmmo));
        Player()->PlayVocal(PlayerVocal::OutOfAmmo);
    }
}

void GameUIControls::OnClickTakePillBtn() {
    PlayerInstance* player = Player();
    if (!player) return;
    PlayerCore& core = PlayerCore::Ins();
    // The order of the cases decides what the player hears. An empty bag is reported even at full
    // health; full health then ends it in silence, even when poisoned; and poison is named as the
    // obstacle only to a player who is hurt and has a pill.
    if (BagCore::Ins().GetItemNum(kPillItem) <= 0) {
        UICore::Ins().FlyFontText(Lang::Get(kTextNoPills));
        player->PlayVocal(PlayerVocal::OutOfPills);
    } else if (core.PlayerAttr().IsFullHp()) {
        return;
    } else if (core.ContainsBuff(PlayerBuffType::Debuff_Poison)) {
        UICore::Ins().FlyFontText(Lang::Get(kTextPoisoned));
    } else {
        player->Player_TakePill();
    }
}

void GameUIControls::OnClickCrouch() {
    // Does not ask whether there is room to stand, as OnUpdate() hides the button while there is
    // none.
    if (PlayerCharacterCtrl* controller = Controller()) controller->Crouch(!controller->IsCrouching());
}

void GameUICtrlBtns::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("CtrlBtnDict", CtrlBtnDict);
}

void GameUICtrlBtns::RefreshBtns() {
    constexpr float kPercent = 100;
    const Layout layout = SaveCore::LoadIfExist<Layout>(CtrlBtnsSettingKey);
    for (const Handle<SceneObject>& control : CtrlBtnDict) {
        // Controls are matched by the name of their scene object, so renaming one in the scene
        // cuts it off from the place that was saved for it.
        const auto saved = layout.find(control->Name());
        if (saved == layout.end()) continue;
        // Scale, opacity and place are set outright, not added to the present ones, so laying out
        // again each time the controls are enabled does not build up. Opacity is saved in percent:
        // 80 becomes 0.8.
        control->GetTransform().SetLocalScale(Vector3(saved->second.Scale));
        if (CanvasGroup* group = control->GetComponent<CanvasGroup>().Get())
            group->SetAlpha(saved->second.Alpha / kPercent);
        UiRect::Of(*control).SetAnchoredPosition(saved->second.Pos);
    }
}

}  // namespace nf
