/*
 * Shows the current objective and, on request, a marker on its target. GameUIObjective reads the
 * running challenge or the story's tip from LevelCore; a click on the help button leads through a
 * popup and an advertisement, or straight past them, to MarkCurrentTip(), which hands the point to
 * GameUITargetTip. The marker follows the point each frame. Once the point may no longer be
 * tipped, it hides and asks for the next, in a challenge through ChallengeNextTip(), otherwise by
 * an event. The help button depends on whether the marker is shown, so the marker is changed
 * before RefreshHelpBtn() is called.
 */
#include "ingame_ui/GameUIObjective.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/Clog.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/IndicatorCore.h"
#include "level/LevelCore.h"
#include "level/LevelTip.h"
#include "level/TheLevel.h"
#include "level/points/LevelPoint.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "services/IAPCore.h"
#include "services/MallCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr int kHintText = 101017;
constexpr int kHintConfirmFree = 116001, kHintConfirmAd = 104030;
constexpr int kLeaveUnmet = 110028, kLeaveMet = 110029;
constexpr int kHintTracking = 74;
constexpr int kBeginnerGift = 406010161, kBeginnerGiftFollowUp = 406010171;
constexpr const char* kAdPopup = "CommonADPopup";
/// Of the screen's half extents, within which an off-screen marker is kept.
constexpr float kBoundsX = 0.9f, kBoundsY = 0.8f;
/// Screen pixels between a use button and the marker lifted above it.
constexpr float kClearance = 6;

// Also false when no challenge is running, so callers that must tell "unmet" from "none" check the
// handler as well.
bool ChallengeMet() {
    const ChallengeHandlerBase* challenge = LevelCore::Ins().ChallengeHandler().Get();
    return challenge && challenge->IsTargetFinish();
}

constexpr int kFirstFloorText = 101046, kSecondFloorText = 101047;

/// Says which floor the target is on, if it lies in another area than the player, and whether it does.
bool TellOtherArea(const LevelPoint& target) {
    const LevelArea* here = LevelArea::CurArea().Get();
    const int there = target.AreaId();
    // With no current area known the target counts as being in the player's own, and the caller
    // goes on to mark it.
    if (!here || here->AreaId() == there) return false;
    if (there == 1) UICore::Ins().FlyFontText(Lang::Get(kFirstFloorText));
    if (there == 2) UICore::Ins().FlyFontText(Lang::Get(kSecondFloorText));
    return true;
}

// Goods that the mall has no data for count as not bought.
bool HasBought(int goodsId) {
    const auto goods = MallCore::Ins().GetMallData(goodsId);
    return goods && goods->curBuyCnt > 0;
}

void SetShown(const Handle<UIBtnBase>& button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

}  // namespace

// The marker.

void GameUITargetTip::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("distanceText", distanceText);
}

// Worked out once per activation, for Place() to use. On a screen of 1920 by 1080 the centre is
// (960, 540) and the bounds are 864 and 432 to either side of it.
void GameUITargetTip::OnEnabled() {
    const Vector2 half = Screen::Size() / 2.0f;
    screenCentre = {half, 0};
    screenBounds = {half.x * kBoundsX, half.y * kBoundsY, 0};
}

void GameUITargetTip::SetTarget(const LevelPoint& point, Vector3 newOffset, int floorLangId) {
    offset = newOffset;
    // Activated before Place() runs, because that reads the centre and the bounds that OnEnabled()
    // sets.
    GetObject().SetActive(true);
    hinted = Handle<LevelPoint>(const_cast<LevelPoint*>(&point));
    target = point.Instance();
    // Kept beside the handle so that OnUpdate() can tell when the owner it finds is no longer the
    // point that was asked for.
    pointId = point.PointId();
    floorLang = floorLangId;
    Place();
}

void GameUITargetTip::Hide() {
    GetObject().SetActive(false);
    target = nullptr;
    hinted = nullptr;
}

// Screen edges count as inside. GameUIHurtFly uses this test too, to decide when a number has to
// go.
bool GameUITargetTip::CheckInScreen(Vector3 worldPos, Vector3& screenPos) const {
    const Camera* camera = Camera::Main().Get();
    if (!camera) return false;
    // Written before the range test, so that a caller told false can still use the projection:
    // Place() derives the position at the edge from it.
    screenPos = camera->WorldToScreenPoint(worldPos);
    const Vector2 size = Screen::Size();
    // A negative z lies behind the camera, where x and y alone could still fall within the screen.
    return screenPos.z >= 0 && screenPos.x >= 0 && screenPos.x <= size.x && screenPos.y >= 0 && screenPos.y <= size.y;
}

void GameUITargetTip::OnUpdate(float) {
    // The target's part of the level may be unloaded, and its behaviour with it, while the player is far off: the
    // marker then stands on the point itself, and goes on to the behaviour once it is spawned.
    const LevelPoint* owner = hinted.Get();
    target = owner ? owner->Instance() : nullptr;
    // A spawned behaviour has the last word on which point it belongs to; the identity check below
    // then compares that one.
    if (const PointBase* shown = target.Get()) owner = shown->Owner().Get();
    if (!owner || owner->PointId() != pointId || !owner->CanTip()) {
        if (LevelCore::Ins().IsInChallenge()) {
            // Hidden first: ChallengeNextTip() may show this same marker on a new target, and
            // hiding it afterwards would undo that.
            Hide();
            if (const Handle<GameUI> hud = GameUI::Get()) hud->objective->ChallengeNextTip();
        } else {
            Hide();
            EventTool::Send(EventKey::OnRefreshGameUITarget);
        }
        return;
    }
    Place();
}

// The order matters: the marker is positioned and its text set, then the label is slid into the
// screen, and only then are the buttons avoided, since that step measures the label where it
// finally sits.
void GameUITargetTip::Place() {
    const PointBase* shown = target.Get();
    const LevelPoint* owner = hinted.Get();
    if (!shown && !owner) return;
    // The behaviour's transform is preferred, as it may have moved away from the point that
    // spawned it.
    const Vector3 world = (shown ? shown->GetObject().GetTransform() : owner->GetTransform()).Position() + offset;
    Vector3 screen;
    if (!CheckInScreen(world, screen)) {
        const auto edge =
            ScreenDirectionIndicatorTools::GetArrowIndicatorPositionAndAngle(screen, screenCentre, screenBounds);
        screen = {edge.position, 0};
    }
    UiRect::Of(*this).SetPosition({screen.x, screen.y, 0});
    // The offset only lifts the marker, so it is taken off again to measure to the target itself.
    // The cast below drops the fraction: 12.9 shows as 12M.
    const float distance = glm::length(world - offset - PlayerCore::Ins().PlayerPosition());
    distanceText->SetText(fmt::format("{0}M {1}", static_cast<int>(distance), floorLang ? Lang::Get(floorLang) : ""));
    KeepLabelOnScreen();
    KeepClearOfButtons();
}

void GameUITargetTip::KeepClearOfButtons() {
    const Handle<GameUI> hud = GameUI::Get();
    if (!hud || !hud->prompts) return;
    // The marker and its label as one rectangle. It is measured again for each button, because an
    // earlier lift may have moved both.
    const auto covered = [this] {
        const Rect mark = UiRect::Of(*this).ScreenRect(), label = UiRect::Of(*distanceText).ScreenRect();
        return Rect{glm::min(mark.min, label.min), glm::max(mark.max, label.max)};
    };
    const auto lift = [&](const Component* button) {
        if (!button || !button->GetObject().IsActiveInHierarchy()) return;
        const Rect theirs = UiRect::Of(button->GetObject()).ScreenRect(), ours = covered();
        // Rectangles that merely touch do not overlap, so the marker stays put.
        if (ours.max.x <= theirs.min.x || theirs.max.x <= ours.min.x || ours.max.y <= theirs.min.y ||
            theirs.max.y <= ours.min.y) {
            return;
        }
        // Screen pixels, y up: the marker's label goes just above the button.
        UiRect& placed = UiRect::Of(*this);
        // With the button's top at 300 and the lower edge of marker and label at 280, the marker
        // rises by 300 + 6 - 280 = 26.
        placed.SetPosition(placed.Position() + Vector3(0, theirs.max.y + kClearance - ours.min.y, 0));
    };
    for (const Handle<GameUIInteractBtn>& prompt : hud->prompts->InteractBtnsCache()) {
        if (prompt) lift(prompt->selfBtn.Get());
    }
    for (const Handle<GameUIAssBtn>& strike : hud->prompts->AssBtnsCache()) {
        if (strike) lift(strike->assBtn.Get());
    }
}

void GameUITargetTip::KeepLabelOnScreen() {
    // At a side of the screen, where the marker points the way to a target out of view, the label under it slides
    // inwards: centred on the marker, half of it (and the floor's name) would lie beyond the edge.
    UiRect& label = UiRect::Of(*distanceText);
    // Back to the centre before measuring, or the shift of the last frame would be counted in and
    // the label would drift.
    label.SetAnchoredPosition({0, label.AnchoredPosition().y});
    const Rect shown = label.ScreenRect();
    // Positive moves right, negative left. A left edge at -40 gives 40; a right edge at 1950 on a
    // screen 1920 wide gives -30. If both sides stick out, the left one decides.
    const float shift = shown.min.x < 0 ? -shown.min.x : std::min(0.0f, Screen::Size().x - shown.max.x);
    // The width is a divisor below, so a label without any is left alone. For a label 100 units
    // wide that covers 200 pixels, a shift of 40 pixels becomes 20 units.
    if (shift == 0 || shown.Size().x <= 0) return;
    // The label's own units may be scaled from screen pixels.
    label.SetAnchoredPosition({shift * label.Size().x / shown.Size().x, label.AnchoredPosition().y});
}

// The objective.

void GameUIObjective::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("helpBtn", helpBtn);
    fields.Required("targetTip", targetTip);
    fields.Required("targetArea", targetArea);
    fields.Required("targetTextEft", targetTextEft);
    fields.Required("targetText", targetText);
    fields.Required("exitChallengeBtn", exitChallengeBtn);
    fields.Required("challengeRewardBtn", challengeRewardBtn);
}

void GameUIObjective::Init() {
    helpBtn->AddListener({this, &GameUIObjective::OnClickHelpBtn});
    exitChallengeBtn->AddListener({this, &GameUIObjective::OnClickExitChallengeBtn});
    challengeRewardBtn->AddListener({this, [] {
                                         if (LevelCore::Ins().IsInChallenge())
                                             LevelCore::Ins().ChallengeFinishBackroom();
                                     }});
    targetTip->Hide();
}

// A running challenge takes precedence over the story's tip, and a tip whose text id is 0 hides
// the area. The challenge's two buttons are set only in the first branch; when a challenge ends,
// RefreshChallengeExitBtn() is what clears them.
void GameUIObjective::RefreshTarget() {
    LevelCore& level = LevelCore::Ins();
    if (const ChallengeHandlerBase* challenge = level.ChallengeHandler().Get()) {
        targetArea->SetActive(true);
        targetText->SetText(challenge->GetTip());
        const bool met = challenge->IsTargetFinish();
        SetShown(challengeRewardBtn, met);
        targetTextEft->SetActive(met);
        SetShown(exitChallengeBtn, !met);
    } else if (const LevelTipUnit* tip = level.GetCurTip(); tip && tip->targetLangId != 0) {
        targetArea->SetActive(true);
        targetText->SetText(Lang::Get(tip->targetLangId));
        targetTextEft->SetActive(false);
    } else {
        targetArea->SetActive(false);
    }
    RefreshHelpBtn();
}

void GameUIObjective::RefreshHelpBtn() {
    // Needs the lesson complete and no marker in view: while a target is marked, there is nothing
    // to ask for.
    bool shown = TeachCore::Ins().IsTeachComplete(TeachName::TipTeach) && !targetTip->IsShown();
    if (shown && LevelCore::Ins().IsInChallenge()) {
        shown = !ChallengeMet();
    } else if (shown) {
        // Once the story's objectives are all met, there is nothing left to mark.
        shown = LevelCore::Ins().GetCurTip() != nullptr;
    }
    SetShown(helpBtn, shown);
}

void GameUIObjective::RefreshChallengeExitBtn() {
    // The running handler, not the level: the display opens as a challenge starts, before its level has loaded.
    const bool running = static_cast<bool>(LevelCore::Ins().ChallengeHandler());
    const bool met = ChallengeMet();
    SetShown(exitChallengeBtn, running && !met);
    SetShown(challengeRewardBtn, met);
}

void GameUIObjective::HideMarker() {
    targetTip->Hide();
}

// Looks among the level's points first, then among its enemies. On failure it has already logged,
// hidden the marker and brought the help button up to date, so callers just return on null.
Handle<LevelPoint> GameUIObjective::FindTarget(const LevelTipUnit& tip) {
    LevelCore& level = LevelCore::Ins();
    Handle<LevelPoint> point = level.GetPoint(tip.mainTarget);
    if (!point) point = level.GetEnemy(tip.mainTarget);
    if (!point) {
        Clog::LogEF("无法找到提示目标{0}", tip.mainTarget);
        targetTip->Hide();
        RefreshHelpBtn();
    }
    return point;
}

void GameUIObjective::OnClickHelpBtn() {
    const LevelTipUnit* tip = LevelCore::Ins().GetCurTip();
    if (!tip) return;
    const Handle<LevelPoint> target = FindTarget(*tip);
    if (!target) return;
    // Cleared as soon as there is a target, even if the player then declines the popup or is only
    // told the floor.
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::MainPrompt);
    // The way to another area is told, not marked.
    if (TellOtherArea(*target.Get())) return;
    // Either pack makes hints free, so the popup is skipped.
    if (HasBought(kBeginnerGift) || HasBought(kBeginnerGiftFollowUp)) {
        MarkCurrentTip();
        return;
    }
    if (!Assets::Exists<Template>(std::string("UI/Popup/") + kAdPopup)) {
        // Without the popup that offers it, the offer is the advertisement itself.
        OnHintConfirmed();
        return;
    }
    // The second argument offers the gift packs, which make hints free, in place of the advertisement.
    UIArgs args(Lang::Get(kHintText), true);
    // The popup's button reads differently during the lesson, matching OnHintConfirmed(), which
    // then asks for no advertisement.
    UICore::Ins().PopupOnlyDetail(
        kAdPopup, {this, &GameUIObjective::OnHintConfirmed}, [] {},
        Lang::Get(isHelpTeaching ? kHintConfirmFree : kHintConfirmAd), {}, args);
}

void GameUIObjective::OnHintConfirmed() {
    // Reads and clears the flag in one step, so the lesson pays for a single hint; the next one
    // goes through the advertisement.
    if (std::exchange(isHelpTeaching, false)) {
        MarkCurrentTip();
        return;
    }
    IAPCore::Ins().ShowAD(AdId::Hint, {this, [this](AdResultMessage result) { OnHintAd(static_cast<int>(result)); }});
}

void GameUIObjective::OnHintAd(int adResult) {
    // Any other result leaves the marker and the help button as they were.
    if (static_cast<AdResultMessage>(adResult) != AdResultMessage::Success) return;
    TrackCore::Ins().Tracking(kHintTracking);
    MarkCurrentTip();
}

// Fetches the tip again instead of taking it from the click: the popup and the advertisement
// answer later, and the objective may have changed or run out by then.
void GameUIObjective::MarkCurrentTip() {
    const LevelTipUnit* tip = LevelCore::Ins().GetCurTip();
    if (!tip) return;
    const Handle<LevelPoint> point = FindTarget(*tip);
    if (!point) return;
    targetTip->SetTarget(*point.Get(), tip->mainOffset, tip->floorLangId);
    RefreshHelpBtn();
}

void GameUIObjective::ChallengeNextTip() {
    const LevelTipUnit* tip = LevelCore::Ins().GetCurTip();
    if (!tip) return;
    const Handle<LevelPoint> target = FindTarget(*tip);
    if (!target) return;
    // Unlike a click on the help button, this goes on to mark the target even when it lies on
    // another floor.
    TellOtherArea(*target.Get());
    targetTip->SetTarget(*target.Get(), tip->mainOffset, tip->floorLangId);
    RefreshHelpBtn();
}

void GameUIObjective::OnClickExitChallengeBtn() {
    if (!LevelCore::Ins().IsInChallenge()) return;
    // Taken once, when the popup opens, so that the question the player reads and what confirming
    // it does agree.
    const bool met = ChallengeMet();
    UICore::Ins().PopupOnlyDetail(
        "CommonTextPopup",
        {this,
         [this, met] {
             // Giving up: the failure is noted and the challenge cleared before the two refreshes,
             // as both read the running handler. A met challenge skips this and just leaves.
             if (!met) {
                 LevelCore::Ins().ShowChallengeFailed = true;
                 LevelCore::Ins().ClearChallenge();
                 RefreshTarget();
                 RefreshChallengeExitBtn();
             }
             LeaveChallenge();
         }},
        [] {}, {}, {}, UIArgs(Lang::Get(met ? kLeaveMet : kLeaveUnmet)));
}

// Ends in the same call as the reward button, so both ways out of a challenge go through
// LevelCore.
void GameUIObjective::LeaveChallenge() {
    LevelCore::Ins().ChallengeFinishBackroom();
}

}  // namespace nf
