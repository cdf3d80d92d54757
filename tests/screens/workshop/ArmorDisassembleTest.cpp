/*
 * Tests the popup that breaks armour down by quality, from ticking qualities to the request that
 * removes the pieces. Open gives the account four helmets of different qualities before LogIn and
 * then shows the popup. The expected yields come from ArmorCore rather than from fixed numbers, so
 * the tests follow the configured values.
 */
#include "screens/workshop/ArmorDisassemble.h"

#include "framework/Lang.h"
#include "framework/ui/UICore.h"
#include "protocol/Cmd.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// The last digit is the quality: 1, 2, 4 and 5. Quality 3 is left out, which is why its row must
// be hidden.
constexpr int kPlainHelmet = 10101, kFineHelmet = 10102, kLegendHelmet = 10104, kMythicHelmet = 10105;

class ArmorDisassembleTest : public GameTest {
protected:
    void Open() {
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int piece : {kPlainHelmet, kFineHelmet, kLegendHelmet, kMythicHelmet}) account.GiveArmor(piece);
        });
        LogIn();
        UICore::Ins().PopupOnly(ArmorDisassemble::kName);
        Settle();
    }
    // Needs an open popup, since the current one is dereferenced without a check.
    static Handle<ArmorDisassemble> Popup() { return UICore::Ins().CurrentPopup()->GetComponent<ArmorDisassemble>(); }
    static int Yield(int quality) { return ArmorCore::Ins().GetDecomposeReturnCountByQuality(quality).count; }
    static size_t Pieces() { return ArmorCore::Ins().ArmorDatasByType(1).size(); }
};

TEST_F(ArmorDisassembleTest, TickingAndUntickingAQualityGivesNothingBack) {
    Open();
    Screenshot("workshop-armour-by-quality");
    EXPECT_FALSE(IsShown("ArmorDisassemble/Epic")) << "no free piece of that quality";
    EXPECT_TRUE(IsShown("ArmorDisassemble/Fine"));
    touch.Tap("ArmorDisassemble/Fine");
    EXPECT_EQ(TextOf("ArmorDisassemble/Yield"), Lang::Get(104029, Yield(2)));
    touch.Tap("ArmorDisassemble/Fine");
    // A second tap on the same quality takes its pieces out again and restores the text for an
    // empty choice.
    EXPECT_EQ(Popup()->GetCount(), 0);
    EXPECT_EQ(TextOf("ArmorDisassemble/Yield"), Lang::Get(104023));

    // Nothing ticked still asks, with no pieces.
    touch.Tap("ArmorDisassemble/Confirm");
    Settle();
    EXPECT_EQ(server.Count(Cmd::ArmorConversion), 1);
    EXPECT_EQ(Pieces(), 4u);
    EXPECT_FALSE(UICore::Ins().CurrentPopup());
}

TEST_F(ArmorDisassembleTest, TheFinestQualityAsksAgainAndCancellingKeepsEverything) {
    Open();
    touch.Tap("ArmorDisassemble/Common");
    touch.Tap("ArmorDisassemble/Legendary");
    // One piece of quality 1 and one of quality 4 are ticked, so the question must name the sum of
    // their two yields.
    const int both = Yield(1) + Yield(4);
    touch.Tap("ArmorDisassemble/Confirm");
    Settle();
    EXPECT_FALSE(IsShown("ArmorDisassemble"));
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(104031, both));
    touch.Tap("CommonTextPopup/Cancel");
    Settle();
    EXPECT_FALSE(UICore::Ins().CurrentPopup());
    EXPECT_EQ(server.Count(Cmd::ArmorConversion), 0);

    // Asked again and confirmed, the mythic piece stays: it is only broken down by hand.
    UICore::Ins().PopupOnly(ArmorDisassemble::kName);
    Settle();
    // The reopened popup starts with nothing ticked, so both qualities have to be chosen again.
    touch.Tap("ArmorDisassemble/Common");
    touch.Tap("ArmorDisassemble/Legendary");
    touch.Tap("ArmorDisassemble/Confirm");
    Settle();
    touch.Tap("CommonTextPopup/Confirm");
    Settle();
    // Of four helmets the common and the legendary one are gone. The fine and the mythic one
    // remain, with the highest quality at the front.
    ASSERT_EQ(Pieces(), 2u);
    EXPECT_EQ(ArmorCore::Ins().ArmorDatasByType(1).front()->config.ID, kMythicHelmet);
}

}  // namespace
}  // namespace nf
