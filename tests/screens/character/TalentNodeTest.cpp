/*
 * Plays the talents page from the tap on a cell, through the popup and the server's answer, to the
 * points, cells and lines that change. OpenTalents grants points, logs in and opens the page, so
 * everything else the account needs must be arranged before it. Results are checked in several
 * places at once: the bag, the talent data, the cell and the text on the page, since each could
 * fall behind the others. Waits matter here, because popups, growing lines and the turning chart
 * take time to reach their final state.
 */
#include "screens/character/TalentNode.h"

#include "engine/core/Format.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "screens/character/PlayerUI.h"
#include "screens/character/RadarChart.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/TalentCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kFirst = 110101;   // No talent before it; costs 2.
constexpr int kSecond = 110201;  // Opened by the first; costs 1.

class TalentNodeTest : public GameTest {
protected:
    // Logs in itself, so it is called once in a test and after any other arrangement of the
    // account.
    void OpenTalents(int points) {
        server.Arrange(kAccount, [points](server::Account& account) { account.GiveItem(ItemId::TalentPoint, points); });
        LogIn();
        UICore::Ins().Open(PlayerUI::kName);
        touch.Tap("PlayerUI/Tabs/Talents");
        Settle();
    }
    static Handle<TalentNode> Page() {
        return UICore::Ins().GetView<PlayerUI>(PlayerUI::kName)->Page(PlayerUI::Talents)->GetComponent<TalentNode>();
    }
    // Looks in the strength tree, where both constants above belong. The page has to be open,
    // because each call goes through the live window.
    static Handle<TalentItem> Cell(int id) { return Page()->Tree(E_TalentType::Strength)->Items().at(id); }
    static int Points() { return BagCore::Ins().GetItemNum(ItemId::TalentPoint); }
};

TEST_F(TalentNodeTest, LearningATalentPaysItsPointsAndLightsItsLinesOnceTheyHaveGrown) {
    OpenTalents(3);
    EXPECT_EQ(TextOf("TalentNode/Side/Points/Count"), "3");
    EXPECT_FALSE(Cell(kSecond)->IsActive());
    Advance(0.5f);
    Screenshot("character-talents");

    // A locked talent can still be opened and read; what it lacks is the button to learn it.
    touch.Tap(Cell(kSecond));
    Advance(0.4f);
    EXPECT_TRUE(IsShown("TalentActive/Locked")) << "the talent before it is not learnt";
    EXPECT_FALSE(IsShown("TalentActive/Buttons/Learn"));
    // The value is put into the translated sentence together with its colour tag, so the expected
    // text needs the tag as well.
    EXPECT_EQ(TextOf("TalentActive/Property"), Format(Lang::Get(310400), "<color=#DBBA57>+10%</color>"))
        << "its value, as a signed percentage";
    Screenshot("character-talent-locked");
    touch.Tap("TalentActive/Panel/Close");

    touch.Tap(Cell(kFirst));
    Advance(0.4f);
    EXPECT_EQ(TextOf("TalentActive/Cost/Count"), "2");
    EXPECT_EQ(TextOf("TalentActive/Property"), Lang::Get(310010)) << "a talent without values says only what it does";
    Screenshot("character-talent-popup");
    touch.Tap("TalentActive/Buttons/Learn");
    Settle();
    EXPECT_FALSE(IsShown("TalentActive"));
    // 3 points less the price of 2 leave 1. The page's own counter is compared separately below.
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(server.Count(Cmd::TalentUp), 1);
    EXPECT_TRUE(Cell(kFirst)->IsActive());
    EXPECT_EQ(TextOf("TalentNode/Side/Points/Count"), "1");
    EXPECT_GT(Page()->GetObject().Find("Side/Node/Chart")->GetComponent<RadarChart>()->GetRatioList()[0], 0);

    // Read right after the answer has settled and before more time passes; a longer wait here
    // would miss the grey stage.
    const Handle<Image> line = Cell(kFirst)->Lines().front();
    EXPECT_EQ(line->GetColor(), TalentItem::grayColor) << "grey until its copy has grown";
    Advance(0.9f);
    EXPECT_EQ(line->GetColor(), TalentItem::color1);
    Screenshot("character-talent-learnt");
}

TEST_F(TalentNodeTest, ARefusedLearnGrantsNothingAndFreesTheScreen) {
    OpenTalents(3);
    touch.Tap(Cell(kFirst));
    Advance(0.4f);
    server.RefuseNext(Cmd::TalentUp.id, ErrCode::OperationFrequent);
    touch.Tap("TalentActive/Buttons/Learn");
    // The lock has to be seen before Settle lets the refusal arrive. After that it must be gone,
    // or the player could not touch anything any more.
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();
    EXPECT_FALSE(UILocker::IsUILocked());
    // The refused request is counted, so 1 means that it was sent once and not repeated by itself.
    EXPECT_EQ(server.Count(Cmd::TalentUp), 1);
    EXPECT_EQ(Points(), 3);
    // Both the data and the cell are checked, as a talent marked as learnt before the answer would
    // show up in either.
    EXPECT_FALSE(TalentCore::Ins().GetTalentData(kFirst)->isActive);
    EXPECT_FALSE(Cell(kFirst)->IsActive());
    EXPECT_EQ(TextOf("TalentNode/Side/Points/Count"), "3");
    EXPECT_TRUE(IsShown("TalentActive")) << "the player may try again";
}

TEST_F(TalentNodeTest, TooFewPointsSaysSoWithoutAsking) {
    // One point against a price of 2. The client notices this by itself, so the count of requests
    // stays at 0.
    OpenTalents(1);
    touch.Tap(Cell(kFirst));
    Advance(0.4f);
    touch.Tap("TalentActive/Buttons/Learn");
    Advance(0.4f);
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(105018));
    EXPECT_EQ(server.Count(Cmd::TalentUp), 0);
}

TEST_F(TalentNodeTest, TheTypeButtonsTurnTheChartAndShowTheirTree) {
    OpenTalents(0);
    const Handle<TalentNode> page = Page();
    // The transform of the turning node is held across both taps, so the two angles are read from
    // the same object.
    const Transform& node = page->GetObject().Find("Side/Node")->GetTransform();
    touch.Tap("TalentNode/Side/Node/Skill");
    Advance(0.5f);
    EXPECT_EQ(page->CurSelectTalentType(), E_TalentType::Skill);
    // Half a degree of tolerance on the resting angle. The skill type rests at 0 degrees and
    // endurance, below, at 120, a third of a turn.
    EXPECT_NEAR(node.LocalEuler().z, 0, 0.5f);
    ASSERT_TRUE(page->Tree(E_TalentType::Skill));
    EXPECT_TRUE(page->Tree(E_TalentType::Skill)->GetObject().IsActiveSelf());
    EXPECT_FALSE(page->Tree(E_TalentType::Strength)->GetObject().IsActiveSelf());

    touch.Tap("TalentNode/Side/Node/Endurance");
    Advance(0.5f);
    EXPECT_NEAR(node.LocalEuler().z, 120, 0.5f);
    EXPECT_TRUE(IsShown("TalentNode/Side/Node/Endurance/Select"));
    EXPECT_FALSE(IsShown("TalentNode/Side/Node/Skill/Select"));
    Advance(0.5f);
    Screenshot("character-talents-endurance");
}

TEST_F(TalentNodeTest, AResetAfterTheAdvertisementGivesThePointsBack) {
    // Arranged before OpenTalents because that logs in. The player starts with this talent learnt
    // and no points.
    server.Arrange(kAccount, [](server::Account& account) { account.state.add_talents(kFirst); });
    OpenTalents(0);
    ASSERT_TRUE(Cell(kFirst)->IsActive());
    touch.Tap("TalentNode/Side/Reset");
    Advance(0.4f);
    // The 2 in the message is the refund, the price of the one learnt talent.
    EXPECT_EQ(TextOf("CommonADPopup/Message"), Lang::Get(105002, 2));
    Screenshot("character-talent-reset");
    touch.Tap("CommonADPopup/Confirm");
    // Leaves time for the advertisement to run to its end; the reset is requested after it, and
    // Settle then waits for the answer.
    Advance(4);
    Settle();
    EXPECT_EQ(server.Count(Cmd::TalentReset), 1);
    EXPECT_FALSE(Cell(kFirst)->IsActive());
    EXPECT_EQ(Points(), 2);
    EXPECT_EQ(TextOf("TalentNode/Side/Points/Count"), "2");
    // The lines go back to grey together with the cell, so a reset also undoes what learning had
    // coloured.
    EXPECT_EQ(Cell(kFirst)->Lines().front()->GetColor(), TalentItem::grayColor);
}

}  // namespace
}  // namespace nf
