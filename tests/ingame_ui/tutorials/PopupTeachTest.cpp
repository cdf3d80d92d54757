/*
 * Sends PopupTeachEvent with a popup's number or name and checks the order the tutorial code
 * keeps: the lesson is saved first, and its window appears under the mask only once the server has
 * accepted the save. While a popup is up the game is paused, and closing it has to give back the
 * pause, the input lock, the mask and the window. The last test loads the window itself and feeds
 * it hand-made configs, so that paging is checked without triggers or saves.
 */
#include "ingame_ui/tutorials/PopupTeach.h"

#include "config/GeneralRecords.h"
#include "engine/ui/Text.h"
#include "framework/AssetMgr.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/TimeTools.h"
#include "framework/ui/UILocker.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr const char* kWindow = "TeachMaskUI/PopupTeachUI";
// Title of popup 1001, GuardBarTeach, which must stay up although a second trigger follows it.
constexpr int kBlockingTitle = 308001;

class PopupTeachTest : public GameTest {
protected:
    PopupTeachTest() { LogIn(); }

    static void Trigger(const std::string& text) { EventTool::Send(EventKey::PopupTeachEvent, text); }
    static TeachCore& Teaches() { return TeachCore::Ins(); }

    /// Nothing of a tutorial is left to hold the game, the input or the screen.
    void ExpectNothingHeld() {
        // Nothing is awaited here, so after a tap that closes the popup these checks also demand
        // that everything was let go within that tap.
        EXPECT_FALSE(Teaches().CurTeaching());
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_FALSE(UILocker::IsUILocked());
        EXPECT_FALSE(TeachMaskUI::Instance()->GetCurrentIsShow());
        EXPECT_FALSE(IsShown(kWindow));
    }
};

TEST_F(PopupTeachTest, APopupIsRecordedBeforeItShowsAndGoesWithoutATrace) {
    // The number 1004 and the name ExhaustedTeach mean the same popup; using one form now and the
    // other later shows that the record covers both.
    Trigger("1004");
    Settle();
    Screenshot("tutorial-popup");
    EXPECT_TRUE(Teaches().IsTeachComplete(TeachName::ExhaustedTeach));
    EXPECT_TRUE(TeachMaskUI::Instance()->IsOpen());
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_EQ(TextOf("PopupTeachUI/Title"), Lang::Get(308004));
    EXPECT_FALSE(IsShown("PopupTeachUI/Next"));

    touch.Tap("PopupTeachUI/Over");
    ExpectNothingHeld();

    // The same popup by its name is already recorded; another one still comes.
    Trigger("ExhaustedTeach");
    Settle();
    EXPECT_FALSE(IsShown(kWindow));
    Trigger("GuardBarTeach");
    Settle();
    touch.Tap("PopupTeachUI/Close");
    ExpectNothingHeld();

    // A second login shows that the records outlast the session in which they were made.
    LogIn();
    EXPECT_TRUE(Teaches().IsTeachComplete(TeachName::ExhaustedTeach));
    EXPECT_TRUE(Teaches().IsTeachComplete(TeachName::GuardBarTeach));
}

TEST_F(PopupTeachTest, ARefusedSaveShowsNothingAndLeavesThePopupForLater) {
    // Just one save is refused, so the same trigger sent again below must succeed; a popup marked
    // as done or as pending by the failure would block it.
    server.RefuseNext(Cmd::BeginnerTask.id, ErrCode::ParamException);
    Trigger("1001");
    Settle();
    ExpectNothingHeld();
    EXPECT_FALSE(Teaches().IsTeachComplete(TeachName::GuardBarTeach));

    Trigger("1001");
    Settle();
    EXPECT_TRUE(IsShown(kWindow));
}

TEST_F(PopupTeachTest, APopupThatArrivesDuringASaveDoesNotTakeItsPlace) {
    // The delay leaves the first save unanswered when the second trigger arrives. A count of 1
    // afterwards shows that the second popup was dropped without a request.
    server.DelayNext(Cmd::BeginnerTask.id, 1);
    Trigger("GuardBarTeach");
    Trigger("SelectDifficultTeach");
    Settle();
    EXPECT_EQ(TextOf("PopupTeachUI/Title"), Lang::Get(kBlockingTitle));
    EXPECT_EQ(server.Count(Cmd::BeginnerTask.id), 1);
    EXPECT_FALSE(Teaches().IsTeachComplete(TeachName::SelectDifficultTeach));
}

TEST_F(PopupTeachTest, TriggersThatNameNoPopupAreRefusedBeforeAnythingIsSaved) {
    // Three ways to be wrong: a word that is no popup's name, a number with letters behind it that
    // a lenient parse would read as 12, and a proper number that belongs to no popup.
    for (const char* text : {"Nonsense", "12abc", "4242"}) {
        ExpectError(text);
        Trigger(text);
        // Only a step is taken, because a longer wait could let a wrongly sent request finish and
        // bring the count back to 0.
        Step();
        EXPECT_EQ(HttpMgr::PendingCount(), 0) << text;
        ExpectNothingHeld();
    }
    // None of them became the popup to show.
    Trigger("1005");
    Settle();
    EXPECT_EQ(TextOf("PopupTeachUI/Title"), Lang::Get(308005));
}

TEST_F(PopupTeachTest, PagesTurnWithinTheirBoundsAndTheButtonsFollow) {
    const TeachPopupConfig three{.ID = 1001, .Title = {308001, 308002, 308003}, .DescList = {308011, 308012, 308013}};
    const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
    mask->OpenMask();
    const Handle<PopupTeachUI> window =
        AssetMgr::LoadObjectSync<PopupTeachUI>(ResPath::PopupTeachPath, &mask->GetObject());
    window->Init(three, {});
    Step();

    for (const char* mark : {"PopupTeachUI/Mark0", "PopupTeachUI/Mark2"}) EXPECT_TRUE(IsShown(mark)) << mark;
    EXPECT_FALSE(IsShown("PopupTeachUI/Mark3"));
    EXPECT_FALSE(IsShown("PopupTeachUI/Last")) << "the first page has nothing before it";
    EXPECT_TRUE(IsShown("PopupTeachUI/Next"));
    EXPECT_FALSE(IsShown("PopupTeachUI/Over"));
    touch.Tap("PopupTeachUI/Next");
    EXPECT_TRUE(IsShown("PopupTeachUI/Last"));
    touch.Tap("PopupTeachUI/Next");
    // Pages count from 0: two taps on Next go from 0 to 2, whose text is 308013, and Last then
    // returns to 1, whose title is 308002.
    EXPECT_EQ(window->CurIndex(), 2);
    EXPECT_EQ(TextOf("PopupTeachUI/Desc"), Lang::Get(308013));
    EXPECT_FALSE(IsShown("PopupTeachUI/Next"));
    touch.Tap("PopupTeachUI/Last");
    EXPECT_EQ(TextOf("PopupTeachUI/Title"), Lang::Get(308002));

    const TeachPopupConfig one{.ID = 1002, .Title = {308002}, .DescList = {308012}};
    // The window still stands on page 1 of three, so Init has to reset the page and hide the marks
    // left from the longer popup.
    window->Init(one, {});
    Step();
    Screenshot("tutorial-popup-one-page");
    EXPECT_FALSE(IsShown("PopupTeachUI/Last"));
    EXPECT_FALSE(IsShown("PopupTeachUI/Next"));
    EXPECT_FALSE(IsShown("PopupTeachUI/Mark0")) << "no page to turn to, and no mark for the page";
    // Without a tutorial the window only goes.
    touch.Tap("PopupTeachUI/Over");
    Step();
    EXPECT_FALSE(window);
}

}  // namespace
}  // namespace nf
