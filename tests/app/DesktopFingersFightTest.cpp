// What the keys and the mouse ask of the hands in a fight, taken as a player means it, also when the wheel pauses the
// game straight after.

#include "app/DesktopFingers.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "framework/TimeTools.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "level/LevelIds.h"
#include "level/cutscenes/TimelineCore.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/ToPlayerDamage.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "server/rules/Account.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kGlock = 1010201, kPumpGun = 1030201;

/// Past every lesson, in the test hall, with a pistol and a pump gun and rounds for both.
class DesktopFingersFightTest : public GameTest {
protected:
    DesktopFingersFightTest() {
        Engine::Get<DesktopFingers>();
        SkipTutorials();
        server.Arrange(kAccount, [](server::Account& account) {
            account.SetRevivePoint(kTestRevivePoint);
            for (const int gun : {kGlock, kPumpGun}) {
                account.GiveWeapon(gun);
                account.Equip(gun);
            }
            account.GiveItem(50501, 60);
            account.GiveItem(50503, 20);
            account.GiveItem(50201, 2);  // pills
        });
        LogIn();
        EnterGame(true);
        Await("the hands", [] { return Player().IsDoing(PlayerAction::None); });
    }

    static PlayerInstance& Player() { return *PlayerCore::Ins().Player(); }
    static WeaponData& Gun() { return Player().CurWeapon()->Data(); }
    static GameUIWeaponWheel& Wheel() { return *GameUI::Get()->weaponWheel; }

    void Take(int gun) {
        Player().LoadWeaponInstance(gun);
        Await("the gun drawn", [] { return Player().IsDoing(PlayerAction::None); });
    }
    /// Down and up between two frames, as a quick click or a key's tap comes.
    static void Tap(Key key) {
        InputFeed::SetKey(key, true);
        InputFeed::SetKey(key, false);
    }
    /// The wheel up with its key, held a while, and put away with it.
    void PauseWithTheWheel() {
        Tap(Key::Q);
        Step(4);
        ASSERT_TRUE(Wheel().IsShown());
        ASSERT_TRUE(TimeTools::IsPause());
        Advance(1);
        Tap(Key::Q);
        Step(2);
        ASSERT_FALSE(Wheel().IsShown());
    }
    void PutAway() {
        Tap(Key::Q);
        Step(2);
        ASSERT_FALSE(Wheel().IsShown());
    }
    /// With the mouse, which is a finger while the pointer is free.
    void Click(const TouchTarget& target) {
        ASSERT_FALSE(Engine::Get<DesktopFingers>().IsCaptured()) << "nothing to click with";
        const Vector2 at = Touches::PointOn(target);
        InputFeed::SetMouseButton(Key::MouseLeft, true, at);
        Step(2);
        InputFeed::SetMouseButton(Key::MouseLeft, false, at);
        Step(2);
    }
};

TEST_F(DesktopFingersFightTest, WhatTheWheelBreaksIntoGoesOnOnceItIsPutAway) {
    // A tap of the pump gun whose shot has yet to go as the gun comes up to aim, paused a frame or a few later.
    Take(kPumpGun);
    for (const int framesToThePause : {0, 1, 3}) {
        const int loaded = Gun().magazine;
        Tap(Key::MouseLeft);
        Step(1 + framesToThePause);
        PauseWithTheWheel();
        Advance(0.5f);
        EXPECT_EQ(Gun().magazine, loaded - 1) << "the shot paused after " << framesToThePause << " frames";
        EXPECT_TRUE(Player().IsDoing(PlayerAction::Fire)) << "still aiming, as before the pause";
        Advance(1);
    }

    // A reload of the pistol while aiming, with R, paused before it is done: the aim comes back after it.
    Take(kGlock);
    Tap(Key::MouseRight);
    Advance(0.5f);
    while (Gun().magazine > 0) Gun().ReduceMagazine();
    Tap(Key::R);
    Advance(0.3f);
    ASSERT_TRUE(Player().IsDoing(PlayerAction::Reload));
    PauseWithTheWheel();
    Await("the reload after the pause", [] { return Gun().IsMagazineFull(); }, 5);
    Await("the aim after the reload", [] { return Player().IsDoing(PlayerAction::Fire); }, 1);
    Tap(Key::MouseRight);
    Advance(0.5f);

    // And one that a pill breaks into, with H, once the pill has gone down.
    ToPlayerDamage blow = ToPlayerDamage::Gen(30, 0, 0, 0);
    Player().GetDamaged(blow);
    while (Gun().magazine > 0) Gun().ReduceMagazine();
    Tap(Key::R);
    Advance(0.3f);
    ASSERT_TRUE(Player().IsDoing(PlayerAction::Reload));
    Tap(Key::H);
    Await("the pill", [] { return Player().IsDoing(PlayerAction::TakePill); }, 1);
    Await("the reload after the pill", [] { return Gun().IsMagazineFull(); }, 5);
}

TEST_F(DesktopFingersFightTest, ATapWithinTheGunsCycleAndAReloadRightAfterAShotAreNotLost) {
    Take(kPumpGun);
    const int loaded = Gun().magazine;
    Tap(Key::MouseLeft);
    Advance(0.4f);
    ASSERT_EQ(Gun().magazine, loaded - 1);
    // The pump has not cycled yet: the second shot goes off once it has.
    Tap(Key::MouseLeft);
    Step(3);
    EXPECT_EQ(Gun().magazine, loaded - 1);
    Advance(0.8f);
    EXPECT_EQ(Gun().magazine, loaded - 2);

    // R straight after a tap, before its shot has gone: the shot, then the reload.
    Advance(1);
    Tap(Key::MouseLeft);
    Step(2);
    Tap(Key::R);
    Advance(0.4f);
    EXPECT_EQ(Gun().magazine, loaded - 3);
    Await("the reload", [] { return Gun().IsMagazineFull(); }, 10);
}

TEST_F(DesktopFingersFightTest, WithTheWheelUpTheTopBarAndTheCardsTakeTheirClicks) {
    Tap(Key::Q);
    Step(4);
    ASSERT_TRUE(Wheel().IsShown());

    // The three dots open the menu over the wheel, which holds the game meanwhile.
    Click("GameUI/Bar/MoreBtn");
    Advance(0.4f);
    EXPECT_TRUE(IsShown("GameUI/MorePanel/Settings"));
    EXPECT_TRUE(Wheel().IsShown());
    EXPECT_TRUE(TimeTools::IsPause());
    Screenshot("wheel-menu");
    Click("GameUI/MorePanel/CloseMore");
    Advance(0.4f);

    // A window opened from it takes the wheel with the display; its Back brings both back, the game still held, and
    // the wheel's key puts it away as before.
    for (const char* entry : {"Settings", "Craft"}) {
        Click("GameUI/Bar/MoreBtn");
        Advance(0.4f);
        Click(std::string("GameUI/MorePanel/") + entry);
        Settle();
        ASSERT_FALSE(IsShown("GameUI")) << entry;
        if (IsShown("SynthesisUI")) Screenshot("wheel-crafting");
        UICore::Ins().Back();
        Settle();
        EXPECT_TRUE(Wheel().IsShown()) << entry;
        EXPECT_TRUE(TimeTools::IsPause()) << entry;
        EXPECT_FALSE(Engine::Get<DesktopFingers>().IsCaptured()) << "the cards are there to click";
    }
    Advance(1);
    EXPECT_FALSE(IsShown("GameUI/MorePanel/Settings")) << "the menu shut behind the window";
    Screenshot("wheel-after-crafting");
    Tap(Key::Q);
    Step(2);
    EXPECT_FALSE(Wheel().IsShown());
    EXPECT_FALSE(TimeTools::IsPause());

    // A card takes its gun, and the game goes on.
    Tap(Key::Q);
    Step(4);
    ASSERT_TRUE(Wheel().IsShown());
    Click("GameUI/Wheel/ShotgunSlot");
    Step(2);
    EXPECT_EQ(Player().CurWeapon()->Config().ID, kPumpGun);
    EXPECT_FALSE(Wheel().IsShown());
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(DesktopFingersFightTest, QInABossEntranceBringsTheWheelUpAsTheViewComesBack) {
    struct Case {
        const char* name;
        int presses;
        bool wheelAfter;
    };
    for (const Case& c : {Case{"pressed once", 1, true}, Case{"pressed again to take it back", 2, false}}) {
        bool done = false;
        TimelineCore::Ins().PlayerBoss4Born(Action<>::Unowned([&] { done = true; }));
        Advance(1);
        for (int press = 0; press < c.presses; ++press) {
            Tap(Key::Q);
            Step(3);
        }
        if (c.presses == 1) Screenshot("wheel-in-entrance");
        EXPECT_FALSE(Wheel().IsShown()) << c.name << ": not over the cutscene";
        ASSERT_TRUE(StepUntil([&] { return done; }, 10)) << c.name;
        Step(4);
        EXPECT_EQ(Wheel().IsShown(), c.wheelAfter) << c.name;
        EXPECT_EQ(TimeTools::IsPause(), c.wheelAfter) << c.name;
        if (c.wheelAfter) Screenshot("wheel-after-entrance");
        if (Wheel().IsShown()) PutAway();
        Advance(1);
        EXPECT_FALSE(Wheel().IsShown()) << c.name << ": once only";
    }
}

TEST_F(DesktopFingersFightTest, RBeforeOrWhileMovingReloads) {
    // R, and at once a strafe, a walk or a sprint; and R while already sprinting. A sprint lowers the aim, and with it
    // a tap's shot that R was waiting behind: the reload goes at once all the same, and is done before the gun is aimed
    // again.
    Take(kGlock);
    struct Case {
        const char* name;
        std::vector<Key> moving;
        bool movingFirst;
    };
    for (const Case& c : {Case{"strafing", {Key::D}, false}, Case{"walking", {Key::W}, false},
                          Case{"sprinting", {Key::Shift, Key::W}, false},
                          Case{"pressed while sprinting", {Key::Shift, Key::W}, true}}) {
        // Taps quicker than the pistol's cycle, so that the last shot has yet to go as R comes.
        for (int shot = 0; shot < 3; ++shot) {
            Tap(Key::MouseLeft);
            Step(6);
        }
        ASSERT_FALSE(Gun().IsMagazineFull());
        if (c.movingFirst) {
            for (const Key key : c.moving) InputFeed::SetKey(key, true);
            Advance(0.3f);
        }
        Tap(Key::R);
        Step(2);
        for (const Key key : c.moving) InputFeed::SetKey(key, true);
        Advance(1.2f);
        EXPECT_TRUE(Gun().IsMagazineFull() || Player().IsDoing(PlayerAction::Reload)) << c.name << ": under way";
        Advance(1);
        for (const Key key : c.moving) InputFeed::SetKey(key, false);
        // Aimed again straight away, which would drop a reload still waiting.
        Tap(Key::MouseRight);
        Advance(0.5f);
        EXPECT_TRUE(Gun().IsMagazineFull()) << c.name;
        if (Player().IsDoing(PlayerAction::Fire)) Tap(Key::MouseRight);
        Advance(0.5f);
    }
}

}  // namespace
}  // namespace nf
