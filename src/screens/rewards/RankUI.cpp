/*
 * Runs the leaderboard window from a click on a tab to the filled rows. A refresh chooses the
 * daily group; choosing a group shows its open boards and selects the first, whose id goes to the
 * panel. The panel clears the old rows, asks RankCore for the board and fills one row per record,
 * plus the player's own row, once the reply arrives. Rows keep a copy of their record, so a like
 * or a new nickname, which arrive as events while the panel is enabled, can be redrawn without
 * loading the rows again.
 */
#include "screens/rewards/RankUI.h"

#include "config/RewardRecords.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigCheck.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/Lang.h"
#include "framework/TimeUtil.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "screens/character/PlayerUIToggle.h"
#include "screens/rewards/RewardCells.h"
#include "services/RankCore.h"

namespace nf {
namespace {

constexpr const char* kRowPath = "UI/RankUI/RankItem";
constexpr const char* kHelpPopup = "RankHelpPopup";
constexpr const char* kNickPopup = "NickPopup";
constexpr int kPodium = 3;
// An index into the sprite lists, whereas kPodium is a count. Indices 0 to 2 belong to places 1 to
// 3, so the first one after them serves the other rows.
constexpr int kOtherRow = 3;
constexpr int kOwnRowUnplaced = 4;
constexpr int kRewardSlots = 2;
constexpr Color kPlainColor = Color::Hex(0xCACBCC);
constexpr Color kLikedColor = Color::Hex(0xF3DA64);

/// The story boards rank the time a run took.
bool RanksDurations(int rankId) {
    // True for the three ids right after kStoryBoards; kStoryBoards itself is excluded.
    return rankId > RankCore::kStoryBoards && rankId <= RankCore::kStoryBoards + 3;
}

// Accepts a handle to a scene object or to a component on one. Only the branch that fits the type
// is compiled, and a component is switched through the object it sits on.
template <class T>
void Show(const Handle<T>& target, bool shown) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        target->SetActive(shown);
    } else {
        target->GetObject().SetActive(shown);
    }
}

}  // namespace

// A board's tab.

void RankToogle::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("underNode", underNode);
    fields.Required("RankID", RankID);
}

// The index counts within the tab's own group, so a daily and a weekly tab can share one. RankID
// is what identifies the board.
void RankToogle::Init(int idx, Handle<IUIItemContainer> owner) {
    Index = idx;
    SetOwner(std::move(owner));
}

void RankToogle::OnSelect(bool enable) {
    SelectableUIItem::OnSelect(enable);
    underNode->SetActive(!enable);
}

// A row.

void RankItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("txtNickname", txtNickname);
    fields.Required("txtId", txtId);
    fields.Required("txtRank", txtRank);
    fields.Required("txtValue", txtValue);
    fields.Required("txtZan", txtZan);
    fields.Required("txtValueColorGradients", txtValueColorGradients);
    fields.Required("zanBtn", zanBtn);
    fields.Required("zanImg1", zanImg1);
    fields.Required("zanImg2", zanImg2);
    fields.Required("bg", bg);
    fields.Required("bgSprites", bgSprites);
    fields.Required("RankBg", RankBg);
    fields.Required("rankBgSprites", rankBgSprites);
    fields.Required("rewardPanel", rewardPanel);
    fields.Optional("isSelf", isSelf);
}

// Paired with OnDisabled, so that a row that is switched off and on again holds one listener and
// one click sends one like.
void RankItem::OnEnabled() {
    zanBtn->AddListener({this, &RankItem::OnClickZan});
}

void RankItem::OnDisabled() {
    zanBtn->RemoveListener({this, &RankItem::OnClickZan});
}

// Fills the row from a record. The record and board id are stored first because the refresh
// methods at the end read them from the fields. Since rows are reused, each branch sets everything
// that the other one may have changed, such as the visibility of the place number.
void RankItem::SetRankInfo(int id, const protos::RankInfo& record, int maxPeople) {
    rankInfo = record;
    rankId = id;
    const int place = record.sort();
    if (place >= 1 && place <= kPodium) {
        Show(txtRank, false);
        // Places count from 1 and sprites from 0: place 2 takes index 1. The sprite takes over
        // from the place number, which is hidden here.
        bg->SetSprite(bgSprites.at(static_cast<size_t>(place - 1)));
        RankBg->SetSprite(rankBgSprites.at(static_cast<size_t>(place - 1)));
    } else {
        Show(txtRank, true);
        if (place != 0) {
            txtRank->SetPlainText(Format("{0}", place));
        } else {
            // Place 0 means unranked. With a maxPeople of 100, a player who has a result reads
            // "100+", and one whose count is 0 reads "-".
            txtRank->SetPlainText(record.count() != 0 ? Format("{0}+", maxPeople) : "-");
        }
        // Only the player's own row has a separate background for being unplaced; an own row at
        // place 12 looks like any other row from place 4 on.
        bg->SetSprite(bgSprites.at(place == 0 && isSelf ? kOwnRowUnplaced : kOtherRow));
        RankBg->SetSprite(rankBgSprites.at(kOtherRow));
    }
    // The place sprites may differ in size, so the image is fitted again after each change.
    RankBg->SetNativeSize();

    // A null result means that this place earns nothing on this board, and the whole panel is
    // hidden.
    const std::vector<RewardObj>* rewards = RankCore::Ins().GetRankRewards(rankId, place);
    rewardPanel->SetActive(rewards != nullptr);
    if (rewards) {
        // Goes through every slot, not just the rewards, so that a reused row with one reward
        // hides the second slot left over from an earlier record. Rewards beyond kRewardSlots are
        // not drawn. The panel needs at least that many children.
        for (int slot = 0; slot < kRewardSlots; ++slot) {
            const bool filled = std::ssize(*rewards) > slot;
            rewardPanel->ChildAt(slot)->SetActive(filled);
            if (filled) RewardCells::FillRankSlot(*rewardPanel->ChildAt(slot), rewards->at(static_cast<size_t>(slot)));
        }
    }

    txtId->SetPlainText(record.uid());
    txtValue->SetPlainText(RanksDurations(rankId) ? TimeUtil::SecondToTimeString(record.count())
                                                  : Format("{0}", record.count()));
    RefreshNickname();
    RefreshZan();
    SetTextColor();
}

// The player's own name comes from Core and not from the record, so a rename shows at once
// although the stored record still has the old name.
void RankItem::RefreshNickname() {
    const bool own = rankInfo.uid() == std::to_string(Core::Ins().Uid());
    // Nicknames are the players' own words, not markup.
    txtNickname->SetPlainText(own ? Core::Ins().Nickname() : rankInfo.nick());
}

// Draws one of three states, depending on whom the player has liked on this board. With no one
// liked (-1), the button shows and both images are hidden. On the liked player's row, zanImg1 and
// the highlighted count show. On the other rows, zanImg2 shows. As the button is gone once a
// target is set, no second like can be sent from these rows.
void RankItem::RefreshZan() {
    txtZan->SetPlainText(Format("{0}", rankInfo.appreciation()));
    const int liked = RankCore::Ins().GetThumbUpTarget(rankId);
    const bool likedThis = liked != -1 && std::to_string(liked) == rankInfo.uid();
    txtZan->SetColor(likedThis ? kLikedColor : kPlainColor);
    Show(zanBtn, liked == -1);
    zanImg1->SetActive(likedThis);
    zanImg2->SetActive(liked != -1 && !likedThis);
}

void RankTextGradient::Describe(Fields& fields) {
    fields.Required("top", top);
    fields.Required("bottom", bottom);
}

// Gives places 1 to 3 their gradient over white text and all other rows the plain colour. It reads
// the stored record, so that must be set first.
void RankItem::SetTextColor() {
    const int place = rankInfo.sort();
    const bool podium = place >= 1 && place <= kPodium;
    for (const Handle<Text>& text : {txtValue, txtId, txtNickname}) {
        Handle<ColorGradient> gradient = text->GetComponent<ColorGradient>();
        // Added when first needed and found again on later calls, so a reused row does not gather
        // several gradients.
        if (!gradient) gradient = text->GetObject().AddComponent<ColorGradient>();
        // Also has to switch the gradient off: a row that last showed place 1 may now show place
        // 20.
        gradient->SetEnabled(podium);
        if (podium) {
            const RankTextGradient& colors = txtValueColorGradients.at(static_cast<size_t>(place - 1));
            gradient->SetColors(colors.top, colors.bottom);
        }
        text->SetColor(podium ? Color::Hex(0xFFFFFF) : kPlainColor);
    }
}

void RankItem::OnClickZan() {
    RankCore::Ins().OnClickThumbUp(rankId, ExtendUtil::ToInt(rankInfo.uid()));
}

// Drops the record and board id before the base class takes the row back, so nothing of the old
// player stays with it.
void RankItem::Recycle() {
    rankInfo.Clear();
    rankId = 0;
    IRecyclableUIItem::Recycle();
}

// The board panel.

void RankDesc::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("desId", desId);
    fields.Required("valueId", valueId);
}

void RankInfoPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("rankTitleText", rankTitleText);
    fields.Required("cutdownText", cutdownText);
    fields.Required("rankValue", rankValue);
    fields.Required("selfRankItem", selfRankItem);
    fields.Required("itemContent", itemContent);
    fields.Required("changeNameBtn", changeNameBtn);
    fields.Required("rankDescList", rankDescList);
}

// Checks the text ids used by this panel, both the fixed ones and those set per board in
// rankDescList.
void RankInfoPanel::Validate() {
    Component::Validate();
    ConfigCheck::Text(kEndsText);
    ConfigCheck::Text(kEndsWhileOnTopText);
    for (const RankDesc& desc : rankDescList) {
        ConfigCheck::Text(desc.desId);
        ConfigCheck::Text(desc.valueId);
    }
}

void RankInfoPanel::OnCreated() {
    changeNameBtn->AddListener({this, &RankInfoPanel::OnChangeNameClick});
}

// Starts listening and counting. OnDisabled undoes all of it, so a hidden panel neither reacts to
// events nor ticks.
void RankInfoPanel::OnEnabled() {
    EventTool::Reg(EventKey::OnNicknameChange, {this, &RankInfoPanel::OnNicknameChange});
    EventTool::Reg(EventKey::OnClickZan, {this, &RankInfoPanel::OnClickZan});
    countdownTask = Scheduler::Start(Countdown(), TaskStage::RealTime);
}

void RankInfoPanel::OnDisabled() {
    EventTool::UnReg(EventKey::OnNicknameChange, {this, &RankInfoPanel::OnNicknameChange});
    EventTool::UnReg(EventKey::OnClickZan, {this, &RankInfoPanel::OnClickZan});
    // Leaves 0 in the field, so the handle of a stopped task is not kept.
    Scheduler::Stop(std::exchange(countdownTask, 0));
}

// Switches to a board. The id is set first because the title lookup and the reply both use it. The
// old rows, own row and countdown are cleared before the request, so they do not stand under the
// new title while it is pending, and a reply that came at once would not be wiped.
void RankInfoPanel::ShowRank(int id) {
    rankId = id;
    cutdownText->SetPlainText("");
    RefreshTopInfo();
    UITools::RecycleAll(rankItemList);
    Show(selfRankItem, false);
    RankCore::Ins().GetRankData(rankId, {this, &RankInfoPanel::RefreshRankInfo});
}

void RankInfoPanel::RefreshTopInfo() {
    const auto desc = std::ranges::find(rankDescList, rankId, &RankDesc::id);
    // A board without an entry leaves the title and value heading as they were.
    if (desc == rankDescList.end()) return;
    rankValue->SetText(Lang::Get(desc->valueId));
    rankTitleText->SetText(Lang::Get(desc->desId));
}

void RankInfoPanel::RefreshRankInfo(const protos::RankResp& rankData) {
    // After a failed request the panel stays as ShowRank left it: no rows and no own row.
    if (rankData.errcode() != ErrCode::Success) return;
    // Clears again although ShowRank already did, so that a further reply replaces the rows
    // instead of adding to them.
    UITools::RecycleAll(rankItemList);
    const int maxPeople = RankCore::GetRankingCnt(rankId);
    for (const protos::RankInfo& record : rankData.ranklist()) {
        UITools::LoadUIItem<RankItem>(itemContent, kRowPath, rankItemList)->SetRankInfo(rankId, record, maxPeople);
    }
    Show(selfRankItem, true);
    // The own row is a fixed object outside the list and goes through the same method as the
    // others, with the reply's separate record for the player.
    selfRankItem->SetRankInfo(rankId, rankData.self(), maxPeople);
    isTopCD = rankData.self().topcd() > 0;

    refreshCountdown = RankCore::Ins().GetRefreshCountdown(rankId);
    WriteCountdown();
}

// Hides the text at zero or below, so a finished countdown is never written as 0. The time left
// follows one of two texts, chosen by isTopCD.
void RankInfoPanel::WriteCountdown() {
    Show(cutdownText, refreshCountdown > 0);
    if (refreshCountdown <= 0) return;
    cutdownText->SetText(Lang::Get(isTopCD ? kEndsWhileOnTopText : kEndsText) + " " +
                         TimeUtil::SecondToTimeString(refreshCountdown));
}

Task RankInfoPanel::Countdown() {
    co_await Seconds(1);
    while (true) {
        // Decrements before testing: with 2 seconds left, the first tick writes 1 and the next
        // hides the text and ends the task.
        if (--refreshCountdown <= 0) {
            Show(cutdownText, false);
            // The task is about to end by itself, so its handle is cleared to keep OnDisabled from
            // passing on an old one.
            countdownTask = 0;
            co_return;
        }
        WriteCountdown();
        co_await Seconds(1);
    }
}

void RankInfoPanel::OnNicknameChange() {
    for (const Handle<RankItem>& row : rankItemList) row->RefreshNickname();
    selfRankItem->RefreshNickname();
}

// Copies the records first and redraws afterwards, because RefreshZan reads the like count from
// the row's own copy.
void RankInfoPanel::OnClickZan() {
    // The like has changed the board's copy: take the counts from there.
    const protos::RankResp* board = RankCore::Ins().CachedRankData(rankId);
    // Rows and records are matched by index, which holds only while their numbers agree. Otherwise
    // the rows keep their counts, and just the like marks change.
    if (board && board->ranklist_size() == std::ssize(rankItemList)) {
        for (int i = 0; i < board->ranklist_size(); ++i)
            rankItemList[static_cast<size_t>(i)]->UpdateRecord(board->ranklist(i));
        selfRankItem->UpdateRecord(board->self());
    }
    for (const Handle<RankItem>& row : rankItemList) row->RefreshZan();
    selfRankItem->RefreshZan();
}

void RankInfoPanel::OnChangeNameClick() {
    UICore::Ins().PopupOnly(kNickPopup);
}

// The window.

void RankUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("typeToggleList", typeToggleList);
    fields.Required("dailyToogleList", dailyToogleList);
    fields.Required("weeklyToogleList", weeklyToogleList);
    fields.Required("rankInfoPanel", rankInfoPanel);
    fields.Required("closeBtn", closeBtn);
    fields.Required("helpBtn", helpBtn);
}

// Numbers the tabs by their position and makes this window their owner, so that their clicks
// arrive in OnClickItem. The type tabs must be in the order of RankType, because that index is
// cast to it.
void RankUI::OnInit() {
    UIWindowView::OnInit();
    for (size_t i = 0; i < typeToggleList.size(); ++i) typeToggleList[i]->Init(static_cast<int>(i), this);
    for (auto* list : {&dailyToogleList, &weeklyToogleList}) {
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->Init(static_cast<int>(i), this);
    }
    closeBtn->AddListener({this, &RankUI::OnCloseClick});
    helpBtn->AddListener({this, &RankUI::OnHelpClick});
}

void RankUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    OnClickItem(*typeToggleList.at(static_cast<size_t>(RankType::Daily)));
}

// Takes clicks from both kinds of tab and tells them apart by their class. OnRefresh and
// OnClickType call it too, so a choice made by code takes the same path as a click.
void RankUI::OnClickItem(SelectableUIItem& item) {
    if (auto* tab = dynamic_cast<PlayerUIToggle*>(&item)) {
        UITools::UnSelectAll(typeToggleList);
        tab->OnSelect(true);
        currentRankType = static_cast<RankType>(tab->Index());
        OnClickType(tab->Index());
    } else if (auto* board = dynamic_cast<RankToogle*>(&item)) {
        OnClickRankBtn(*board);
    }
}

// Shows the open boards of one group, hides the other group entirely and chooses the first open
// board. If none is open, no board is chosen.
void RankUI::OnClickType(int type) {
    const bool daily = type == static_cast<int>(RankType::Daily);
    const auto& shown = daily ? dailyToogleList : weeklyToogleList;
    const auto& hidden = daily ? weeklyToogleList : dailyToogleList;
    Handle<RankToogle> first;
    for (const Handle<RankToogle>& tab : shown) {
        const bool open = RankCore::Ins().IsRankOpen(tab->RankID);
        tab->GetObject().SetActive(open);
        if (open && !first) first = tab;
    }
    for (const Handle<RankToogle>& tab : hidden) tab->GetObject().SetActive(false);
    if (first) OnClickItem(*first);
}

void RankUI::OnClickRankBtn(RankToogle& toogle) {
    // Finds the tab's group by identity, since Index repeats across the two lists. Only that group
    // is deselected, and this must come before the tab itself is selected.
    const bool daily = std::ranges::any_of(dailyToogleList, [&](const auto& tab) { return tab.Get() == &toogle; });
    UITools::UnSelectAll(daily ? dailyToogleList : weeklyToogleList);
    rankInfoPanel->ShowRank(toogle.RankID);
    toogle.OnSelect(true);
}

void RankUI::OnCloseClick() {
    UICore::Ins().Back();
}

void RankUI::OnHelpClick() {
    UICore::Ins().PopupOnly(kHelpPopup);
}

}  // namespace nf
