// The account's managers where they reach into play: the level's record, the player's hands and numbers, and the
// tutorials. Each runs against the real server.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LevelCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/MeleeBase.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/TalentCore.h"
#include "services/TrackCore.h"
#include "services/WeaponCore.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kPistolRounds = 50501;
constexpr int kSecondPistol = 1010202;
// A configuration id, not a piece's own id: the piece made from it is found under armour type 1
// and is worn by its `Id`.
constexpr int kHelmet = 10102;
/// Its one entry raises the most hit points by 15.
constexpr int kHeartTalent = 110203;
/// A floor map, which can be picked up only once.
constexpr int kOnceOnlyItem = 50419;
constexpr int kPoint = 10019001;

// Logs in, acts through the client's singletons and then checks both what the client holds and
// what the server was sent. The accessors call `Ins()` afresh, so a test that relaunches midway
// does not go on using a reference from before.
class ManagersInPlayTest : public GameTest {
protected:
    static PlayerCore& Player() { return PlayerCore::Ins(); }
    static PlayerAttr& Attr() { return PlayerCore::Ins().PlayerAttr(); }
    static BagCore& Bag() { return BagCore::Ins(); }

    /// Spawns the player as entering a game does, on a floor of its own.
    void SpawnPlayer() {
        // The box is 1 high and centred at -0.5, so its top lies at height 0. It reaches 30 units
        // from the origin on both horizontal axes.
        Spawn(
            R"({"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "BoxCollider": {"size": [60, 1, 60]}})");
        // The load runs as a scheduled routine, so the player does not exist yet when `Start`
        // returns. Tests may dereference `Player().Player()` only after this helper has waited for
        // it.
        Scheduler::Start(Player().LoadPlayerTemplate_EnterGame());
        Await("the player", [] { return static_cast<bool>(PlayerCore::Ins().Player()); });
        Advance(0.5f);
    }

    /// The game logs the same account in by itself.
    void RelaunchAndLogInAgain() {
        Relaunch();
        Advance(0.4f);
        Settle();
        // A failed assertion here leaves only this helper. The calling test runs on, so the later
        // expectations would report as well.
        ASSERT_NE(Core::Ins().Uid(), 0);
    }

    /// The last toast.
    static std::string Toasted() {
        // Toasts are children of one root and the last child is read. With no toast on screen the
        // result is an empty string.
        const Handle<SceneObject> root = UITools::FlyFontRoot();
        if (root->ChildCount() == 0) return {};
        return root->ChildAt(root->ChildCount() - 1)->GetComponentInChildren<Text>()->GetText();
    }
};

TEST_F(ManagersInPlayTest, APickUpCarriesTheLevelsChangesAndNotesAnItemThatComesOnce) {
    LogIn();
    LevelCore& level = LevelCore::Ins();
    // The point's change and the two deaths below are gathered before any pick-up, to see which
    // request takes them along.
    level.CachePointStatus(kPoint, PointStatus::Destroy);
    Player().DeadAdd();
    Player().DeadAdd();
    // Drops what the login sent, so the counts of two further down come from the two pick-ups
    // alone.
    server.ForgetRequests();

    // The refusal must be armed before the request goes out. It covers one request, so the same
    // pick-up succeeds when repeated.
    server.RefuseNext(Cmd::AddProp, ErrCode::ParamException);
    Bag().PickUpProp(kPoint, kOnceOnlyItem, 1, {});
    Settle();
    EXPECT_FALSE(level.IsOnceTaken(kOnceOnlyItem)) << "refused";
    Bag().PickUpProp(kPoint, kOnceOnlyItem, 1, {});
    Settle();

    EXPECT_TRUE(level.IsOnceTaken(kOnceOnlyItem));
    EXPECT_EQ(Bag().GetItemNum(kOnceOnlyItem), 1);
    const auto pickUps = server.Requests(Cmd::AddProp);
    ASSERT_EQ(pickUps.size(), 2u);
    // The refused request already carried the point's change and the second carries none, though
    // the first was turned down. The deaths go the same way: 2 in the first report, then 0.
    ASSERT_EQ(pickUps[0].level().saves_size(), 1);
    EXPECT_EQ(pickUps[0].level().saves(0).pointid(), kPoint);
    EXPECT_EQ(pickUps[1].level().saves_size(), 0) << "a change is handed over once";
    const auto reports = server.Requests(Cmd::IndexSync);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].deadtimes(), 2);
    EXPECT_EQ(reports[1].deadtimes(), 0);

    RelaunchAndLogInAgain();
    // The status comes back with the new login, which proves that the server kept the change
    // although it refused the item sent with it.
    EXPECT_EQ(LevelCore::Ins().GetPointStatus(kPoint), static_cast<int>(PointStatus::Destroy));
}

TEST_F(ManagersInPlayTest, AnEquippedWeaponIsPutInThePlayersHands) {
    server.Arrange(kAccount, [](server::Account& account) {
        for (const int id : {WeaponId::TutorialPistol, kSecondPistol, WeaponId::TutorialMelee, WeaponId::Cutlass}) {
            account.GiveWeapon(id);
        }
        account.GiveItem(kPistolRounds, 30);
    });
    LogIn();
    SpawnPlayer();
    const PlayerInstance& player = *Player().Player();
    // Having nothing in hand reads as id 0, which matches none of the cases, so an empty hand
    // fails the comparison instead of crashing.
    const auto gun = [&] { return player.CurWeapon() ? player.CurWeapon()->Config().ID : 0; };
    const auto blade = [&] { return player.CurMeleeWeapon() ? player.CurMeleeWeapon()->Config().ID : 0; };
    // The third case goes back to the tutorial pistol after the second pistol has taken its place,
    // so swapping is tried in both directions.
    const std::pair<int, std::function<int()>> cases[] = {
        {kSecondPistol, gun},
        {WeaponId::Cutlass, blade},
        {WeaponId::TutorialPistol, gun},
    };
    for (const auto& [id, held] : cases) {
        // Without this check a weapon that was in hand from the start would pass even if equipping
        // did nothing.
        ASSERT_NE(held(), id);
        WeaponCore::Ins().EquipWeapon(WeaponCore::Ins().GetWeaponData(id), true);
        Settle();
        EXPECT_EQ(held(), id);
    }
}

TEST_F(ManagersInPlayTest, AnEmptyGunClicksOnlyWhenNothingCanReloadIt) {
    server.Arrange(kAccount, [](server::Account& account) { account.GiveWeapon(WeaponId::TutorialPistol); });
    LogIn();
    SpawnPlayer();
    PlayerInstance& player = *Player().Player();
    WeaponData& pistol = *WeaponCore::Ins().GetWeaponData(WeaponId::TutorialPistol);
    ASSERT_EQ(player.CurWeapon()->Config().ID, pistol.config.ID);
    // Counts the sources that are sounding right now. Slots in the list can be empty, and one that
    // still names the clip after it has ended does not count.
    const auto clicks = [] {
        return std::ranges::count_if(AudioCore::Ins().Sources(), [](const auto& proxy) {
            return proxy && proxy->GetCurPlayName() == "Kongcangkaihuo" && proxy->Source().IsPlaying();
        });
    };
    struct Case {
        const char* what;
        int magazine, rounds;
        PlayerStatus status;
        bool clicks;
    };
    // The first three rows each have one thing that keeps the gun silent: a loaded round, spare
    // rounds or a running reload. The last row has none of them and is the one that clicks.
    const Case cases[] = {
        {"a round in the gun", 1, 0, PlayerStatus::None, false},
        {"rounds in the bag", 0, 5, PlayerStatus::None, false},
        {"while reloading", 0, 0, PlayerStatus::Reload, false},
        {"nothing anywhere", 0, 0, PlayerStatus::None, true},
    };
    for (const Case& c : cases) {
        // Time passes before the row's values are set, not after, so nothing that runs during this
        // second can alter them ahead of the call.
        Advance(1);
        pistol.magazine = c.magazine;
        Bag().SetItemFromServer(kPistolRounds, c.rounds);
        player.SetCurStatus(c.status);
        WeaponCore::Ins().PlayKongCangAudio();
        Step();
        EXPECT_EQ(clicks(), c.clicks ? 1 : 0) << c.what;
    }
}

TEST_F(ManagersInPlayTest, PuttingArmourOnIsLearntOnceTriedAndCountsAtOnce) {
    server.Arrange(kAccount, [](server::Account& account) { account.GiveArmor(kHelmet); });
    LogIn();
    ArmorCore& armor = ArmorCore::Ins();
    const auto helmet = armor.ArmorDatasByType(1).at(0);
    const float worn = helmet->MainEntry.values.at(0);
    // If the helmet gave no armour, the numbers for worn and not worn would be equal and the
    // checks below would prove nothing.
    ASSERT_GT(worn, 0);
    EXPECT_EQ(Attr().Armor, 0);
    std::vector<std::string> heard;
    // The handler reads the armour at the moment of the event. Were the event sent before the
    // numbers are updated, the text would say 0 instead of the helmet's value.
    EventTool::Reg(EventKey::OnArmorEquip, Action<int>::Unowned([&](int) {
                       heard.push_back(fmt::format("equipped, armour {}", PlayerCore::Ins().PlayerAttr().Armor));
                   }));
    EventTool::Reg(EventKey::OnTeachComplete,
                   Action<TeachName>::Unowned([&](TeachName name) { heard.push_back(TeachNameText(name)); }));

    // No piece has the id -1. The attempt alone marks the lesson complete, yet no request is sent
    // and neither event is heard; the completion event comes with the first real equip.
    armor.EquipArmor(-1);
    Settle();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::EquipTeach)) << "a piece not owned";
    EXPECT_EQ(server.Count(Cmd::UseArmor), 0);
    EXPECT_TRUE(heard.empty());

    armor.EquipArmor(helmet->Id);
    Settle();
    EXPECT_THAT(heard, testing::ElementsAre(fmt::format("equipped, armour {}", worn), "EquipTeach"));
    armor.UnequipArmor(helmet->Id);
    Settle();
    EXPECT_EQ(Attr().Armor, 0);
    // Worn again after being taken off, so the relaunch has a worn helmet to restore.
    armor.EquipArmor(helmet->Id);
    Settle();

    RelaunchAndLogInAgain();
    EXPECT_TRUE(TeachCore::Ins().IsTeachComplete(TeachName::EquipTeach));
    EXPECT_FLOAT_EQ(Attr().Armor, worn);
}

TEST_F(ManagersInPlayTest, TalentsChangeThePlayersNumbersBeforeAnyoneHears) {
    LogIn();
    const float base = Attr().HpMax;
    float heardMax = 0;
    // Records the maximum as a listener sees it. If the event came before the recalculation, this
    // would hold `base + 15`.
    EventTool::Reg(EventKey::OnTalentReset,
                   Action<>::Unowned([&] { heardMax = PlayerCore::Ins().PlayerAttr().HpMax; }));

    // There is no `Settle` in between: the maximum and the current hit points must both have risen
    // by 15 when the call returns.
    TalentCore::Ins().OnActiveTalent(kHeartTalent);
    EXPECT_EQ(Attr().HpMax, base + 15);
    EXPECT_EQ(Attr().Hp, base + 15);
    TalentCore::Ins().OnResetTalentLv();
    EXPECT_EQ(Attr().HpMax, base);
    EXPECT_EQ(heardMax, base);
}

TEST_F(ManagersInPlayTest, ACodeWaitsForTheShootingLesson) {
    LogIn();
    Core::Ins().SetGameStatus(EGameStatus::Game);
    UICore::Ins().Open("SettingUI");
    Advance(0.4f);
    touch.Tap("SettingUI/OtherTab");
    // Taken from the language table, so the comparison holds whichever language is active.
    const std::string notYet = Lang::Get(100028);

    for (const char* code : {"", "NIGHTFLOOR"}) {
        if (*code) touch.Type("SettingUI/Code", code);
        touch.Tap("SettingUI/UseCode");
        Settle();
        EXPECT_EQ(Toasted(), notYet) << code;
    }
    // Both attempts are answered by the client itself, without a request to the server.
    EXPECT_EQ(server.Count(Cmd::Redeem), 0);
    EXPECT_FALSE(TeachCore::Ins().IsTeachComplete(TeachName::ShotTeach));
}

TEST_F(ManagersInPlayTest, ATrackingReportCarriesTheDeathsSinceTheLastReport) {
    LogIn();
    const auto& rows = CfgCore::Configs().TbTrackConfig.DataList();
    // Takes the last row that is not recorded repeatedly and, below, the first that is. The table
    // must contain a row of each kind, as the results are dereferenced unchecked.
    const int once = std::find_if(rows.rbegin(), rows.rend(), [](auto& row) { return !row.Record; })->TrackID;
    const int always = std::ranges::find(rows, true, &TrackConfig::Record)->TrackID;
    server.ForgetRequests();

    Player().DeadAdd();
    Player().DeadAdd();
    TrackCore::Ins().Tracking(once);
    Player().DeadAdd();
    // The repeated point sends nothing, so the third death stays counted. The count runs 2, 0, 1,
    // 1 and 0, and it drops when a report is made, without waiting for the reply.
    TrackCore::Ins().Tracking(once);
    EXPECT_EQ(Player().DeadCount(), 1) << "nothing was sent, so nothing was counted as told";
    TrackCore::Ins().Tracking(always);
    Settle();

    const auto reports = server.Requests(Cmd::EventData);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].deadtimes(), 2);
    EXPECT_EQ(reports[1].deadtimes(), 1);
    EXPECT_EQ(Player().DeadCount(), 0);
}

}  // namespace
}  // namespace nf
