#include "ingame_ui/GameUI.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"
#include "framework/Clog.h"
#include "framework/EventTool.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUIBoat.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIHpBar.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIStatus.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/UISwipeArea.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/Transport.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/points/LevelPoint.h"
#include "level/points/LevelPointArg.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/MailCore.h"
#include "services/VipCardCore.h"

namespace nf {
namespace {

constexpr float kShowSeconds = 0.3f;
constexpr const char* kCardRewardPopup = "VipCardRewardPopup";

bool IsWalkOnlyArea(int areaId) {
    return LevelArea::IsWalkOnly(areaId);
}

/// The ending's revive point, whose credits keep the player walking wherever they go.
bool AtEnding(const LevelPoint& point) {
    return point.TempArg() && point.TempArg()->Bool1Arg;
}

}  // namespace

Handle<GameUI> GameUI::Get() {
    return UICore::Ins().GetView<GameUI>(kName);
}

bool GameUI::IsInBedRoomArea(const LevelPoint& point) {
    return IsWalkOnlyArea(point.AreaId());
}

void GameUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("controls", controls);
    fields.Required("menu", menu);
    fields.Required("objective", objective);
    fields.Required("prompts", prompts);
    fields.Required("weaponWheel", weaponWheel);
    fields.Required("boatControl", boatControl);
    fields.Required("boatSliderControl", boatSliderControl);
    fields.Required("timelineJumpBtn", timelineJumpBtn);
    fields.Required("TopBtns", TopBtns);
    fields.Required("helpPanel", helpPanel);
    fields.Required("ammo", ammo);
    fields.Required("expBar", expBar);
    fields.Required("screenEffects", screenEffects);
    fields.Required("EmemyArea", EmemyArea);
    fields.Required("playerArea", playerArea);
    fields.Required("CtrlBtns", CtrlBtns);
    fields.Required("CtrlFuncBtns", CtrlFuncBtns);
    fields.Required("CenterArea", CenterArea);
    fields.Required("TopBtnOnlySetting", TopBtnOnlySetting);
    fields.Required("BoatArea", BoatArea);
    fields.Required("NormalCG", NormalCG);
    fields.Required("readouts", readouts);
}

void GameUI::OnInit() {
    UIWindowView::OnInit();
    controls->Init();
    menu->Init();
    objective->Init();
    prompts->Init();
    ammo->Init();
    screenEffects->Init();
    // Stopping the cutscene runs its completion, which brings the display back and hides the button again.
    timelineJumpBtn->AddListener(&TimelineBase::Skip);
    timelineJumpBtn->GetObject().SetActive(false);
    BoatArea->SetActive(false);
    TopBtnOnlySetting->SetActive(false);

    EventTool::Reg(EventKey::OnHideGameUI, {this, &GameUI::HideNormalArea});
    EventTool::Reg(EventKey::OnShowGameUI, {this, &GameUI::ShowNormalArea});
    EventTool::Reg(EventKey::OnRefreshBtn, {this, &GameUI::RefreshBtns});
    EventTool::Reg(EventKey::OnRefreshMailBtn, {this, [this] {
                                                    Clog::Log("进入大厅", MailCore::Ins().IsShowMailBtn());
                                                    menu->RefreshBtns();
                                                }});
    EventTool::Reg(EventKey::OnRefreshChallengeBtn, {objective, &GameUIObjective::RefreshChallengeExitBtn});
    EventTool::Reg(EventKey::OnRefreshGameUITarget, {objective, &GameUIObjective::RefreshTarget});
    EventTool::Reg(EventKey::OnPlayerChangeRoom, {this, &GameUI::FollowRoom});
    EventTool::Reg(EventKey::OnEnterBoat, {this, [this] { ShowBoatLayout(true); }});
    EventTool::Reg(EventKey::OnLeaveBoat, {this, [this] { ShowBoatLayout(false); }});
    EventTool::Reg(EventKey::OnPickUpProp, {this, [this](Handle<PropBase>) { controls->RefreshPillCount(); }});
    EventTool::Reg(EventKey::LoadingEnd, {this, &GameUI::OnLoadingEnd});
    EventTool::Reg(EventKey::OnShowTimelineBtn, {this, [this] { timelineJumpBtn->GetObject().SetActive(true); }});
    EventTool::Reg(EventKey::OnHideTimelineBtn, {this, [this] { timelineJumpBtn->GetObject().SetActive(false); }});
}

void GameUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    RefreshBtns();
    objective->RefreshTarget();
    objective->RefreshChallengeExitBtn();
    menu->TweenTopBtn(true, true);
    menu->CloseMorePanel();
    screenEffects->HideHurt();
    ChooseLayout();
    controls->UpdateReload();
    // Back from a window that the menu opened over the wheel.
    weaponWheel->ComeBack();
    // A lesson that waited for the display to come back may start now.
    TeachCore::Ins().TryTeach();
}

SceneObject& GameUI::NormalArea() const {
    return NormalCG->GetObject();
}

namespace {

/// Whether a player sees it: shown, and not faded out by a group above it, as the more panel is while it is shut.
bool IsSeen(const SceneObject& part) {
    if (!part.IsActiveInHierarchy()) return false;
    float alpha = 1;
    for (const SceneObject* at = &part; at; at = at->Parent().Get()) {
        if (const Handle<CanvasGroup> group = at->GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            alpha *= group->Alpha();
        }
    }
    return alpha > 0.05f;
}

}  // namespace

std::vector<Rect> GameUI::FixedRects() const {
    std::vector<Rect> rects;
    const auto add = [&](const SceneObject* part) {
        if (part && IsSeen(*part)) rects.push_back(UiRect::Of(*part).ScreenRect());
    };
    const SceneObject* promptsHolder = prompts ? &prompts->GetObject() : nullptr;
    for (const Handle<Button>& button : NormalArea().GetComponentsInChildren<Button>()) {
        if (promptsHolder && button->GetObject().IsInside(*promptsHolder)) continue;
        add(&button->GetObject());
    }
    // The touch surfaces that are buttons to a thumb, but not the look area, which is most of the screen. The stick is
    // not one: its base goes wherever the thumb comes down.
    for (const Handle<UISwipeArea>& area : NormalArea().GetComponentsInChildren<UISwipeArea>()) {
        if (area != controls->rotateArea) add(&area->GetObject());
    }
    if (ammo) add(&ammo->GetObject());
    if (expBar) add(&expBar->GetObject());
    for (const Handle<SceneObject>& part : readouts) add(part.Get());
    for (const Handle<SceneObject>& part : keptClear) add(part.Get());
    return rects;
}

void GameUI::ChooseLayout() {
    LevelCore& level = LevelCore::Ins();
    const LevelPoint* point = level.GetPoint(level.CurRevivePointUnitId).Get();
    if (!point) {
        CancelOnlyWalk();
        // The bedroom between runs, whose run's last lantern lay in the story, as after the ending: its menu leads to
        // the shop, and the hands are empty, as the ending's way home left them.
        if (PlayerInstance* player = PlayerCore::Ins().Player().Get(); player && level.IsInBedroom()) {
            player->ForceUnloadWeapon();
            RefreshBtns();
        }
    } else if (!TeachCore::Ins().IsTeachComplete(TeachName::RuningTeach)) {
        OnlyWalk(false);
        // A player who has learnt to look and walk keeps the menu that the first lesson gave them, whenever the
        // display comes back from another window and after a new login: else the first visit to the settings would
        // take the menu away, and until the sprint lesson they could neither reach the settings again nor leave.
        TopBtns->SetActive(TeachCore::Ins().IsTeachComplete(TeachName::MoveRotateTeach));
    } else if (!LevelArea::PlayerWalksOnly().value_or(IsWalkOnlyArea(point->AreaId()))) {
        CancelOnlyWalk();
    } else {
        WalkOnlyHere();
    }
}

void GameUI::WalkOnlyHere() {
    OnlyWalk(true);
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) player->ForceUnloadWeapon();
    helpPanel->SetActive(false);
}

void GameUI::FollowRoom() {
    const std::optional<bool> walkOnly = LevelArea::PlayerWalksOnly();
    if (!walkOnly || *walkOnly == isOnlyWalk) return;
    // The first lessons keep the player walking until the sprint is learnt, and the credits to their end.
    if (!TeachCore::Ins().IsTeachComplete(TeachName::RuningTeach)) return;
    LevelCore& level = LevelCore::Ins();
    const LevelPoint* point = level.GetPoint(level.CurRevivePointUnitId).Get();
    if (point && AtEnding(*point)) return;
    // The bedroom between runs keeps the layout that it was entered with, whose menu leads to the shop.
    if (level.IsInBedroom()) return;
    if (*walkOnly) {
        WalkOnlyHere();
        return;
    }
    CancelOnlyWalk();
    if (isOnlyWalk) return;
    Transport::TakeOutWeapon();
    helpPanel->SetActive(true);
}

void GameUI::OnlyWalk(bool needSetting) {
    isOnlyWalk = true;
    ShowFullLayout(false);
    TopBtnOnlySetting->SetActive(needSetting);
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        if (PlayerCharacterCtrl* controller = player->CharacterCtrl().Get()) {
            controller->StopSprinting();
            // Up too, where there is room: walking only, the player has no button to stand up with.
            controller->Crouch(false);
        }
    }
    CameraCore::Ins().HidePlayerCamera(true);
}

void GameUI::CancelOnlyWalk() {
    PlayerCore& core = PlayerCore::Ins();
    if (core.IsInBoat()) return;
    if (PlayerInstance* player = core.Player().Get()) {
        if (const PlayerCharacterCtrl* controller = player->CharacterCtrl().Get();
            controller && controller->IsInTimeline()) {
            return;
        }
    }
    isOnlyWalk = false;
    ShowFullLayout(true);
    TopBtnOnlySetting->SetActive(false);
    CameraCore::Ins().HidePlayerCamera(false);
}

void GameUI::ShowFullLayout(bool shown) {
    CtrlFuncBtns->SetActive(shown);
    playerArea->SetActive(shown);
    CenterArea->SetActive(shown);
    TopBtns->SetActive(shown);
    controls->runAreaBan->SetActive(shown);
    screenEffects->GetObject().SetActive(shown);
}

void GameUI::ShowBoatLayout(bool inBoat) {
    CameraCore::Ins().HidePlayerCamera(inBoat);
    CtrlBtns->SetActive(!inBoat);
    EmemyArea->GetObject().SetActive(!inBoat);
    CenterArea->SetActive(!inBoat);
    BoatArea->SetActive(inBoat);
    if (inBoat) {
        boatControl->Init();
        boatSliderControl->Init();
    }
    RefreshBtns();
    if (!inBoat) controls->UpdateReload();
}

void GameUI::RefreshBtns() {
    controls->RefreshBtns();
    menu->RefreshBtns();
    ammo->OnChangedMagazine();
    objective->RefreshHelpBtn();
}

void GameUI::GetExp(int curLevel, int gainExp, int curExp) {
    expBar->GetExp(curLevel, gainExp, curExp);
}

void GameUI::DOCrouch() {
    controls->DOCrouch();
}

void GameUI::HideInteractTips() {
    for (const Handle<GameUIInteractBtn>& button : prompts->InteractBtnsCache()) {
        if (button) button->HideInteractTips();
    }
}

void GameUI::DebuffFire(bool on) {
    screenEffects->ShowOverlay(GameUIScreenEffects::Overlay::Fire, on);
}

void GameUI::DebuffPoison(bool on) {
    screenEffects->ShowOverlay(GameUIScreenEffects::Overlay::Poison, on);
}

void GameUI::DebuffParalysis(bool on) {
    screenEffects->ShowOverlay(GameUIScreenEffects::Overlay::Paralysis, on);
}

void GameUI::HideNormalArea() {
    // The wheel lies in the normal area: faded with it, it would hold the game with nothing to tap.
    weaponWheel->Hide();
    Tween::KillTarget(NormalCG);
    NormalCG->SetAlpha(0);
    NormalCG->SetInteractable(false);
}

void GameUI::ShowNormalArea() {
    Tween::KillTarget(NormalCG);
    NormalCG->SetInteractable(true);
    UiTween::Fade(NormalCG, 1, kShowSeconds).Unscaled();
}

void GameUI::OnLoadingEnd() {
    const VipCardCore& cards = VipCardCore::Ins();
    if ((!cards.MonthCardAward.empty() || !cards.FinalCardAward.empty()) &&
        Assets::Exists<Template>(std::string("UI/Popup/") + kCardRewardPopup)) {
        UICore::Ins().PopupOnly(kCardRewardPopup);
    }
    LevelCore& level = LevelCore::Ins();
    const LevelPoint* point = level.GetPoint(level.CurRevivePointUnitId).Get();
    // The ending's revive point has nothing left to hint at.
    if (point && (LevelArea::PlayerWalksOnly().value_or(IsWalkOnlyArea(point->AreaId())) || AtEnding(*point))) {
        helpPanel->SetActive(false);
    } else if (level.IsInBedroom()) {
        RestInBedroom();
    } else {
        helpPanel->SetActive(true);
    }
    screenEffects->ResetHurtIndex();
    menu->RefreshBtns();
    objective->HideMarker();
    objective->RefreshHelpBtn();
}

void GameUI::RestInBedroom() {
    helpPanel->SetActive(false);
    LevelCore& level = LevelCore::Ins();
    level.ClearEnemyFight();
    EmemyArea->OnHideEnemyBar();
    if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
        PlayerCore::Ins().PlayerAttr().Revive();
        player->Player_None();
    }
    if (level.ShowChallengeFailed) {
        level.ChallengeTaskStatus(2);
        UICore::Ins().PopupOnly("ChallengeFailedPopup");
    }
}

}  // namespace nf
