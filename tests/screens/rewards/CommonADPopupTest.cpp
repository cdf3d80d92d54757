/*
 * Opens the common advertisement popup with different sets of actions and checks which buttons
 * appear and what each one does. The actions write words into a journal held by the engine, and
 * the tests take and empty it after a tap, so each check sees that tap alone. Closing is checked
 * through the buttons, which are no longer shown afterwards.
 */
#include "screens/rewards/CommonADPopup.h"

#include "framework/Lang.h"
#include "framework/TimeTools.h"
#include "framework/ui/UICore.h"
#include "screens/shop/MallBase.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr const char* kConfirm = "CommonADPopup/Confirm";
constexpr const char* kCancel = "CommonADPopup/Cancel";
constexpr const char* kGift = "CommonADPopup/GiftBtn";

// A separate type, so that Engine::Get gives this journal and not some other string.
struct Journal : std::string {};

void Note(const std::string& entry) {
    // The space closes each entry, so an action that ran twice would read "watch watch " and fail
    // the comparison.
    Engine::Get<Journal>() += entry + ' ';
}

class CommonADPopupTest : public GameTest {
protected:
    static UICore& UI() { return UICore::Ins(); }
    static std::string TakeJournal() { return std::exchange(Engine::Get<Journal>(), {}); }
};

TEST_F(CommonADPopupTest, EachButtonShowsOnlyForItsActionWithTheCommonTexts) {
    LogIn();
    // With one action there is only something to confirm, so neither the cancel nor the gift
    // button is shown.
    UI().PopupOnly(UIPopup::CommonADPopup, [] { Note("watch"); }, {"Watch one to reset?"});
    Advance(0.4f);
    EXPECT_EQ(TextOf("CommonADPopup/Message"), "Watch one to reset?");
    EXPECT_EQ(TextOf(kConfirm), Lang::Get(104030));
    EXPECT_FALSE(IsShown(kCancel));
    EXPECT_FALSE(IsShown(kGift));
    touch.Tap(kConfirm);
    EXPECT_EQ(TakeJournal(), "watch ");
    EXPECT_FALSE(IsShown(kConfirm));
    EXPECT_FALSE(TimeTools::IsPause());

    // The second action brings the cancel button, and tapping it must run that action alone.
    UI().PopupOnlyDetail(UIPopup::CommonADPopup, [] { Note("watch"); }, [] { Note("no"); }, "", "", {"Again?"});
    Advance(0.4f);
    Screenshot("rewards-ad-popup");
    EXPECT_EQ(TextOf(kCancel), Lang::Get(101018));
    touch.Tap(kCancel);
    EXPECT_EQ(TakeJournal(), "no ");

    // Without actions it only confirms.
    UI().PopupOnly(UIPopup::CommonADPopup, {"Noted."});
    Advance(0.4f);
    EXPECT_FALSE(IsShown(kCancel));
    touch.Tap(kConfirm);
    EXPECT_FALSE(IsShown(kConfirm));
}

TEST_F(CommonADPopupTest, TheGiftButtonLeadsToTheShopsGiftsInsteadOfTheAction) {
    LogIn();
    // The extra 0 after the message is what sets this call apart from the ones above, and here the
    // gift button can be tapped.
    UI().PopupOnly(UIPopup::CommonADPopup, [] { Note("watch"); }, {"Reset?", 0});
    Advance(0.4f);
    touch.Tap(kGift);
    // The gift button is a way out and not a confirmation, so the journal must still be empty.
    EXPECT_EQ(TakeJournal(), "");
    ASSERT_TRUE(UI().CurrentOpenUI());
    EXPECT_EQ(UI().CurrentOpenUI()->winName, "MallUI");
    EXPECT_EQ(UI().GetView<MallUI>(MallUI::kName)->CurShowIdx(), MallTab::Gifts);
    EXPECT_FALSE(IsShown(kConfirm));
}

}  // namespace
}  // namespace nf
