/*
 * Leads the player from the choice of mode to a running story. The mode window opens either the
 * challenge window or the difficulty window. There the cards take their lock and pass marks from
 * LevelCore, and the window selects the highest open one. The cards themselves hold the selection,
 * which is read once for the confirming question and again when the run starts. The server must
 * accept the new game before Core starts it at the difficulty's revive point.
 */
#include "screens/rewards/SelectModeUI.h"

#include <proto/Login.pb.h>

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/ExtendUtil.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "services/TrackCore.h"

namespace nf {
namespace {

constexpr const char* kChallengeWindow = "ChallengeEnterUI";
constexpr int kLockedText = 110036;
constexpr int kConfirmText = 110018;
/// The names of difficulties 1 to 3 follow it.
constexpr int kFirstDifficultyName = 110003;
/// Its three values are the first revive points of difficulties 1 to 3.
constexpr int kStartPointsRow = 2;
constexpr int kStartTimeout = 20;
constexpr float kChosenScale = 1.1f, kOtherScale = 0.95f;

/// Tracking points of new runs by difficulty; none for the first.
int NewRunTrackingPoint(int difficulty) {
    // 0 stands for no point, and StartNewGame tests for it before tracking.
    return difficulty == 3 ? 67 : difficulty == 2 ? 65 : 0;
}

std::string DifficultyName(int difficulty) {
    // Difficulty 2 gives text 110003 + 2 - 1 = 110004. Outside 1 to 3 the name is empty, so no
    // unrelated text is fetched.
    return difficulty >= 1 && difficulty <= 3 ? Lang::Get(kFirstDifficultyName + difficulty - 1) : std::string();
}

}  // namespace

// The choice of mode.

void SelectModeUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("normalMode", normalMode);
    fields.Required("challengeMode", challengeMode);
}

void SelectModeUI::OnInit() {
    UIWindowView::OnInit();
    normalMode->AddListener({this, &SelectModeUI::OnClickNormalMode});
    challengeMode->AddListener({this, &SelectModeUI::OnClickChallengeMode});
}

void SelectModeUI::OnClickNormalMode() {
    UICore::Ins().Open(SelectDifficultUI::kName);
}

void SelectModeUI::OnClickChallengeMode() {
    UICore::Ins().Open(kChallengeWindow);
}

// A difficulty card.

void DifficultItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("difficult", difficult);
    fields.Required("lockObj", lockObj);
    fields.Required("passObj", passObj);
}

void DifficultItem::Init(Handle<SelectDifficultUI> window) {
    SetOwner(window.Get());
}

void DifficultItem::Refresh() {
    // The first difficulty is always open, also to one who has never finished a run.
    const int unlocked = std::max(LevelCore::Ins().CurUnlockedDifficult, 1);
    // With 2 unlocked, card 1 is marked as passed, card 2 has no mark and card 3 is locked. Both
    // comparisons are strict, so a card never carries both marks.
    lockObj->SetActive(unlocked < difficult);
    passObj->SetActive(difficult < unlocked);
}

void DifficultItem::OnClickSelfBtn() {
    // The lock is read back from the mark that Refresh sets, so the answer is only as fresh as the
    // last Refresh.
    if (IsLocked()) {
        UICore::Ins().FlyFontText(Lang::Get(kLockedText));
        return;
    }
    SelectableUIItem::OnClickSelfBtn();
}

void DifficultItem::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable);
    GetTransform().SetLocalScale(Vector3(enable ? kChosenScale : kOtherScale));
}

// The choice of difficulty.

int SelectDifficultUI::StartPoint(int difficulty) {
    const ConstantConfig& row = CfgCore::Configs().TbConstantConfig.Get(kStartPointsRow);
    switch (difficulty) {
        case 1: return ExtendUtil::ToInt(row.Value1);
        case 2: return ExtendUtil::ToInt(row.Value2);
        case 3: return ExtendUtil::ToInt(row.Value3);
        default: return -1;
    }
}

void SelectDifficultUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("items", items);
    fields.Required("enterBtn", enterBtn);
}

void SelectDifficultUI::OnInit() {
    UIWindowView::OnInit();
    for (const Handle<DifficultItem>& item : items) item->Init(this);
    enterBtn->AddListener({this, &SelectDifficultUI::OnClickEnter});
}

void SelectDifficultUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    // The marks must be up to date before a card is chosen below, because OnClickItem turns away a
    // card whose lock mark is still on.
    for (const Handle<DifficultItem>& item : items) item->Refresh();
    const int unlocked = LevelCore::Ins().CurUnlockedDifficult;
    // 0 or 1 gives index 0, 2 gives 1, and 3 or more gives 2. This relies on the template listing
    // the cards in order of difficulty.
    const size_t chosen = unlocked <= 1 ? 0 : unlocked == 2 ? 1 : 2;
    if (chosen < items.size()) OnClickItem(*items[chosen]);
}

void SelectDifficultUI::OnClickItem(SelectableUIItem& item) {
    const auto* card = dynamic_cast<DifficultItem*>(&item);
    if (!card || card->IsLocked()) return;
    // Clearing the whole list first keeps the selection to a single card, which is what
    // GetSelectOne is asked for later.
    UITools::UnSelectAll(items);
    item.OnSelect(true);
}

void SelectDifficultUI::OnClickEnter() {
    const Handle<DifficultItem> chosen = UITools::GetSelectOne(items);
    if (!chosen) return;
    // Confirming runs StartNewGame; the empty second callback leaves the window and its selection
    // as they were.
    UICore::Ins().PopupMulti(UIPopup::CommonText, {this, &SelectDifficultUI::StartNewGame}, [] {},
                             {Lang::Get(kConfirmText, DifficultyName(chosen->Difficult()))});
}

void SelectDifficultUI::StartNewGame() {
    // The question was open in between, so the selection is read afresh and not carried over from
    // OnClickEnter.
    const Handle<DifficultItem> chosen = UITools::GetSelectOne(items);
    if (!chosen) return;
    const int difficulty = chosen->Difficult();
    const int revivePoint = StartPoint(difficulty);
    Lock();
    // Sent before the server answers, so a start that is then refused has been tracked as well.
    if (const int point = NewRunTrackingPoint(difficulty)) TrackCore::Ins().Tracking(point);
    protos::StartNewGameReq request;
    request.set_difficulty(difficulty);
    // The reply captures the revive point and difficulty by value, so the run starts with what was
    // requested. It unlocks before it looks at the result, which leaves the window usable after a
    // refusal.
    HttpMgr::Post(Cmd::StartNewGame, request,
                  {this,
                   [this, revivePoint, difficulty](const protos::StartNewGameResp& reply) {
                       Unlock();
                       if (Succeeded(reply)) Core::Ins().StartNewGameInGame(revivePoint, difficulty);
                   }},
                  kStartTimeout);
}

// The notice of a challenge given up.

void ChallengeFailedPopup::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("confirmBtn", confirmBtn);
}

void ChallengeFailedPopup::OnInit() {
    UIPopupView::OnInit();
    confirmBtn->AddListener({this, &ChallengeFailedPopup::Back});
}

}  // namespace nf
