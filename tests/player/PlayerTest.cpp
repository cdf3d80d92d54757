/*
 * Puts a live player through walking, pills, death, buffs, a boat, queued actions and aim assist,
 * and checks what the game's own cores report afterwards. PlayerTest logs in to the test's server,
 * lays a floor and loads the player before each test. Calls go in through the small accessors for
 * the core, the player and the controller; whatever needs time then happens in the frames that
 * Step and Advance run. PlayerActionTest adds Chore actions that write to one shared log, so that
 * the order of starts, ends and interruptions can be compared as text.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Enums.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "framework/EventTool.h"
#include "framework/SettingCore.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "level/CameraCore.h"
#include "level/LevelIds.h"
#include "level/cutscenes/TimelineBase.h"
#include "player/AimAssistTarget.h"
#include "player/EntryGetter.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/TalentCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

// The item that SetUp gives two of. The pill tests read its count in the bag to tell a swallowed
// pill from one that was broken off.
constexpr int kPill = 50201;

/// A logged-in player on a wide floor, spawned as a game entry spawns them.
class PlayerTest : public GameTest {
protected:
    // The order matters: the pills go on the account before the login that reads it, and the floor
    // is there before the player, who would otherwise fall.
    void SetUp() override {
        server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(kPill, 2); });
        LogIn();
        Spawn(
            R"({"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "BoxCollider": {"size": [60, 1, 60]}})");
        // Loading is a task that may take several frames, so the player is awaited. The accessors
        // below dereference the handle without a check and can be used only after this.
        Scheduler::Start(PlayerCore::Ins().LoadPlayerTemplate_EnterGame());
        Await("the player", [] { return static_cast<bool>(PlayerCore::Ins().Player()); });
        Advance(0.5f);
    }

    static PlayerCore& Core() { return PlayerCore::Ins(); }
    static PlayerInstance& Player() { return *Core().Player(); }
    static PlayerCharacterCtrl& Ctrl() { return *Core().PlayerCtrl(); }
    static PlayerAttr& Attr() { return Core().PlayerAttr(); }

    /// Holds the stick as the display does, and gives the speed reached on the ground.
    float Walk(Vector2 stick, float seconds = 1.5f) {
        // The stick stays where it is put after Walk returns, so the player walks on through later
        // steps. Walk({}, t) lets go of it and gives the player t seconds to come to rest.
        Core().MoveInput(stick);
        Advance(seconds);
        Vector3 velocity = Ctrl().CharacterMovement().Velocity();
        // Only the speed along the ground is compared; any vertical part would make the length too
        // large.
        velocity.y = 0;
        return glm::length(velocity);
    }

    // Running and crouching speeds are configured as factors of the walking speed, so one helper
    // serves all three.
    static float Configured(float factor = 1) { return PlayerAttr::Config().MovementSpeed * factor; }

    // GetDamaged takes the blow by reference and writes the reduced damage back into it, so it
    // needs a named object rather than a temporary.
    PlayerHurtResult Hit(float damage) {
        ToPlayerDamage hit = ToPlayerDamage::Gen(damage, 0, 0, 0);
        return Player().GetDamaged(hit);
    }
};

TEST_F(PlayerTest, TheHandsRestInViewInTheHospital) {
    Assets::Load<Template>("Scenes/Scene2/Scene2")->Instantiate();
    Core().PlayerTransport({9.75f, 0, 17.5f}, FromEuler({0, 0, 0}));
    // The pictures need a camera at the player's eye, so one is spawned on EvCamera. This test
    // asserts nothing itself; its result is the two screenshots.
    Spawn(R"({"name": "Eye", "Camera": {}})", Player().EvCamera());
    UICore::Ins().ClearWindow();
    Advance(1);
    Screenshot("player_idle_hands");
    Player().Player_TakePill();
    Advance(0.5f);
    Screenshot("player_takes_a_pill");
}

TEST_F(PlayerTest, EnteringAgainKeepsThePlayerAndTheLevelAreasSenseThem) {
    const Handle<PlayerInstance> first = Core().Player();
    // A second entry while a player exists must not make another one: a handle taken earlier, such
    // as first, has to go on naming the current player.
    Scheduler::Start(Core().LoadPlayerTemplate_EnterGame());
    Step();
    EXPECT_EQ(Core().Player(), first);
    EXPECT_EQ(Player().GetObject().Tag(), "Player");
}

TEST_F(PlayerTest, WalksSprintsAndCrouchesAtTheirSpeeds) {
    // Taken before the first walk, because a body pushing against something could report a speed
    // without getting anywhere. The distance check below rules that out.
    const Vector3 start = Core().GetPlayerPos();
    EXPECT_NEAR(Walk({0, 1}), Configured(), 0.05f);
    EXPECT_GT(glm::distance(Core().GetPlayerPos(), start), 2.5f);
    // Diagonally as fast as straight on, not faster.
    EXPECT_NEAR(Walk({0.8f, 0.8f}), Configured(), 0.05f);

    Ctrl().Sprint();
    EXPECT_NEAR(Walk({0, 1}), Configured(PlayerAttr::Config().RunningSpeedCoefficient), 0.05f);
    // Out of a fight, running costs nothing.
    EXPECT_EQ(Attr().Endurance, Attr().EnduranceMax);
    // Crouching ends the sprint within the call itself, before a frame has run.
    Ctrl().Crouch(true);
    EXPECT_FALSE(Ctrl().IsSprinting());
    EXPECT_NEAR(Walk({0, 1}), Configured(PlayerAttr::Config().CrouchSpeedCoefficient), 0.05f);
    EXPECT_TRUE(Ctrl().IsCrouching());
    // After the crouched walk the capsule, the eye and the aim point must all have come down
    // together: 1.25 for the first two, and 0.4 above the player's position for the third.
    EXPECT_FLOAT_EQ(Ctrl().CharacterMovement().Height(), 1.25f);
    EXPECT_NEAR(Ctrl().CameraPivotTransform()->LocalPosition().y, 1.25f, 1e-4f);
    EXPECT_NEAR(Core().GetPlayerAimPos().y - Core().GetPlayerPos().y, 0.4f, 1e-4f);

    Ctrl().Crouch(false);
    // The empty stick does two jobs here: it stops the player, and its half second lets the
    // stand-up finish before the eye's height is read.
    Walk({}, 0.5f);
    EXPECT_FALSE(Ctrl().IsCrouching());
    EXPECT_NEAR(Ctrl().CameraPivotTransform()->LocalPosition().y, 1.85f, 1e-4f);
    EXPECT_LT(Ctrl().CharacterMovement().Velocity().x, 0.05f);
}

TEST_F(PlayerTest, StandingUpWaitsForHeadroom) {
    Ctrl().Crouch(true);
    Advance(0.2f);
    // A ceiling 1.6 m up, which the crouching player fits under.
    Spawn(R"({"name": "Ceiling", "layer": "Wall", "position": [0, 2.1, 0], "BoxCollider": {"size": [4, 1, 4]}})");
    Step();
    // The ceiling's underside is at 2.1 - 0.5 = 1.6, above the crouched capsule of 1.25 and below
    // the standing one of 2. The wish to stand is therefore kept but not yet carried out.
    Ctrl().Crouch(false);
    Advance(0.5f);
    EXPECT_TRUE(Ctrl().IsCrouching());
    // A sprint needs a standing player, so it is refused while the ceiling holds them down.
    Ctrl().Sprint();
    EXPECT_FALSE(Ctrl().IsSprinting());

    // Walks out from under the ceiling, whose edge is 2 m from its centre. Nobody calls
    // Crouch(false) again: the earlier request is still pending and takes effect once there is
    // room.
    Walk({0, 1}, 2);
    Walk({}, 0.3f);
    EXPECT_FALSE(Ctrl().IsCrouching());
}

TEST_F(PlayerTest, LookingTurnsTheBodyAndStopsTheViewAtItsLimits) {
    const float yaw = Ctrl().GetTransform().Euler().y;
    Core().RotateInput({30, 0});
    Step();
    // Adding 360 before the remainder keeps the difference positive when the yaw passes the full
    // circle: from 350 to 20 gives 20 - 350 + 360 = 30.
    EXPECT_NEAR(std::fmod(Ctrl().GetTransform().Euler().y - yaw + 360, 360), 30, 0.01f);
    // A frame uses up the look input, so one drag turns the view once. That is why the loops below
    // feed the input again before each step.
    EXPECT_EQ(Core().RotateDir(), Vector2{});

    // Twice 60 asks for 120 and is held at 89. From there twice -100 asks for -111 and is held at
    // -89.
    for (int i = 0; i < 2; ++i) {
        Core().RotateInput({0, 60});
        Step();
    }
    EXPECT_FLOAT_EQ(Ctrl().PitchInput(), 89);
    for (int i = 0; i < 2; ++i) {
        Core().RotateInput({0, -100});
        Step();
    }
    EXPECT_FLOAT_EQ(Ctrl().PitchInput(), -89);
}

TEST_F(PlayerTest, ClampAngleWrapsIntoTheRangeOrTakesTheNearerEnd) {
    struct Case {
        float angle, expected;
    };
    // Angles are first brought into the half circle on either side of zero, then clamped. So 350
    // becomes -10 and fits, 200 becomes -160 and takes -89, while 150 stays as it is and takes 89.
    for (const auto [angle, expected] :
         {Case{350, -10}, Case{200, -89}, Case{150, 89}, Case{45, 45}, Case{-100, -89}}) {
        EXPECT_FLOAT_EQ(PlayerCharacterCtrl::ClampAngle(angle, -89, 89), expected) << angle;
    }
}

TEST_F(PlayerTest, RunningOutOfStaminaTiresUntilItIsFullAgain) {
    const PlayerConfig& row = PlayerAttr::Config();
    // Spends more than there is, to show that stamina stops at 0 instead of going negative.
    Attr().EnduranceReduce(Attr().EnduranceMax + 5);
    EXPECT_EQ(Attr().Endurance, 0);
    EXPECT_TRUE(Attr().IsExhausted);
    // The first time, a lesson explains it and holds the game until it is read.
    Settle();
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap("PopupTeachUI/Over");
    EXPECT_FALSE(TimeTools::IsPause());

    // Tired, a sprint is only a walk.
    Ctrl().Sprint();
    EXPECT_NEAR(Walk({0, 1}), Configured(), 0.05f);
    Ctrl().StopSprinting();
    Walk({}, 0.1f);

    // The time from empty to full is the delay before recovery plus the maximum divided by the
    // rate. Recovery may already have run during the 1.6 s of walking above, which still leaves
    // the first wait 0.4 s short of full; the 3 s after it pass the end even if it has not.
    const float refill = row.StaminaExhaustDelay + Attr().EnduranceMax / Attr().EnduranceRecoverSpeed;
    Advance(refill - 2);
    EXPECT_TRUE(Attr().IsExhausted);
    // Some stamina is back, yet the player is still exhausted: the flag clears at the full
    // maximum, not at the first point regained.
    EXPECT_GT(Attr().Endurance, 0);
    Advance(3);
    EXPECT_FALSE(Attr().IsExhausted);
    EXPECT_FLOAT_EQ(Attr().Endurance, Attr().EnduranceMax);
}

TEST_F(PlayerTest, APillHealsOnceItIsSwallowedAndCostsOne) {
    EXPECT_EQ(Hit(50), PlayerHurtResult::Hurt);
    const float hurt = Attr().Hp;
    ASSERT_LT(hurt, Attr().HpMax);
    int told = 0;
    EventTool::Reg(EventKey::OnPlayerTakePill, Action<>::Unowned([&told] { ++told; }));

    // The waits bracket the swallow. At 0.3 s the pill is showing and health is unchanged, by 0.6
    // s the player is healed and one pill is spent, and by 2.6 s the hands are free again.
    Player().Player_TakePill();
    EXPECT_TRUE(Player().IsDoing(PlayerAction::TakePill));
    Advance(0.3f);
    EXPECT_EQ(Attr().Hp, hurt);
    EXPECT_TRUE(Player().GetObject().FindDescendant("Pill")->IsActiveSelf());

    Advance(0.3f);
    EXPECT_GT(Attr().Hp, hurt);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kPill), 1);
    EXPECT_EQ(told, 1);

    Advance(2);
    EXPECT_TRUE(Player().IsDoing(PlayerAction::None));
    EXPECT_FALSE(Player().GetObject().FindDescendant("Pill")->IsActiveSelf());
}

TEST_F(PlayerTest, BreakingOffThePillSpendsNothing) {
    Hit(50);
    const float hurt = Attr().Hp;
    Player().Player_TakePill();
    Advance(0.2f);
    // As a sprint or a cutscene does.
    Player().Player_None(0);
    // The pill was broken off at 0.2 s, before the swallow. This second runs past the moment at
    // which it would have healed, so a leftover timer would show up in the health or in the bag.
    Advance(1);
    EXPECT_EQ(Attr().Hp, hurt);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kPill), 2);
    EXPECT_FALSE(Player().GetObject().FindDescendant("Pill")->IsActiveSelf());
}

TEST_F(PlayerTest, DeathStopsEverythingUntilTheRevive) {
    // A revive goes back to the revive point, which takes a level. Past the first point, and with the pill and the
    // crouch already taught, no lesson holds the game.
    server.Arrange(kAccount, [](server::Account& account) {
        account.SetRevivePoint(kTestRevivePoint);
        account.state.mutable_story()->add_tutorials(static_cast<int>(TeachName::TakePillTeach));
        account.state.mutable_story()->add_tutorials(static_cast<int>(TeachName::CrouchTeach));
    });
    // SetUp logged in before the account was changed, so a second login is needed to bring in the
    // revive point and the finished lessons.
    LogIn();
    EnterGame(true);
    Hit(30);
    // Fallen crouching.
    Ctrl().Crouch(true);
    Advance(0.2f);
    ASSERT_TRUE(Ctrl().IsCrouching());
    // Asked for in the last moment of life, and never to be carried out.
    Player().Player_TakePill();
    // Asked for twice, so that a pill can be waiting behind the one being taken. Death has to drop
    // both the current action and the waiting one.
    Player().Player_TakePill();
    Core().AddBuff(PlayerBuffType::Equip_WeaponAdd, 10, 0.1f, 0.2f);

    EXPECT_EQ(Hit(1000), PlayerHurtResult::Killed);
    EXPECT_TRUE(Core().IsPlayerDead());
    EXPECT_EQ(Core().DeadCount(), 1);
    // The fall is seen first, while the world goes on; the death screen follows it.
    EXPECT_TRUE(TimelineBase::CurPlayingTimeline());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(UICore::Ins().IsUIOpened("DeadUI"));
    // A blow to a dead player is ignored, so it can't kill them a second time.
    EXPECT_EQ(Hit(10), PlayerHurtResult::Ignored);
    EXPECT_FALSE(Core().CanMove());
    // Input given while dead is dropped rather than stored; otherwise the player would walk off by
    // themselves after the revive.
    Core().MoveInput({0, 1});
    EXPECT_EQ(Core().MoveDir(), Vector2{});

    Advance(2);
    // Two seconds are well past the time a pill takes to be swallowed, so a full count shows that
    // death broke it off.
    EXPECT_EQ(BagCore::Ins().GetItemNum(kPill), 2);
    EXPECT_TRUE(Core().CurPlayerBuffs().empty());
    EXPECT_EQ(Player().WaitingAction(), PlayerAction::None);
    // Buffs are not only cleared by death: a new one is refused as well while the player is dead.
    Core().AddBuff(PlayerBuffType::Equip_WeaponAdd, 10, 0.1f, 0.2f);
    EXPECT_TRUE(Core().CurPlayerBuffs().empty());
    Await("the death screen", [] { return UICore::Ins().IsUIOpened("DeadUI"); }, 5);
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline());
    EXPECT_TRUE(Core().IsPlayerDead());

    touch.Tap("DeadUI/Continue");
    // Both conditions are needed. The fall's timeline has ended by now, so a playing timeline
    // together with a living player can only be the one in which they get up.
    Await("the revive", [] { return !Core().IsPlayerDead() && TimelineBase::CurPlayingTimeline(); });
    EXPECT_EQ(Attr().Hp, Attr().HpMax);
    EXPECT_EQ(Attr().Endurance, Attr().EnduranceMax);
    EXPECT_FALSE(UICore::Ins().IsUIOpened("DeadUI"));
    // The player gets up while the game waits.
    EXPECT_TRUE(TimeTools::IsPause());
    Await("the player on their feet", [] { return !TimelineBase::CurPlayingTimeline(); }, 5);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(Core().CanMove());
    EXPECT_EQ(Player().CurStatus(), PlayerStatus::None);
    EXPECT_EQ(Hit(10), PlayerHurtResult::Hurt);
    // On their feet as on arriving: the collider, the eye and the crouch button agree.
    EXPECT_FALSE(Ctrl().IsCrouching());
    EXPECT_FLOAT_EQ(Ctrl().CharacterMovement().Height(), 2);
    EXPECT_NEAR(Ctrl().CameraPivotTransform()->LocalPosition().y, 1.85f, 1e-4f);
    // The button keeps its own picture of the crouch, which could go on showing a crouched player
    // after the controller has stood up.
    SceneObject& crouchBtn = *GameUI::Get()->GetObject().FindDescendant("Crouch");
    EXPECT_TRUE(crouchBtn.FindDescendant("Standing")->IsActiveSelf());
    EXPECT_FALSE(crouchBtn.FindDescendant("Crouching")->IsActiveSelf());
    Screenshot("player-revived");
    // The plain walking speed is the last proof of standing, because a crouch left pending would
    // come back while moving and slow the walk.
    EXPECT_NEAR(Walk({0, 1}), Configured(), 0.05f);
    EXPECT_FALSE(Ctrl().IsCrouching()) << "the crouch was still asked for";
}

/// An action that writes down what becomes of it, and ends by itself after `seconds`.
class Chore : public PlayerActionBase {
public:
    // The log is kept by reference and shared by the chores of a test, so it has to outlive them;
    // the fixture owns it.
    Chore(PlayerInstance& owner, PlayerAction type, int priority, float seconds, std::vector<std::string>& log)
        : PlayerActionBase(owner, type, priority), seconds(seconds), log(log) {}

    // Tests switch this between the press and the start, to show at which moments the player asks.
    bool CanEnter() const override { return enterable; }
    void Action(bool down) override { Note(down ? "down" : "up"); }
    // The player also breaks off an action that has ended by itself, which is why a finished chore
    // logs "ended" and then "broken".
    void Break() override {
        PlayerActionBase::Break();
        Note("broken");
    }

    bool enterable = true;

private:
    Task Run(PlayerActionArgs) override {
        Note("entered");
        co_await Seconds(seconds);
        Note("ended");
        End();
    }
    void Note(std::string_view what) { log.push_back(fmt::format("{} {}", NameOf(ActionType()), what)); }

    float seconds;
    std::vector<std::string>& log;
};

class PlayerActionTest : public PlayerTest {
protected:
    // The returned reference stays good only because the player keeps the action; the local Ref is
    // gone when this returns.
    Chore& Add(PlayerAction type, int priority, float seconds) {
        const Ref<Chore> chore = New<Chore>(Player(), type, priority, seconds, log);
        Player().AddAction(chore);
        return *chore;
    }

    std::vector<std::string> log;
};

using testing::ElementsAre;

TEST_F(PlayerActionTest, OnlyAHigherPriorityInterruptsAndButtonsReachTheCurrentAction) {
    Add(PlayerAction::Fire, 1, 100);
    Add(PlayerAction::Defence, 5, 100);
    // With 100 s each, neither chore can end by itself, and no frame is run, so all of this
    // happens inside the calls. The release goes to the running Fire, Defence at 5 breaks in on
    // Fire at 1, and the last press has to wait.
    Player().Player_Fire(true);
    Player().Player_Fire(false);
    Player().Player_Defence(true);
    Player().Player_Fire(true);
    EXPECT_THAT(log, ElementsAre("Fire entered", "Fire up", "Fire broken", "Defence entered"));
    EXPECT_EQ(Player().WaitingAction(), PlayerAction::Fire);
}

TEST_F(PlayerActionTest, APressThatWaitedStartsWhenTheActionEndsAndThenHearsItsRelease) {
    Add(PlayerAction::TakeOut, 1, 1);
    Add(PlayerAction::Fire, 1, 100);
    Player().Player_TakeOut();
    // Equal priority does not interrupt, so Fire waits for the take-out to end. Its release comes
    // while it is still waiting and must be handed on after the start, or the shot would go on
    // with no finger on the button.
    Player().Player_Fire(true);
    Player().Player_Fire(false);
    Advance(1.2f);
    EXPECT_THAT(log, ElementsAre("TakeOut entered", "TakeOut ended", "TakeOut broken", "Fire entered", "Fire up"));
    EXPECT_TRUE(Player().IsDoing(PlayerAction::Fire));
}

TEST_F(PlayerActionTest, AWaitRunsOutAfterItsTimeAndIsNotRenewedNorKeptWhenReplaced) {
    struct Case {
        const char* name;
        std::vector<PlayerAction> presses;  ///< A second apart, during a take-out of two.
        std::vector<std::string> expected;
    };
    // The take-out lasts 2 s. A press at 0 has then waited too long and is dropped, and pressing
    // the same again at 1 does not renew it. A different press at 1 replaces the first and has
    // waited only 1 s, so it starts.
    const std::vector<std::string> takeOut = {"TakeOut entered", "TakeOut ended", "TakeOut broken"};
    const std::vector<Case> cases = {
        {"too long", {PlayerAction::Fire}, takeOut},
        {"pressed again", {PlayerAction::Fire, PlayerAction::Fire}, takeOut},
        {"replaced",
         {PlayerAction::Fire, PlayerAction::MeleeAtk},
         {"TakeOut entered", "TakeOut ended", "TakeOut broken", "MeleeAtk entered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Breaks off whatever the last case left running, such as a 100 s chore. That may write to
        // the log, so the log is cleared afterwards and not before.
        Player().Player_None(0);
        log.clear();
        Add(PlayerAction::TakeOut, 1, 2);
        Add(PlayerAction::Fire, 1, 100);
        Add(PlayerAction::MeleeAtk, 1, 100);
        Player().Player_TakeOut();
        for (const PlayerAction press : c.presses) {
            if (press == PlayerAction::Fire) Player().Player_Fire(true);
            if (press == PlayerAction::MeleeAtk) Player().Player_Melee(true);
            Advance(1);
        }
        Advance(1.5f);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(PlayerActionTest, AWaitingActionIsAskedAgainWhetherItCanStart) {
    Add(PlayerAction::TakeOut, 1, 0.5f);
    Chore& fire = Add(PlayerAction::Fire, 1, 100);
    Player().Player_TakeOut();
    Player().Player_Fire(true);
    // Switched off only after the press was accepted. The question is put again when the turn
    // comes, and a refusal then leaves the hands empty.
    fire.enterable = false;
    Advance(1);
    EXPECT_THAT(log, ElementsAre("TakeOut entered", "TakeOut ended", "TakeOut broken"));
    EXPECT_TRUE(Player().IsDoing(PlayerAction::None));
}

TEST_F(PlayerTest, TheBoatHoldsTheHandsAndTakesTheCapsuleUntilTheShore) {
    // Boarding changes the capsule, so its size is noted first, to check that leaving puts back
    // exactly these values.
    const float height = Ctrl().CharacterMovement().Height(), radius = Ctrl().CharacterMovement().Radius();
    const auto boat = Spawn(R"({"name": "Boat", "position": [3, 0, 3]})");
    const auto shore = Spawn(R"({"name": "Shore", "position": [-3, 0, -3]})");
    Player().Player_None(0);
    Core().DriveBoat(boat->GetTransform());
    EXPECT_TRUE(Core().IsInBoat());
    EXPECT_EQ(Ctrl().GetMovementMode(), MovementMode::Boating);
    EXPECT_FLOAT_EQ(Ctrl().CharacterMovement().Radius(), 5.2f);
    EXPECT_NEAR(glm::distance(Core().GetPlayerPos(), Vector3(3, 0, 3)), 0, 1e-4f);
    Player().Player_TakePill();
    EXPECT_TRUE(Player().IsDoing(PlayerAction::TakePill));
    // On land the same call breaks a pill off; aboard the boat it does not.
    Player().Player_None(0);
    EXPECT_TRUE(Player().IsDoing(PlayerAction::TakePill));
    EXPECT_EQ(Hit(10), PlayerHurtResult::Ignored);

    Core().LeaveBoat(shore->GetTransform());
    EXPECT_FALSE(Core().IsInBoat());
    EXPECT_EQ(Ctrl().GetMovementMode(), MovementMode::Walking);
    EXPECT_FLOAT_EQ(Ctrl().CharacterMovement().Radius(), radius);
    EXPECT_FLOAT_EQ(Ctrl().CharacterMovement().Height(), height);
    EXPECT_NEAR(Walk({0, 1}), Configured(), 0.05f);
}

TEST_F(PlayerTest, DeathsDuringAReportCountTowardsTheNextAndARefusalKeepsThemAll) {
    Core().DeadAdd();
    Core().DeadAdd();
    Core().SyncDeadAndTimer();
    // This death falls between the report of two and its answer. Success takes off only the two
    // that were reported, 3 - 2 = 1; resetting the count to zero would lose the third.
    Core().DeadAdd();
    Settle();
    EXPECT_EQ(Core().DeadCount(), 1);

    server.RefuseNext(Cmd::IndexSync, ErrCode::OperationFrequent);
    Core().SyncDeadAndTimer();
    // After the refusal nothing is taken off: the one left from before and this one make 2.
    Core().DeadAdd();
    Settle();
    EXPECT_EQ(Core().DeadCount(), 2);
}

TEST_F(PlayerTest, TheKeysSteerAndLetGoOnceWhenReleased) {
    InputFeed::SetKey(Key::W, true);
    Step();
    Core().UpdateKeyBoardInput();
    EXPECT_EQ(Core().MoveDir(), Vector2(0, 1));
    InputFeed::SetKey(Key::W, false);
    Step();
    // Letting go of the key sends a zero direction once. After that, keys that stay up send
    // nothing, which leaves the stick in charge below.
    Core().UpdateKeyBoardInput();
    EXPECT_EQ(Core().MoveDir(), Vector2{});
    // The stick is not overruled by keys that stay up.
    Core().MoveInput({1, 0});
    Step();
    Core().UpdateKeyBoardInput();
    EXPECT_EQ(Core().MoveDir(), Vector2(1, 0));
}

TEST_F(PlayerTest, BurningHurtsByTheMaximumUntilItEndsAndProtectionPutsItOut) {
    // 5 % of the maximum a second, for 4 s, at a resistance of 100.
    Core().AddBuff(PlayerBuffType::Debuff_Fire, 4, 0.05f, 0);
    // A second fire does not replace or strengthen the one that burns. Only 4 s at 5 % count,
    // leaving 80 % of the maximum; 50 % a second would have killed the player.
    Core().AddBuff(PlayerBuffType::Debuff_Fire, 10, 0.5f, 0);
    Advance(5);
    EXPECT_NEAR(Attr().Hp, Attr().HpMax * 0.8f, Attr().HpMax * 0.01f);
    EXPECT_FALSE(Core().ContainsBuff(PlayerBuffType::Debuff_Fire));

    Core().AddBuff(PlayerBuffType::Debuff_Fire, 4, 0.05f, 0);
    // Immunity works both ways: it puts out the fire that is burning and keeps the next one from
    // starting.
    Core().AddBuff(PlayerBuffType::ImmuneFire, 3, 0, 0);
    EXPECT_FALSE(Core().ContainsBuff(PlayerBuffType::Debuff_Fire));
    Core().AddBuff(PlayerBuffType::Debuff_Fire, 4, 0.05f, 0);
    EXPECT_FALSE(Core().ContainsBuff(PlayerBuffType::Debuff_Fire));

    // A bonus stacks to its cap, and starts its time again.
    for (int hit = 0; hit < 5; ++hit) Core().AddBuff(PlayerBuffType::Equip_WeaponAdd, 2, 0.05f, 0.2f);
    // Five times 0.05 would be 0.25, but the cap passed with the buff holds it at 0.2.
    EXPECT_FLOAT_EQ(Core().GetBuffValue(PlayerBuffType::Equip_WeaponAdd), 0.2f);
}

TEST_F(PlayerTest, ArmourTakesItsShareOfABlowButNotOfABurn) {
    Attr().Armor = Player().BaseArmor();
    ToPlayerDamage blow = ToPlayerDamage::Gen(40, 0, 0, 0);
    Player().GetDamaged(blow);
    // At the base armour half of the blow is absorbed, and the reduced figure is written back into
    // the struct. The burn below skips armour and takes its whole 40, so 60 are lost in all.
    EXPECT_FLOAT_EQ(blow.damage, 20);
    EXPECT_FLOAT_EQ(Attr().Hp, Attr().HpMax - 20);
    ToPlayerDamage burn = ToPlayerDamage::Gen(40, 0, 0, 0);
    burn.effectType = HurtPlayerEffectType::Buff;
    Player().GetDamaged(burn);
    EXPECT_FLOAT_EQ(Attr().Hp, Attr().HpMax - 60);
}

TEST_F(PlayerTest, TalentsMoveTheMaximumAndOneCheatsDeathOncePerLife) {
    constexpr int kHeart = 110203, kDeathExemption = 111001;
    const float talentHp = TalentCore::Ins().GetTalentData(kHeart)->cfg.EntryNum.at(0);
    const float base = Attr().HpMax;
    TalentCore::Ins().OnActiveTalent(kHeart);
    EXPECT_FLOAT_EQ(Attr().HpMax, base + talentHp);
    EXPECT_FLOAT_EQ(Attr().Hp, base + talentHp);
    Hit(base);
    EXPECT_FLOAT_EQ(Attr().Hp, talentHp);
    // The reset takes the talent's share from the current health too, and exactly that much is
    // left. The result would be 0, but it is held at 1, so resetting talents can't kill.
    TalentCore::Ins().OnResetTalentLv();
    EXPECT_FLOAT_EQ(Attr().HpMax, base);
    EXPECT_FLOAT_EQ(Attr().Hp, 1);

    WriteAsset("UI/DeadUI/DeadUI" + std::string(Template::kExtension), R"({"UiRect": {}, "UIWindowView": {}})");
    TalentCore::Ins().OnActiveTalent(kDeathExemption);
    // The exemption turns a killing blow into one that leaves 1 health and uses up its single
    // charge. The fire carried by the blow still takes hold, and the next killing blow does kill.
    ToPlayerDamage deadly = ToPlayerDamage::Gen(1000, 0, 0, 0);
    deadly.fireDamage = 0.01f;
    deadly.unnormalTime = 2;
    EXPECT_EQ(Player().GetDamaged(deadly), PlayerHurtResult::Hurt);
    EXPECT_EQ(Attr().Hp, 1);
    EXPECT_EQ(Player().HolyCount(), 0);
    EXPECT_TRUE(Core().ContainsBuff(PlayerBuffType::Debuff_Fire));
    EXPECT_EQ(Hit(1000), PlayerHurtResult::Killed);
}

TEST_F(PlayerTest, StepsSoundEveryFewTenthsAndStartAfreshAfterAStop) {
    // The frames in which a step begins to sound.
    bool sounding = false;
    // Counts the frames in which the sound goes from silent to playing. The flag lives outside the
    // lambda, so a step still sounding when one call ends is not counted again by the next.
    const auto countSteps = [this, &sounding](float seconds) {
        int steps = 0;
        for (float t = 0; t < seconds; t += Time::Delta()) {
            Step();
            const bool now = std::ranges::any_of(AudioCore::Ins().Sources(), [](const auto& proxy) {
                return proxy && proxy->GetCurPlayName() == "Zoushinei1" && proxy->Source().IsPlaying();
            });
            steps += now && !sounding;
            sounding = now;
        }
        return steps;
    };
    Core().MoveInput({0, 1});
    EXPECT_EQ(countSteps(3.1f), 5);
    Core().MoveInput({});
    // The count is thrown away; the call is there to run the frames of the stop while keeping the
    // flag up to date.
    countSteps(0.4f);
    Core().MoveInput({0, 1});
    // Five steps in 3.1 s put them about 0.6 s apart. If the stop had not reset the timing, the
    // time left over from the first walk would bring a step within this half second.
    EXPECT_EQ(countSteps(0.5f), 0);
    EXPECT_EQ(countSteps(0.2f), 1);

    Ctrl().Crouch(true);
    countSteps(1.05f);
    EXPECT_EQ(countSteps(2), 2);
}

TEST_F(PlayerTest, AimAssistPullsTheViewToANearbyTargetWhileAimingOnly) {
    SettingCore::Ins().SetAimAssistMode(AimAssistMode::Classics);
    const Transform& eye = Player().EvCamera()->GetTransform();
    const Vector3 at = eye.Position() + eye.Forward() * 5.0f + eye.Right() * 0.5f;
    Spawn(fmt::format(R"({{"name": "Mark", "position": [{}, {}, {}], "AimAssistTarget": {{}}}})", at.x, at.y, at.z));
    // Reads the eye's transform anew at each call, so it follows the view as the assist turns it.
    // At the start the mark is 0.5 aside at 5 ahead, about 5.7 degrees off.
    const auto offAim = [&] {
        return glm::degrees(std::acos(glm::dot(eye.Forward(), glm::normalize(at - eye.Position()))));
    };
    const float before = offAim();
    const PlayerAimAssist& assist = *Player().AimAssist();

    Advance(0.5f);
    EXPECT_EQ(assist.State(), AimAssistState::None);
    EXPECT_FLOAT_EQ(offAim(), before);

    Player().SetCurStatus(PlayerStatus::Aim);
    Step(2);
    EXPECT_EQ(assist.State(), AimAssistState::Entering);
    Advance(0.2f);
    EXPECT_EQ(assist.State(), AimAssistState::Enter);
    // Damping stays off away from the very centre, with the zone's default radius.
    EXPECT_EQ(assist.RotateRate(), 1);
    Advance(1);
    EXPECT_LT(offAim(), before / 2);

    // Close is the mode that switches the assist off. One frame is enough to drop the hold and
    // return both outputs to their neutral values.
    SettingCore::Ins().SetAimAssistMode(AimAssistMode::Close);
    Step();
    EXPECT_EQ(assist.State(), AimAssistState::None);
    EXPECT_EQ(assist.RotateRate(), 1);
    EXPECT_EQ(assist.AimRotateValue(), Vector2{});
}

TEST_F(PlayerTest, AimAssistTakesTheTargetNearestTheAimThatSeesThePlayer) {
    SettingCore::Ins().SetAimAssistMode(AimAssistMode::Classics);
    const Transform& eye = Player().EvCamera()->GetTransform();
    const auto ahead = [&](float forward, float right) {
        return eye.Position() + eye.Forward() * forward + eye.Right() * right;
    };
    const auto mark = [&](const char* name, Vector3 at) {
        return Spawn(fmt::format(R"({{"name": "{}", "position": [{}, {}, {}], "AimAssistTarget": {{}}}})", name, at.x,
                                 at.y, at.z));
    };
    // In the player's list: one in sight but farther off the line, one nearest the line but behind a pillar, and the
    // one that is taken.
    mark("Beside", ahead(5, 0.8f));
    mark("Hidden", ahead(6, 0.1f));
    // Stands exactly on the way to the hidden mark, as 0.05 at 3 is the same direction as 0.1 at
    // 6. Its side reaches 0.2 to the right, while the way to the seen mark passes at 0.3, so that
    // one stays clear.
    const Vector3 pillar = ahead(3, 0.05f);
    Spawn(fmt::format(
        R"({{"name": "Pillar", "layer": "Wall", "position": [{}, {}, {}], "BoxCollider": {{"size": [0.3, 3, 0.3]}}}})",
        pillar.x, pillar.y, pillar.z));
    // Spawned last, so an assist that simply took the first target in the list would fail here.
    const auto seen = mark("Seen", ahead(5, 0.5f));
    const PlayerAimAssist& assist = *Player().AimAssist();

    Player().SetCurStatus(PlayerStatus::Aim);
    Step(2);
    ASSERT_EQ(assist.State(), AimAssistState::Entering);
    EXPECT_EQ(&assist.Target()->GetObject(), seen.Get());
}

TEST_F(PlayerTest, AnAimAssistTargetSeesAnEyeThatNothingHides) {
    const Transform& player = Player().GetTransform();
    // Beside the player, clear of his capsule, as a camera can be: a ray that went on past it would meet nothing.
    const Vector3 eye = player.Position() + player.Right() * 2.0f + kUp * 1.5f;
    const Vector3 at = eye + player.Forward() * 4.0f;
    const auto mark = Spawn(
        fmt::format(R"({{"name": "Mark", "position": [{}, {}, {}], "AimAssistTarget": {{}}}})", at.x, at.y, at.z));
    const AimAssistTarget& target = *mark->GetComponent<AimAssistTarget>();
    EXPECT_TRUE(target.RayPlayer(eye));
    // Moving back by 8 puts the eye 12 from the mark with nothing in between, so only the distance
    // can be the reason for the refusal.
    EXPECT_FALSE(target.RayPlayer(eye + player.Forward() * -8.0f)) << "beyond its reach";

    const Vector3 between = eye + player.Forward() * 2.0f;
    Spawn(fmt::format(R"({{"name": "Pillar", "layer": "Wall", "position": [{}, {}, {}], "BoxCollider": {{}}}})",
                      between.x, between.y, between.z));
    EXPECT_FALSE(target.RayPlayer(eye));
}

TEST_F(PlayerTest, ADragAwayLetsGoAndOnlyTheSoftModeWaitsWhileTheFireButtonIsHeld) {
    // The drag is measured on the screen, through the game's camera.
    Scheduler::Start(CameraCore::Ins().Camera_EnterGame());
    Await("the camera", [] { return static_cast<bool>(CameraCore::Ins().EvCamera()); });
    const Transform& eye = Player().EvCamera()->GetTransform();
    PlayerAimAssist& assist = *Player().AimAssist();
    Player().SetCurStatus(PlayerStatus::Aim);

    for (const AimAssistMode mode : {AimAssistMode::Soft, AimAssistMode::Classics}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SettingCore::Ins().SetAimAssistMode(mode);
        // Worked out afresh in each pass, because the drag of the pass before has turned the view.
        const Vector3 at = eye.Position() + eye.Forward() * 5.0f + eye.Right() * 0.5f;
        const auto mark = Spawn(
            fmt::format(R"({{"name": "Mark", "position": [{}, {}, {}], "AimAssistTarget": {{}}}})", at.x, at.y, at.z));
        Advance(0.3f);
        ASSERT_EQ(assist.State(), AimAssistState::Enter);

        // A look input away from the target, as the look area of the display gives it.
        assist.OnAtkBtnDown();
        // The mark is to the right, so a turn to the left leads away from it.
        Core().RotateInput({-60, 0});
        Step();
        EXPECT_EQ(assist.State(), AimAssistState::Exit);
        Advance(0.5f);
        // The button is still held after half a second. Soft goes on waiting in Exit, while
        // Classics has already left that state; once the button is released, both have left it.
        if (mode == AimAssistMode::Soft) {
            EXPECT_EQ(assist.State(), AimAssistState::Exit);
        } else {
            EXPECT_NE(assist.State(), AimAssistState::Exit);
        }

        assist.OnAtkBtnUp();
        Advance(0.5f);
        EXPECT_NE(assist.State(), AimAssistState::Exit);
        // Taken away so that the next pass finds only its own mark.
        mark->SetActive(false);
    }
}

TEST_F(PlayerTest, AnAimAssistTargetCountsWhenAheadNearTheLineAndWithinReach) {
    struct Case {
        Vector3 at;
        bool inRange, intersects;
        float distance;
    };
    const Ray aim{{0, 1, 0}, kForward};
    // The three answers are independent. A target 5 behind is in range, since range ignores
    // direction, but it is not intersected; one 11 ahead is intersected but out of range; one 1.5
    // aside is in range but too far from the line.
    for (const auto& [at, inRange, intersects, distance] : {
             Case{{0, 1, 5}, true, true, 0},
             Case{{0.5f, 1, 5}, true, true, 0.5f},
             Case{{1.5f, 1, 5}, true, false, 1.5f},
             Case{{0, 1, -5}, true, false, 0},
             Case{{0, 1, 11}, false, true, 0},
         }) {
        SCOPED_TRACE(testing::PrintToString(at));
        const auto object =
            Spawn(fmt::format(R"({{"position": [{}, {}, {}], "AimAssistTarget": {{}}}})", at.x, at.y, at.z));
        const AimAssistTarget& target = *object->GetComponent<AimAssistTarget>();
        EXPECT_EQ(target.InRange(aim.origin), inRange);
        EXPECT_EQ(target.Intersect(aim), intersects);
        EXPECT_NEAR(target.DistanceToCenter(aim), distance, 1e-4f);
        // A target enters the player's list when it appears and leaves it when switched off, so
        // each case starts with an empty list.
        EXPECT_EQ(Core().AimAssistTargets().back(), object->GetComponent<AimAssistTarget>());
        object->SetActive(false);
        EXPECT_TRUE(Core().AimAssistTargets().empty());
    }
}

TEST_F(PlayerTest, EntriesReadTheirSourcesAfresh) {
    EXPECT_EQ(EntryGetter::GetEquipArmorAdd(), 0);
    EXPECT_EQ(EntryGetter::GetTalentAssDmg(), 0);
    EXPECT_EQ(EntryGetter::GetEquipHpLowAtkAdd(), 0);
    EXPECT_EQ(EntryGetter::GetBuffWeaponDmgAdd(), 0);
    Core().AddBuff(PlayerBuffType::Equip_WeaponAdd, 5, 0.05f, 0.2f);
    EXPECT_FLOAT_EQ(EntryGetter::GetBuffWeaponDmgAdd(), 0.05f);
    // The entry falls back to 0 as soon as the buff is gone, which shows that it is read at each
    // call and not remembered.
    Core().ForceRemoveBuff(PlayerBuffType::Equip_WeaponAdd);
    EXPECT_EQ(EntryGetter::GetBuffWeaponDmgAdd(), 0);
    const WeaponData& weapon = *WeaponCore::Ins().WeaponDatas().front();
    // The resting values differ: this entry is 1 where the magazine's is 0, so callers can't treat
    // the two alike despite their similar names.
    EXPECT_EQ(EntryGetter::GetPartsFireNoiseAdd(weapon), 1);
    EXPECT_EQ(EntryGetter::GetPartsMagazineAdd(weapon), 0);
}

}  // namespace
}  // namespace nf
