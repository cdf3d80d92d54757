/*
 * Drives the character window by touches against the test server and compares what it shows with
 * the client's own state. Each test arranges the account first where it needs to, then logs in and
 * opens the window, because the client works with the account as it stood at login. Lessons that
 * the window announces travel over the event bus into a list held by the engine, which the last
 * test reads. Requests are followed through the screen lock: it is up from the tap until the
 * answer has been handled.
 */
#include "screens/character/PlayerUI.h"

#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "player/PlayerAttr.h"
#include "player/PlayerCore.h"
#include "screens/character/RadarChart.h"
#include "server/rules/Account.h"
#include "services/RedPointCore.h"
#include "services/TalentCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// A type of its own, because Engine::Get finds an object by its type; a bare vector of strings
// could be mistaken for somebody else's.
struct Announced : std::vector<std::string> {};

class PlayerUITest : public GameTest {
protected:
    void Open() {
        UICore::Ins().Open(PlayerUI::kName);
        Settle();
    }
    static Handle<PlayerUI> Window() { return UICore::Ins().GetView<PlayerUI>(PlayerUI::kName); }
    static std::vector<std::string>& Teaches() { return Engine::Get<Announced>(); }
    // Has to run before Open, since the lessons are announced while the window opens. The callback
    // captures nothing and reaches the list through Teaches, so it does not depend on the fixture
    // object.
    void ListenToTeaches() {
        EventTool::Reg(EventKey::TeachEvent,
                       Action<const std::string&>::Unowned([](const std::string& name) { Teaches().push_back(name); }));
    }
};

TEST_F(PlayerUITest, TheAttributesPageShowsThePlayersNumbersAndTheTalentChart) {
    // Both talents belong to the strength tree, so its counter reads 2 while the skill counter
    // stays at 0.
    server.Arrange(kAccount, [](server::Account& account) {
        account.state.add_talents(110101);
        account.state.add_talents(110201);
    });
    LogIn();
    Open();
    const PlayerAttr& attr = PlayerCore::Ins().PlayerAttr();
    EXPECT_EQ(TextOf("PlayerNode/Level/Value"), std::to_string(attr.playerLevel));
    EXPECT_EQ(TextOf("PlayerNode/Hp/Value"), ToText(attr.HpMax));
    EXPECT_EQ(TextOf("PlayerNode/Strength/Count"), Lang::Get(102001, 2));
    EXPECT_EQ(TextOf("PlayerNode/Skill/Count"), Lang::Get(102001, 0));
    const auto& ratios = UICore::Ins()
                             .GetView<PlayerUI>(PlayerUI::kName)
                             ->Page(PlayerUI::Attributes)
                             ->Find("Chart")
                             ->GetComponent<RadarChart>()
                             ->GetRatioList();
    // Kept as a float so that the division below gives a fraction: in a tree of 8 talents the
    // ratio is 2 / 8 = 0.25, where whole numbers would give 0.
    const float strength = TalentCore::Ins().GetTalentCntByType(E_TalentType::Strength);
    ASSERT_EQ(ratios.size(), 3u);
    EXPECT_FLOAT_EQ(ratios[0], 2 / strength);
    EXPECT_FLOAT_EQ(ratios[1], 0.001f) << "an empty tree still shows a speck";
    EXPECT_EQ(TextOf("PlayerUI/Header/Title"), Lang::Get(101004));
    Advance(0.3f);
    Screenshot("character-attributes");
}

TEST_F(PlayerUITest, TabsMakeEachPageOnceAndTheWindowReopensOnTheAttributes) {
    LogIn();
    Open();
    const Handle<PlayerUI> window = Window();
    const Handle<SceneObject> attributes = window->Page(PlayerUI::Attributes);
    ASSERT_TRUE(attributes);

    // A page that the package lacks leaves its tab empty, and the others still work.
    touch.Tap("PlayerUI/Tabs/Weapons");
    EXPECT_EQ(window->CurShowIdx(), PlayerUI::Weapons);
    EXPECT_FALSE(attributes->IsActiveSelf());
    touch.Tap("PlayerUI/Tabs/Attributes");
    // Comparing the handles shows that the page was hidden and shown again, not built a second
    // time.
    EXPECT_EQ(window->Page(PlayerUI::Attributes), attributes);
    EXPECT_TRUE(attributes->IsActiveSelf());

    // The dot is lit before the talents page is shown, and Back is pressed while that page is the
    // current one. That is the case in which closing has to put it out.
    RedPointCore::Ins().OpenRedPoint(E_RedPoint::TalentSkill);
    touch.Tap("PlayerUI/Tabs/Talents");
    touch.Tap("PlayerUI/Header/Back");
    EXPECT_FALSE(RedPointCore::Ins().CheckIsOpen(E_RedPoint::TalentSkill))
        << "closing on the talents clears their dots";
    EXPECT_EQ(window->CurShowIdx(), 0);

    Open();
    EXPECT_EQ(window->CurShowIdx(), PlayerUI::Attributes);
    EXPECT_TRUE(attributes->IsActiveSelf());
}

TEST_F(PlayerUITest, TheRecordButtonShowsThePlayersRecordOnlyWhenTheServerSendsIt) {
    LogIn();
    Open();
    // One refusal is used up by one request, so the second tap below gets a real answer.
    server.RefuseNext(Cmd::GetUserInfo.id, ErrCode::OperationFrequent);
    touch.Tap("PlayerNode/Info");
    // Checked before Settle, while the request is still under way; afterwards the lock is already
    // gone.
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_FALSE(IsShown("PlayerInfoPopUp"));

    touch.Tap("PlayerNode/Info");
    Settle();
    Advance(0.4f);
    EXPECT_TRUE(IsShown("PlayerInfoPopUp"));
    // The refused request counts too: one refused and one answered make 2.
    EXPECT_EQ(server.Count(Cmd::GetUserInfo), 2);
}

TEST_F(PlayerUITest, TheWeaponLessonComesBeforeTheArmourOne) {
    server.Arrange(kAccount, [](server::Account& account) {
        // The account qualifies for both lessons at once, so the single name in the list shows
        // which one takes precedence.
        account.GiveWeapon(1010201);
        account.GiveArmor(10101);
        account.GiveItem(50105, 500);
    });
    LogIn();
    ListenToTeaches();
    Open();
    EXPECT_EQ(Teaches(), std::vector<std::string>{"WeaponLvUpTeach"});

    // With this tutorial finished the weapon lesson drops out and the armour one takes its turn.
    // The relaunch and new login let the client take up the changed account.
    server.Arrange(kAccount, [](server::Account& account) { account.FinishTutorial(17); });
    Relaunch();
    LogIn();
    ListenToTeaches();
    // Drops whatever was noted before, so that the comparison sees this opening alone.
    Teaches().clear();
    Open();
    EXPECT_EQ(Teaches(), std::vector<std::string>{"EquipLvUpTeach"});
}

}  // namespace
}  // namespace nf
