/*
 * Checks how three kinds of reward cell choose their frame and decide whether to show a count.
 * Each test boots the game, builds a cell from JSON with SpawnCell, fills it through the cell's
 * own method and reads the frame, icon or count back from the scene objects. No window is opened
 * and no reply is queued, so the results depend on the values passed in and the game's own
 * configuration.
 */
#include "screens/rewards/RewardCells.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/UITools.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kHandCannon = 1010401;  // a weapon of quality 4

class RewardCellsTest : public GameTest {
protected:
    /// A cell of that class with the usual children: its frame on the root, an icon and a count.
    template <class Cell>
    Handle<Cell> SpawnCell(std::string_view fields) {
        // The fields text is pasted in as one more component, which ties the cell's fields to
        // paths: "." is the root, "Icon" a child. The children cover the needs of all three
        // classes, so a cell may leave some unused. The class named in the text must be Cell, or
        // GetComponent will not find it.
        const std::string json =
            R"({"UiRect": {"size": 160}, "Image": {}, "UIBtnBase": {}, )" + std::string(fields) +
            R"(, "children": [{"name": "Icon", "UiRect": {}, "Image": {}}, {"name": "Count", "UiRect": {}, "Text": {}},
                                   {"name": "Extra", "UiRect": {}, "Text": {}}, {"name": "Mark", "UiRect": {}},
                                   {"name": "Mark2", "UiRect": {}}, {"name": "Mark3", "UiRect": {}}]})";
        return Spawn(json, UITools::UIRoot())->GetComponent<Cell>();
    }
    /// Sprites arrive a frame or so after they are asked for.
    std::string FrameOf(const Component& cell) {
        // Without this wait the frame could still be the earlier one or none. A cell with no
        // sprite gives an empty name.
        Advance(0.1f);
        const auto sprite = cell.GetComponent<Image>()->GetSprite();
        return sprite ? sprite->name : "";
    }
    // The text is read even when the Count child is hidden, so visibility needs its own check.
    static std::string CountOf(const Component& cell) {
        return cell.GetObject().Find("Count")->GetComponent<Text>()->GetText();
    }
    static std::string SpriteName(std::string_view reference) { return Sprite::Named(reference)->name; }
};

TEST_F(RewardCellsTest, ATypedWeaponTakesTheWeaponFrameAndAnIdTakesItsQualityFrame) {
    Boot();
    const auto pass = SpawnCell<BattlePassItem>(
        R"("BattlePassItem": {"bg": ".", "btn": ".", "imgIcon": "Icon", "txtCnt": "Count", "objLock": "Mark", "objLight": "Mark2", "objYlq": "Mark3"})");
    pass->Init({RewardType::Weapon, kHandCannon, 1}, BattlePassItem::Base, BattlePassItem::Claimable);
    EXPECT_EQ(FrameOf(*pass), SpriteName("WeaponAtlas:itemBg"));

    const auto mail =
        SpawnCell<MailRewardItem>(R"("MailRewardItem": {"bg": ".", "btn": ".", "icon": "Icon", "txtCnt": "Count"})");
    // The same id as above, but without a type: now the frame follows the weapon's quality, 4.
    mail->Refresh(kHandCannon, 1);
    EXPECT_EQ(FrameOf(*mail), SpriteName("ArmorAtlas:quality_4"));
}

TEST_F(RewardCellsTest, ASingleRewardIsCountedOnlyWhereTheCellSaysSo) {
    Boot();
    const auto pass = SpawnCell<BattlePassItem>(
        R"("BattlePassItem": {"bg": ".", "btn": ".", "imgIcon": "Icon", "txtCnt": "Count", "objLock": "Mark", "objLight": "Mark2", "objYlq": "Mark3"})");
    pass->Init({RewardType::Item, 50101, 1}, BattlePassItem::Base, BattlePassItem::Locked);
    EXPECT_EQ(CountOf(*pass), "1");

    const auto mail =
        SpawnCell<MailRewardItem>(R"("MailRewardItem": {"bg": ".", "btn": ".", "icon": "Icon", "txtCnt": "Count"})");
    mail->Refresh(50101, 1);
    // For a single reward the mail cell hides the whole Count child, whereas the challenge cell
    // below leaves its text empty.
    EXPECT_FALSE(mail->GetObject().Find("Count")->IsActiveSelf());
    mail->Refresh(50101, 7);
    EXPECT_TRUE(mail->GetObject().Find("Count")->IsActiveSelf());
    EXPECT_EQ(CountOf(*mail), "7");

    const auto challenge = SpawnCell<ChallengeRewardItem>(
        R"("ChallengeRewardItem": {"bg": ".", "btn": ".", "icon": "Icon", "txtCnt": "Count", "perText": "Extra", "firstObj": "Mark"})");
    challenge->SetItem(50101, 1, false, "10%");
    EXPECT_EQ(CountOf(*challenge), "");
}

TEST_F(RewardCellsTest, AnIdOfAThousandOrLessChangesOnlyTheCount) {
    Boot();
    const auto mail =
        SpawnCell<MailRewardItem>(R"("MailRewardItem": {"bg": ".", "btn": ".", "icon": "Icon", "txtCnt": "Count"})");
    mail->Refresh(50101, 2);
    // The wait inside FrameOf also gives the icon time to arrive before it is read.
    const std::string frame = FrameOf(*mail);
    const auto icon = mail->GetObject().Find("Icon")->GetComponent<Image>()->GetSprite();
    // Two missing icons would compare as equal below, so there must be one to begin with.
    ASSERT_NE(icon, nullptr);
    // 1000 is the edge of the range: the frame and icon of 50101 stay, while the count goes from 2
    // to 5.
    mail->Refresh(1000, 5);
    EXPECT_EQ(FrameOf(*mail), frame);
    EXPECT_EQ(mail->GetObject().Find("Icon")->GetComponent<Image>()->GetSprite(), icon);
    EXPECT_EQ(CountOf(*mail), "5");
}

}  // namespace
}  // namespace nf
