/*
 * Fills the profile popup from one server reply. OnRefresh passes the reply and the user id to
 * Show, which writes the single values and then lets ShowRecords fill the labels that are looked
 * up by difficulty, quality or rank. The keys of those maps, bound in Describe, decide which
 * server entries are displayed. Rename hands over to the nickname popup.
 */
#include "services/screens/PlayerInfoPopUp.h"

#include "engine/core/Fields.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UICore.h"
#include "protocol/Messages.h"

namespace nf {
namespace {

constexpr int kIdText = 121028;

void ShowCount(const Handle<Text>& label, int64_t count) {
    label->SetText(std::to_string(count));
}

// The narrowing to int holds for times up to 2147483647 seconds, about 68 years.
void ShowTime(const Handle<Text>& label, int64_t seconds) {
    label->SetText(TimeUtil::SecondToTimeString(static_cast<int>(seconds)));
}

}  // namespace

void PlayerInfoPopUp::StoryRecord::Describe(Fields& fields) {
    fields.Required("timeTxt", timeTxt);
    fields.Required("lastTimeTxt", lastTimeTxt);
    fields.Required("passCountTxt", passCountTxt);
}

void PlayerInfoPopUp::Describe(Fields& fields) {
    UIPopupView::Describe(fields);
    fields.Required("nickTxt", nickTxt);
    fields.Required("idTxt", idTxt);
    fields.Required("levelTxt", levelTxt);
    fields.Required("storyByDifficulty", storyByDifficulty);
    fields.Required("weaponCountByQuality", weaponCountByQuality);
    fields.Required("CompletedStar", CompletedStar);
    fields.Required("challengePassCountTxt", challengePassCountTxt);
    fields.Required("totalKillCountTxt", totalKillCountTxt);
    fields.Required("shotKillCountTxt", shotKillCountTxt);
    fields.Required("meleeKillCountTxt", meleeKillCountTxt);
    fields.Required("weakClickKillCountTxt", weakClickKillCountTxt);
    fields.Required("assassinationKillCountTxt", assassinationKillCountTxt);
    fields.Required("bottleKillCountTxt", bottleKillCountTxt);
    fields.Required("killCountByRank", killCountByRank);
    fields.Required("bulletConsumptionTxt", bulletConsumptionTxt);
    fields.Required("deathCountTxt", deathCountTxt);
    fields.Required("scrollRect", scrollRect);
    fields.Method("Rename", this, &PlayerInfoPopUp::Rename);
}

void PlayerInfoPopUp::OnRefresh(const UIArgs& args) {
    UIPopupView::OnRefresh(args);
    // Without a reply among the arguments nothing is filled in and the id is not read; with one,
    // the argument at index 1 must be the id.
    if (const auto info = args.Find<protos::GetUserInfoResp>()) Show(*info, args.Get<int>(1));
    scrollRect->SetVerticalPosition(1);
}

void PlayerInfoPopUp::Show(const protos::GetUserInfoResp& info, int uid) {
    // The nickname goes in as plain text, unlike the id line below, which carries a colour tag.
    nickTxt->SetPlainText(info.nick());
    idTxt->SetText(fmt::format("{}:<color=#D9C574>{}</color>", Lang::Get(kIdText), uid));
    ShowCount(levelTxt, info.level());
    // With three stars and a best of 2, indices 0 and 1 are shown and 2 is hidden. A best of 0
    // shows none, and one above the number of stars shows them all.
    for (int i = 0; i < std::ssize(CompletedStar); ++i) CompletedStar[i]->SetActive(i < info.challengemaxstar());
    ShowCount(challengePassCountTxt, info.challengetimes());
    ShowCount(totalKillCountTxt, info.sumkill());
    ShowCount(shotKillCountTxt, info.weaponkill());
    ShowCount(meleeKillCountTxt, info.meleekill());
    ShowCount(weakClickKillCountTxt, info.weakkill());
    ShowCount(assassinationKillCountTxt, info.assassinated());
    ShowCount(bottleKillCountTxt, info.bottlekill());
    ShowCount(bulletConsumptionTxt, info.usebullets());
    ShowCount(deathCountTxt, info.deadtimes());
    ShowRecords(info);
}

// Entries whose key has no label here are skipped. The check has to come first because at() throws
// on a missing key.
void PlayerInfoPopUp::ShowRecords(const protos::GetUserInfoResp& info) {
    for (const protos::UserLevelInfo& story : info.levelinfo()) {
        if (!storyByDifficulty.contains(story.level())) continue;
        const StoryRecord& row = storyByDifficulty.at(story.level());
        ShowTime(row.timeTxt, story.mintime());
        ShowTime(row.lastTimeTxt, story.lasttime());
        ShowCount(row.passCountTxt, story.passtimes());
    }
    for (const protos::UserWeaponInfo& weapons : info.weaponinfo()) {
        if (weaponCountByQuality.contains(weapons.quality()))
            ShowCount(weaponCountByQuality.at(weapons.quality()), weapons.num());
    }
    for (const protos::UserKillInfo& kills : info.killinfo()) {
        if (killCountByRank.contains(kills.type())) ShowCount(killCountByRank.at(kills.type()), kills.num());
    }
}

void PlayerInfoPopUp::Rename() {
    // Closing first keeps the profile, which does not refresh itself after a rename, from staying
    // open with the old nickname.
    Back();
    UICore::Ins().PopupOnly("NickPopup");
}

}  // namespace nf
