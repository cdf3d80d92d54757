/*
 * Runs the two windows that close a stretch of play. The death window either resets the enemies
 * and revives the player, or has LevelCore take them to the bedroom, a trip that both of its
 * buttons can reach through ReturnToBedroom(). The record window copies LevelCore's gameRecord
 * into its labels each time it is shown, and marks the record seen when its button closes it.
 * Listeners are added in OnInit, which runs once per instance, so showing a window again doesn't
 * add them twice.
 */
#include "ingame_ui/DeadUI.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "level/LevelCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

constexpr int kBackHomeQuestion = 101072;
constexpr int kFirstDifficultyName = 110002;
/// Owned once the story has been finished on the first difficulty.
constexpr int kRunRewardWeapon = 1050502;

}  // namespace

// Death.

void DeadUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("ContinueBtn", ContinueBtn);
    fields.Required("backHomeBtn", backHomeBtn);
    fields.Method("UnLockAll", this, &DeadUI::UnLockAll);
}

void DeadUI::OnInit() {
    UIWindowView::OnInit();
    ContinueBtn->AddListener({this, &DeadUI::OnClickContinueBtn});
    backHomeBtn->AddListener({this, &DeadUI::OnClickBackHomeBtn});
}

void DeadUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    AudioCore::Ins().PlayUI(kShowSound);
    const LevelCore& level = LevelCore::Ins();
    // Hidden in a challenge, where Continue already leads to the bedroom, and until
    // CurUnlockedDifficult is above 0.
    backHomeBtn->GetObject().SetActive(level.CurUnlockedDifficult > 0 && !level.IsInChallenge());
}

void DeadUI::OnClickContinueBtn() {
    if (LevelCore::Ins().IsInChallenge()) {
        ReturnToBedroom();
        return;
    }
    LevelCore::Ins().ResetEnemy();
    PlayerCore::Ins().PlayerRevive();
    Back();
}

void DeadUI::OnClickBackHomeBtn() {
    // The trip is only a callback of the question, so the tap alone leaves the level as it is.
    UICore::Ins().PopupOnlyDetail(
        UIPopup::CommonText, {this, &DeadUI::ReturnToBedroom}, [] {}, {}, {}, UIArgs(Lang::Get(kBackHomeQuestion)));
}

void DeadUI::ReturnToBedroom() {
    LevelCore::Ins().BackToBedroom(BackMethod::Died,
                                   {this, [this] {
                                        if (PlayerInstance* player = PlayerCore::Ins().Player().Get()) {
                                            player->ResetHolyCount();
                                        }
                                        // Back() closes whichever window is shown, not this one in
                                        // particular. By the time this callback runs the view may
                                        // be gone or hidden, and the call could then close another
                                        // window.
                                        if (IsAlive() && GetObject().IsActiveInHierarchy()) Back();
                                    }});
}

void DeadUI::UnLockAll() {
    UILocker::UnlockUIAll();
}

// The record of a run.

void CompletedUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("btnClose", btnClose);
    fields.Required("txtTime", txtTime);
    fields.Required("txtDeadCnt", txtDeadCnt);
    fields.Required("txtKillCnt", txtKillCnt);
    fields.Required("txtConsume", txtConsume);
    fields.Required("txtDifficult", txtDifficult);
    fields.Required("imgDifficult", imgDifficult);
    fields.Required("sprites", sprites);
    fields.Required("ownNode", ownNode);
    fields.Required("notOwnNode", notOwnNode);
}

void CompletedUI::OnInit() {
    UIWindowView::OnInit();
    btnClose->AddListener({this, &CompletedUI::OnClickBtnClose});
}

void CompletedUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    const GameRecord& record = LevelCore::Ins().gameRecord;
    constexpr int kSecondsPerHour = 3600, kSecondsPerMinute = 60;
    // 3725 seconds read 01:02:05. Hours don't roll over into days: 360000 seconds read 100:00:00.
    txtTime->SetPlainText(fmt::format("{0:02}:{1:02}:{2:02}", record.PassTime / kSecondsPerHour,
                                      record.PassTime % kSecondsPerHour / kSecondsPerMinute,
                                      record.PassTime % kSecondsPerMinute));
    txtDeadCnt->SetPlainText(std::to_string(record.DeadCount));
    txtKillCnt->SetPlainText(std::to_string(record.KillCount));
    txtConsume->SetPlainText(std::to_string(record.ConsumeAmmo));
    // Clamped before the cast, since a negative would wrap to a huge index. Difficulties 0 and 1
    // both give picture 0, and 3 gives picture 2; past the end of the list the image keeps what it
    // has.
    const size_t picture = static_cast<size_t>(std::max(record.Difficult, 1) - 1);
    if (picture < sprites.size()) imgDifficult->SetSprite(sprites[picture]);
    txtDifficult->SetText(Lang::Get(kFirstDifficultyName + record.Difficult));
    const WeaponCore::Weapon reward = WeaponCore::Ins().GetWeaponData(kRunRewardWeapon);
    // A weapon without data counts as not owned, like one at level 0.
    const bool owned = reward && reward->Level() > 0;
    ownNode->SetActive(owned);
    notOwnNode->SetActive(!owned);
}

void CompletedUI::OnClickBtnClose() {
    // Read before MarkRecordSeen(), so that the choice below rests on the difficulty just shown,
    // whatever marking does to the record.
    const int difficulty = LevelCore::Ins().gameRecord.Difficult;
    LevelCore::Ins().MarkRecordSeen();
    Back();
    if (difficulty <= 1) EventTool::Send(EventKey::PopupTeachEvent, "SelectDifficultTeach");
}

}  // namespace nf
