/*
 * Plays the in-game display as fingers would: tests press, drag and release named controls, or
 * send game events such as entering the boat, then check what is shown, whether the game is paused
 * and what reached the player. The fixtures arrange the account on the server before logging in,
 * then enter a level and take the display that came up with it. Checks of place compare screen
 * rectangles with points projected through the main camera. The last suite stages a fight and
 * takes screenshots of it at three screen shapes.
 */
#include "ingame_ui/GameUI.h"

#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Shading.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/Core.h"
#include "framework/EventTool.h"
#include "framework/ResPath.h"
#include "framework/SaveCore.h"
#include "framework/SettingCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/DeadUI.h"
#include "ingame_ui/ElevatorUI.h"
#include "ingame_ui/GameUIBoat.h"
#include "ingame_ui/GameUIControls.h"
#include "ingame_ui/GameUIHpBar.h"
#include "ingame_ui/GameUIHurtFly.h"
#include "ingame_ui/GameUIObjective.h"
#include "ingame_ui/GameUIPrompts.h"
#include "ingame_ui/GameUIWeaponWheel.h"
#include "ingame_ui/GivingThanks.h"
#include "ingame_ui/UISwipeArea.h"
#include "level/LevelCore.h"
#include "level/LookPoint.h"
#include "level/points/InteractiveObj.h"
#include "level/points/LevelPoint.h"
#include "player/PlayerAimAssist.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/ToPlayerDamage.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "services/screens/CtrlBtnsSettingUI.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// What one swipe area has told its listeners.
struct SwipeLog : Object {
    // The listeners are bound to the log as their owner and write straight into its fields, so the
    // log has to live as long as the touches it counts.
    explicit SwipeLog(UISwipeArea& area) {
        area.OnTouchDown.Add({this, [this] { ++downs; }});
        area.OnTouchUp.Add({this, [this] { ++ups; }});
        area.OnSwipeEvent.Add({this, [this](Vector2 delta) { swiped += delta; }});
    }

    int downs = 0, ups = 0;
    Vector2 swiped;
};

/// The lessons of the display's controls: a player who has had them finds every control where it belongs.
constexpr std::array kDisplayLessons{1, 3, 4, 5, 6, 8, 9, 11, 14, 20, 21};

class GameUITest : public GameTest {
protected:
    /// Most of the display needs no more than a level, and the test level is the smallest.
    explicit GameUITest(bool testLevel = true) {
        // The lessons are marked as finished before the login, so the display comes up with its
        // controls in place instead of holding them back for a tutorial.
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : kDisplayLessons) account.FinishTutorial(id);
        });
        LogIn();
        EnterGame(testLevel);
        // Taken after EnterGame, as the display opens with the level. Controls() goes through it
        // unchecked, so it is for use while the display lives.
        hud = GameUI::Get();
    }

    GameUIControls& Controls() const { return *hud->controls; }
    /// As with a gun in hand, which this level does not give.
    void ShowFireButtons() const {
        for (const Handle<UISwipeArea>& fire : {Controls().attackBtn, Controls().attackBtn2}) {
            fire->GetObject().SetActive(true);
        }
    }

    Handle<GameUI> hud;
};

/// In the story's level, whose data answers a revive, and whose bedroom is the way home.
class GameUIStoryTest : public GameUITest {
protected:
    GameUIStoryTest() : GameUITest(false) {}
};

TEST_F(GameUITest, OpensWithTheLevelAndLeavesTheGameRunning) {
    ASSERT_TRUE(hud);
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_FALSE(hud->IsOnlyWalk());
    EXPECT_TRUE(IsShown("GameUI/Stick"));
    EXPECT_TRUE(IsShown("GameUI/Look"));
    // Without a gun there is nothing to fire or reload, and no rounds to count.
    EXPECT_FALSE(IsShown("GameUI/Fire"));
    EXPECT_FALSE(IsShown("GameUI/Reload"));
    EXPECT_FALSE(IsShown("GameUI/Ammo"));
}

TEST_F(GameUITest, MovesLooksAndFiresWithThreeFingersAtOnce) {
    ShowFireButtons();
    const auto look = New<SwipeLog>(*Controls().rotateArea);
    const auto fire = New<SwipeLog>(*Controls().attackBtn);

    // Three fingers stay down at once, each tied to the control it was pressed on. They are lifted
    // in another order than they came, so letting go of one must not end what another is doing.
    const int stick = touch.Press("GameUI/Stick");
    touch.MoveBy(stick, {0, 90});
    EXPECT_GT(PlayerCore::Ins().MoveDir().y, 0.5f);

    const int eye = touch.Press("GameUI/Look");
    const int trigger = touch.Press("GameUI/Fire");
    EXPECT_EQ(fire->downs, 1);

    touch.MoveBy(eye, {40, 0});
    touch.MoveBy(eye, {40, 0});
    EXPECT_GT(look->swiped.x, 0);
    EXPECT_GT(PlayerCore::Ins().MoveDir().y, 0.5f) << "looking stopped the walk";
    EXPECT_EQ(fire->ups, 0) << "looking let go of the trigger";

    touch.Release(trigger);
    EXPECT_EQ(fire->ups, 1);
    touch.Release(eye);
    touch.Release(stick);
    EXPECT_EQ(PlayerCore::Ins().MoveDir(), Vector2());
}

TEST_F(GameUITest, TheFireButtonAlsoAims) {
    ShowFireButtons();
    const auto fire = New<SwipeLog>(*Controls().attackBtn);
    const int trigger = touch.Press("GameUI/Fire");
    touch.MoveBy(trigger, {0, 30});
    touch.MoveBy(trigger, {0, 30});
    EXPECT_GT(fire->swiped.y, 0);
    touch.Release(trigger);
}

TEST_F(GameUITest, AFingerHeldWhileItsButtonGoesAwayNeverSticks) {
    ShowFireButtons();
    const auto fire = New<SwipeLog>(*Controls().attackBtn);

    // A cutscene or the boat takes the buttons away from under the thumb: the trigger is let go at once...
    int trigger = touch.Press("GameUI/Fire");
    // Switching the button off while it is held must send the release itself, since a finger
    // lifted later may find no button to tell.
    Controls().attackBtn->GetObject().SetActive(false);
    EXPECT_EQ(fire->ups, 1);
    // ...and not a second time when the thumb lifts.
    touch.Release(trigger);
    EXPECT_EQ(fire->ups, 1);

    // A lesson's mask comes over a held button: the release still reaches it.
    Controls().attackBtn->GetObject().SetActive(true);
    trigger = touch.Press("GameUI/Fire");
    // The mask can be touched and sits under TopParent, over the button, so a new press here would
    // land on it. The finger already down still belongs to the button.
    Spawn(R"({"UiRect": {}, "Image": {"color": "#00000080", "touchable": true}})", UITools::TopParent());
    Step();
    touch.Release(trigger);
    EXPECT_EQ(fire->ups, 2);
    EXPECT_EQ(fire->downs, 2);
}

TEST_F(GameUITest, AnEmptyTriggerStillHoldsOffTheSoftAimAssist) {
    constexpr int kRifle = 1020401;
    SettingCore::Ins().SetAimAssistMode(AimAssistMode::Soft);
    PlayerInstance& player = *PlayerCore::Ins().Player();
    player.LoadWeaponInstance(kRifle);
    // Loading the rifle and drawing it take time: the test goes on when the weapon is there and
    // the player is doing nothing else.
    Await("the rifle in hand", [&] { return player.CurWeapon() && player.IsDoing(PlayerAction::None); });
    WeaponData& rifle = *WeaponCore::Ins().GetWeaponData(kRifle);
    rifle.magazine = 0;
    // With the magazine emptied and no rounds of its kind in the bag, neither a shot nor a reload
    // can follow the press. What holds the assist back is then the trigger alone.
    ASSERT_EQ(BagCore::Ins().GetAmmoCount(rifle.config.BulletID), 0);
    ShowFireButtons();

    // Just after a target was let go, while the view is still.
    PlayerAimAssist& assist = *player.AimAssist();
    player.SetCurStatus(PlayerStatus::Aim);
    // Set by hand, as the state that follows a released target. The same half second is given with
    // the trigger held and after it is let go, and the state may leave Exit in the second case
    // alone.
    assist.SetState(AimAssistState::Exit);
    const int trigger = touch.Press("GameUI/Fire");
    Advance(0.5f);
    EXPECT_EQ(assist.State(), AimAssistState::Exit);
    touch.Release(trigger);
    Advance(0.5f);
    EXPECT_NE(assist.State(), AimAssistState::Exit);
}

TEST_F(GameUITest, ASecondFingerTakesASwipeAreaOver) {
    UISwipeArea& area = *Controls().rotateArea;
    const auto look = New<SwipeLog>(area);
    const int first = touch.Press("GameUI/Look");
    const int second = touch.Press("GameUI/Look");
    // The takeover tells of a second press without a release in between, so listeners can see two
    // downs in a row.
    EXPECT_EQ(look->downs, 2);

    touch.Release(first);
    EXPECT_EQ(look->ups, 0) << "the first finger no longer owns the area";
    touch.MoveBy(second, {30, 0});
    touch.MoveBy(second, {30, 0});
    EXPECT_GT(look->swiped.x, 0);

    // A lesson cancels the swipe: the finger that stays down moves nothing until it presses again.
    area.ResetPointId();
    // ResetPointId sends the release itself. After it the area has no owner: the finger's moves
    // and its later lift are not passed on, and ups stays 1.
    EXPECT_EQ(look->ups, 1);
    const Vector2 before = look->swiped;
    touch.MoveBy(second, {30, 0});
    EXPECT_EQ(look->swiped, before);
    touch.Release(second);
    EXPECT_EQ(look->ups, 1);
}

/// The height in pixels of the figure on an icon: of its pixels that are mostly opaque.
int FigureHeight(const SceneObject& icon) {
    const Sprite& sprite = *icon.GetComponent<Image>()->GetSprite();
    const Bitmap& pixels = sprite.texture->Pixels();
    // v counts upward from the bottom while pixel rows count down from the top, so the first row
    // comes from uv.max.y: in a texture 256 high, 0.75 gives row 256 - 192 = 64.
    const glm::ivec2 corner(sprite.uv.min.x * pixels.width, pixels.height - sprite.uv.max.y * pixels.height);
    // Start values that the first opaque pixel replaces in both. If none is found, top stays
    // greater than bottom, which the check below catches before the subtraction could overflow.
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (int y = 0; y < sprite.size.y; ++y) {
        for (int x = 0; x < sprite.size.x; ++x) {
            if (pixels.At(corner.x + x, corner.y + y).a < 0.5f) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (top > bottom) Fail("{} shows nothing", icon.Name());
    // Both rows belong to the figure: from row 10 to row 73 it is 64 high.
    return bottom - top + 1;
}

TEST_F(GameUITest, TheCrouchButtonPicturesThePostureThatItsTapLeavesThePlayerIn) {
    const PlayerCharacterCtrl& body = *PlayerCore::Ins().Player()->CharacterCtrl();
    SceneObject& button = Controls().crouchBtn->GetObject();
    SceneObject &standing = *button.Find("Standing"), &crouching = *button.Find("Crouching");
    ASSERT_FALSE(body.IsCrouching());
    EXPECT_TRUE(standing.IsActiveInHierarchy());
    EXPECT_FALSE(crouching.IsActiveInHierarchy());

    touch.Tap(TouchTarget(Controls().crouchBtn));
    Step(2);
    ASSERT_TRUE(body.IsCrouching());
    EXPECT_FALSE(standing.IsActiveInHierarchy());
    EXPECT_TRUE(crouching.IsActiveInHierarchy());
    // Folded at the hips and knees, the figure stands well below its upright height.
    EXPECT_LT(FigureHeight(crouching), 0.8f * FigureHeight(standing)) << "a crouched figure";
    Screenshot("hud-crouched");

    touch.Tap(TouchTarget(Controls().crouchBtn));
    Step(2);
    EXPECT_FALSE(body.IsCrouching());
    EXPECT_TRUE(standing.IsActiveInHierarchy());
    EXPECT_FALSE(crouching.IsActiveInHierarchy());
}

TEST_F(GameUITest, WalkOnlyLeavesTheStickAndTheSettings) {
    hud->OnlyWalk(true);
    EXPECT_TRUE(hud->IsOnlyWalk());
    EXPECT_TRUE(IsShown("GameUI/Stick"));
    EXPECT_TRUE(IsShown("GameUI/OnlyMore"));
    for (const char* hidden : {"GameUI/Func", "GameUI/Player", "GameUI/Center", "GameUI/Bar", "GameUI/RunAreaBan"}) {
        EXPECT_FALSE(IsShown(hidden)) << hidden;
    }

    hud->CancelOnlyWalk();
    EXPECT_FALSE(hud->IsOnlyWalk());
    EXPECT_TRUE(IsShown("GameUI/Func"));
    EXPECT_FALSE(IsShown("GameUI/OnlyMore"));
}

TEST_F(GameUITest, TheBoatSwapsTheStickForItsOwnControls) {
    EventTool::Send(EventKey::OnEnterBoat);
    EXPECT_FALSE(IsShown("GameUI/Controls"));
    EXPECT_TRUE(IsShown("GameUI/Throttle"));

    // Pushing the throttle two fifths of the way stops; past half it runs full ahead.
    const float unit = UITools::UICanvas()->Scale();
    const int thumb = touch.Press("GameUI/Throttle");
    // The offsets are in canvas units and MoveBy takes pixels, hence the scale. 60 units are two
    // fifths of a way of 150; the next 30 make it 90, three fifths, which is past half and snaps
    // to 1.
    touch.MoveBy(thumb, {0, 60 * unit});
    EXPECT_EQ(hud->boatControl->NormalizedValue(), 0);
    touch.MoveBy(thumb, {0, 30 * unit});
    EXPECT_EQ(hud->boatControl->NormalizedValue(), 1);
    touch.Release(thumb);
    Advance(1.5f);
    // The throttle keeps its place when the thumb lifts: a second and a half later the player's
    // forward input is at full.
    EXPECT_FLOAT_EQ(PlayerCore::Ins().MoveDir().y, 1);

    EventTool::Send(EventKey::OnLeaveBoat);
    EXPECT_TRUE(IsShown("GameUI/Controls"));
    EXPECT_FALSE(IsShown("GameUI/Boat"));
}

// The wheel's turn is a rate: a slow phone and a fast one turn the boat through the same angle in the same time.
TEST_F(GameUITest, TheBoatTurnsAsFastAtAnyFrameRate) {
    EventTool::Send(EventKey::OnEnterBoat);
    const float unit = UITools::UICanvas()->Scale();
    const int thumb = touch.Press("GameUI/Throttle");
    touch.MoveBy(thumb, {0, 120 * unit});
    const int wheel = touch.Press("GameUI/Steering");
    // Both fingers stay down during the two measurements, with the throttle and the wheel at full,
    // so the frame rate is what differs between them.
    touch.MoveBy(wheel, {300 * unit, 0});
    ASSERT_EQ(hud->boatSliderControl->NormalizedValue(), 1);
    const Transform& body = PlayerCore::Ins().Player()->CharacterCtrl()->GetTransform();
    // Runs one second of game time, 30 ticks of 1/30 s or 120 of 1/120 s, and compares the heading
    // before and after. The dot product is clamped because rounding can push it just past 1, where
    // acos gives NaN. The angle has no sign and tops out at 180.
    const auto degreesTurnedInASecond = [&](int framesPerSecond) {
        const Vector3 before = body.Forward();
        for (int frame = 0; frame < framesPerSecond; ++frame) engine->Tick(1.0f / static_cast<float>(framesPerSecond));
        return glm::degrees(std::acos(std::clamp(glm::dot(before, body.Forward()), -1.0f, 1.0f)));
    };
    const float slow = degreesTurnedInASecond(30), fast = degreesTurnedInASecond(120);
    // Without a floor under the turn, a boat that does not turn at all would pass the comparison
    // below.
    EXPECT_GT(slow, 20);
    EXPECT_NEAR(fast, slow, slow * 0.05f);
    touch.Release(wheel);
    touch.Release(thumb);
}

TEST_F(GameUITest, CutscenesHideTheDisplayAndFadeItBackOnRealTime) {
    EventTool::Send(EventKey::OnHideGameUI);
    touch.Tap("GameUI/MoreBtn");
    EXPECT_FALSE(IsShown("GameUI/MorePanel")) << "a hidden display took a tap";

    // Paused in the display's name and let go in the same name at the end. The fade has to run on
    // real time, or the second tap would be lost like the first.
    TimeTools::Pause(hud);
    EventTool::Send(EventKey::OnShowGameUI);
    Advance(0.5f);
    touch.Tap("GameUI/MoreBtn");
    EXPECT_TRUE(IsShown("GameUI/MorePanel"));
    TimeTools::Continue(hud);
}

TEST_F(GameUITest, TheMorePanelOffersOnlyWindowsThatExist) {
    touch.Tap("GameUI/MoreBtn");
    EXPECT_TRUE(IsShown("GameUI/Settings"));
    // The welcome mail waits in the mailbox. The pass window is not in this package, and the ranking's button waits
    // for the shop's tutorial.
    EXPECT_TRUE(IsShown("GameUI/Mail"));
    for (const char* absent : {"GameUI/Rank", "GameUI/Pass", "GameUI/Map"}) {
        EXPECT_FALSE(IsShown(absent)) << absent;
    }
    // Those that are not offered leave no gap: the close button follows the last one shown.
    Advance(0.5f);
    Screenshot("hud-more");
    // Screen y grows upward, so min.y is the lower edge of the mail button. The gap from there to
    // the close button's upper edge, and the one from its lower edge to the panel's, must stay
    // under 60 pixels.
    const float lastShown = UiRect::Of(TouchTarget("GameUI/Mail").Get()).ScreenRect().min.y;
    const Rect close = UiRect::Of(TouchTarget("GameUI/CloseMore").Get()).ScreenRect();
    EXPECT_LT(lastShown - close.max.y, 60) << "a gap above the close button";
    EXPECT_LT(close.min.y - UiRect::Of(TouchTarget("GameUI/MorePanel").Get()).ScreenRect().min.y, 60);
    touch.Tap("GameUI/Settings");
    EXPECT_TRUE(UICore::Ins().IsUIOpened("SettingUI"));
    UICore::Ins().Back();
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(GameUITest, TheWeaponWheelHoldsTheGameUntilItGoes) {
    hud->weaponWheel->Show();
    // Shown twice, hidden once: a second Show must not add a hold that the single tap on the shade
    // would leave behind.
    hud->weaponWheel->Show();
    EXPECT_TRUE(TimeTools::IsPause());
    touch.Tap("GameUI/Shade");
    EXPECT_FALSE(TimeTools::IsPause());

    // Closed with the display, it lets go too.
    hud->weaponWheel->Show();
    // Opening another window takes the display down with the wheel still up. Coming back must find
    // the game running, so the wheel has to give up its pause on the way.
    UICore::Ins().Open("SettingUI");
    UICore::Ins().Back();
    EXPECT_FALSE(TimeTools::IsPause());
}

/// With a pistol in the bag and the rest of the wheel empty.
class GameUIArmedTest : public GameTest {
protected:
    static constexpr int kPistol = 1010201;

    // Not built on GameUITest, whose constructor has already logged in by the time a derived one
    // runs: the pistol has to be in the account before that. It is given first and equipped
    // second.
    GameUIArmedTest() {
        server.Arrange(kAccount, [](server::Account& account) {
            for (const int id : kDisplayLessons) account.FinishTutorial(id);
            account.GiveWeapon(kPistol);
            account.Equip(kPistol);
        });
        LogIn();
        EnterGame(true);
    }
};

TEST_F(GameUIArmedTest, TheWheelMarksTheKindOfOnlyTheEmptySlots) {
    GameUI::Get()->weaponWheel->Show();
    EXPECT_TRUE(IsShown("PistolSlot/Picture"));
    EXPECT_FALSE(IsShown("PistolSlot/Kind")) << "the mark shows through the pistol";
    for (const char* empty : {"RifleSlot", "ShotgunSlot", "SpecialSlot", "ThrowerSlot", "InjecterSlot"}) {
        EXPECT_TRUE(IsShown(fmt::format("{}/Kind", empty))) << empty;
        EXPECT_FALSE(IsShown(fmt::format("{}/Picture", empty))) << empty;
    }
}

TEST_F(GameUIStoryTest, TheDeathWindowRevivesOrSendsThePlayerHome) {
    LevelCore& level = LevelCore::Ins();
    level.CurUnlockedDifficult = 0;
    UICore::Ins().Open(DeadUI::kName);
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_FALSE(IsShown("DeadUI/Home")) << "no difficulty to go home for";
    touch.Tap("DeadUI/Continue");
    // The player comes back at their revive point, behind the loading screen, and gets up.
    Await("the revive", [] { return !LoadingUI::IsOpen() && !TimeTools::IsPause(); });
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));

    level.CurUnlockedDifficult = 1;
    UICore::Ins().Open(DeadUI::kName);
    touch.Tap("DeadUI/Home");
    // Going home takes two taps: the button opens a text popup, and its Confirm starts the trip.
    touch.Tap("CommonTextPopup/Confirm");
    // The three have to hold together: the way back was by death, the level is the bedroom, and
    // the loading screen has gone. The first two could be true while the screen still covers the
    // room.
    Await("the bedroom", [&level] {
        return level.backBedRoomMode == BackMethod::Died && level.IsInBedroom() && !LoadingUI::IsOpen();
    });
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(GameUITest, TheSavedLayoutPlacesTheControlsEachTimeTheyAreShown) {
    GameUICtrlBtns::Layout layout;
    // Alpha is kept in hundredths: 60 becomes 0.6 on the canvas group. The ends, 0 and 100, are
    // tried as well; scale and place are the same for the three.
    for (const auto& [name, alpha] : {std::pair{"Fire", 60}, {"Aim", 0}, {"Reload", 100}}) {
        layout[name] = {.Name = name, .Scale = 1.5f, .Alpha = alpha, .Pos = {-400, 300}};
    }
    SaveCore::Save(GameUICtrlBtns::CtrlBtnsSettingKey, layout);
    SceneObject& controls = Controls().GetObject();
    // The saved layout is applied when the controls become active, so they are switched off and on
    // again after saving.
    controls.SetActive(false);
    controls.SetActive(true);

    for (const auto& [name, alpha] : {std::pair{"Fire", 0.6f}, {"Aim", 0.0f}, {"Reload", 1.0f}}) {
        const SceneObject& control = *controls.FindDescendant(name);
        EXPECT_FLOAT_EQ(control.GetComponent<CanvasGroup>()->Alpha(), alpha) << name;
        EXPECT_EQ(control.GetTransform().LocalScale(), Vector3(1.5f)) << name;
        EXPECT_EQ(UiRect::Of(control).AnchoredPosition(), Vector2(-400, 300)) << name;
    }
    // One that the layout leaves out keeps its place.
    EXPECT_EQ(controls.FindDescendant("Melee")->GetTransform().LocalScale(), Vector3(1));
}

TEST_F(GameUITest, ADamageNumberRisesAndGoesBackToItsPoolAtItsEndOrOffScreen) {
    // The player's own view.
    const Handle<Camera> eye = Camera::Main();
    ASSERT_TRUE(eye);
    const Transform& view = eye->GetTransform();
    const auto number = AssetMgr::LoadObjectSyncWithPool<GameUIHurtFly>(ResPath::HurtFly_Crit);
    const Vector3 hit = view.Position() + view.Forward() * 5.0f + view.Right() * 1.0f;
    // The fraction is cut, not rounded: 123.9 reads 123, where rounding would give 124.
    number->Show(hit, 123.9);
    EXPECT_EQ(TextOf(number), "123");
    // It starts from the hit, and rises from there.
    const Vector2 from = UiRect::Of(number->GetObject()).ScreenRect().Center(), wanted(eye->WorldToScreenPoint(hit));
    // Compared before a step is taken, while the number is still at its start; later it has risen
    // away from the hit.
    EXPECT_LT(glm::distance(from, wanted), 1.5f) << from.x << "," << from.y << " for " << wanted.x << "," << wanted.y;
    Advance(0.3f);
    EXPECT_TRUE(number->GetObject().IsActiveSelf());
    Advance(1);
    // 1.3 s after Show the clip has ended. The object is inactive rather than destroyed, so the
    // handle still reaches it here.
    EXPECT_FALSE(number->GetObject().IsActiveSelf()) << "the end of its clip";

    const auto behind = AssetMgr::LoadObjectSyncWithPool<GameUIHurtFly>(ResPath::HurtFly_Normal);
    behind->Show(view.Position() - view.Forward() * 5.0f, 7);
    Step();
    EXPECT_FALSE(behind->GetObject().IsActiveSelf()) << "its point left the screen";
}

TEST_F(GameUITest, EachHurtFlashLiesAlongTheEdgeOfTheScreenThatItNames) {
    const Rect screen{{0, 0}, Screen::Size()};
    constexpr float kSlack = 1;
    // edge points to the corner of the Rect that holds the named side: min for left and bottom,
    // max for right. With axis it picks one number, for example max.x for HurtRight.
    for (const auto& [name, edge] :
         {std::pair{"HurtLeft", &Rect::min}, {"HurtRight", &Rect::max}, {"HurtLow", &Rect::min}}) {
        const Handle<SceneObject> flash = hud->GetObject().FindDescendant(name);
        ASSERT_TRUE(flash) << name;
        const Rect area = UiRect::Of(*flash).ScreenRect();
        EXPECT_GE(area.min.x, screen.min.x - kSlack) << name;
        EXPECT_GE(area.min.y, screen.min.y - kSlack) << name;
        EXPECT_LE(area.max.x, screen.max.x + kSlack) << name;
        EXPECT_LE(area.max.y, screen.max.y + kSlack) << name;
        const int axis = std::string_view(name) == "HurtLow" ? 1 : 0;
        EXPECT_NEAR((area.*edge)[axis], (screen.*edge)[axis], kSlack) << name << " leaves its edge";
        EXPECT_GT(area.Size()[axis], 100) << name;
        // Strongest at that edge, and clear towards the middle of the screen.
        const Handle<Shading> shade = flash->GetComponent<Shading>();
        ASSERT_TRUE(shade) << name;
        const UiRect& rect = UiRect::Of(*flash);
        // Turns a point on the screen into a share of the flash, 0 to 1 on both axes. It goes
        // through the rect's local space, so the share also holds for a flash that is turned or
        // scaled.
        const auto shareAt = [&](Vector2 point) {
            const Rect local = rect.LocalRect();
            return (Vector2(rect.ScreenToLocal(point)) - local.min) / local.Size();
        };
        Vector2 atEdge = area.Center(), inside = area.Center();
        atEdge[axis] = (area.*edge)[axis];
        // The same point mirrored through the centre, on the opposite side: for a flash from 0 to
        // 200 the edge at 0 gives 2 * 100 - 0 = 200.
        inside[axis] = 2 * area.Center()[axis] - (area.*edge)[axis];
        EXPECT_GT(shade->At(shareAt(atEdge)).a, shade->At(shareAt(inside)).a + 0.5f) << name;
    }
}

TEST_F(GameUITest, TheHintsLabelStaysOnTheScreenBesideATargetOutOfView) {
    const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(900000101);
    ASSERT_TRUE(point);
    const Transform& view = Camera::Main()->GetTransform();
    const Rect screen{{0, 0}, Screen::Size()};
    for (const float side : {1.0f, -1.0f}) {
        // Beside the player, so that the marker points the way from a side of the screen. The floor's name makes the
        // label under it much wider than the marker.
        const Vector3 beside = view.Position() + view.Right() * (10 * side);
        // SetTarget takes an offset from the point, so subtracting the point's position makes the
        // target land at beside, wherever the point stands.
        hud->objective->targetTip->SetTarget(*point, beside - point->GetTransform().Position(), 101046);
        Step(2);
        const Rect label = UiRect::Of(TouchTarget("GameUI/TargetTip/Distance").Get()).ScreenRect();
        const Rect mark = UiRect::Of(TouchTarget("GameUI/TargetTip/Mark").Get()).ScreenRect();
        EXPECT_GT(std::abs(mark.Center().x - screen.Center().x), screen.Size().x * 0.4f) << side;
        EXPECT_GE(label.min.x, screen.min.x) << side;
        EXPECT_LE(label.max.x, screen.max.x) << side;
    }
}

TEST_F(GameUITest, TheHintsMarkerStandsOnATargetInView) {
    const Handle<LevelPoint> point = LevelCore::Ins().GetPoint(900000101);
    ASSERT_TRUE(point);
    const Transform& view = Camera::Main()->GetTransform();
    // Ahead of the player, a little to the right and below the middle of the view.
    const Vector3 ahead = view.Position() + view.Forward() * 6.0f + view.Right() * 1.5f - view.Up() * 0.8f;
    hud->objective->targetTip->SetTarget(*point, ahead - point->GetTransform().Position(), 0);
    Step(2);
    const Vector2 mark = UiRect::Of(TouchTarget("GameUI/TargetTip/Mark").Get()).ScreenRect().Center();
    const Vector2 wanted(Camera::Main()->WorldToScreenPoint(ahead));
    EXPECT_LT(glm::distance(mark, wanted), 1.5f)
        << "the marker is at " << mark.x << "," << mark.y << ", its target at " << wanted.x << "," << wanted.y;
}

TEST_F(GameUITest, AUseButtonsLabelGoesWithItWhenThePointIsOutOfReach) {
    constexpr int kBottle = 900000403;
    // Looked up afresh on each call, since buttons may come and go between frames. An entry of the
    // cache can be empty, and its look point or target missing; null means that no ring stands for
    // the bottle.
    const auto ring = [this]() -> GameUIInteractBtn* {
        for (const Handle<GameUIInteractBtn>& button : hud->prompts->InteractBtnsCache()) {
            const LookPoint* point = button ? button->lookPoint.Get() : nullptr;
            if (point && point->Target() && point->Target()->UnitId() == kBottle) return button.Get();
        }
        return nullptr;
    };
    // Goes through ring() unchecked, so the test has to assert first that there is one.
    const auto label = [&ring] { return ring()->GetObject().Find("Tip")->IsActiveSelf(); };
    // Over the bottle on the floor, looking down at it until its button comes, with the label that names it.
    PlayerCore::Ins().PlayerTransport({10, 0, 3}, FromEuler({0, 0, 0}));
    Step(5);
    const Handle<UISwipeArea> look = Controls().rotateArea;
    // Looks down in small drags until the button comes, 40 at most, so a failure ends in the
    // assertion below and not in an endless loop. Dividing by Sensitive() keeps a higher look
    // setting from making the steps larger.
    for (int tries = 0; tries < 40 && !(ring() && ring()->selfBtn->GetObject().IsActiveSelf()); ++tries) {
        touch.Drag(look, {0, -3 / look->Sensitive()});
        Step(2);
    }
    ASSERT_TRUE(ring() && ring()->selfBtn->GetObject().IsActiveSelf());
    EXPECT_TRUE(label());

    // Stepped back, and looking up a little until the bottle is in view again: a ring that cannot be pressed, and
    // that names nothing.
    const Vector3 back = PlayerCore::Ins().GetPlayerPos() - Vector3(0, 0, 0.9f);
    PlayerCore::Ins().PlayerTransport(back, PlayerCore::Ins().Player()->GetTransform().Rotation());
    Step(5);
    for (int tries = 0; tries < 40 && !ring(); ++tries) {
        touch.Drag(look, {0, 3 / look->Sensitive()});
        Step(2);
    }
    ASSERT_TRUE(ring());
    EXPECT_FALSE(ring()->selfBtn->GetObject().IsActiveSelf());
    EXPECT_FALSE(label()) << "the label stays only with the button";
}

TEST_F(GameUITest, AUseButtonWithinReachStaysOnTheScreenThoughItsPointIsJustBeyondTheEdge) {
    constexpr int kBottle = 900000403;
    const auto button = [this]() -> UIBtnBase* {
        for (const Handle<GameUIInteractBtn>& prompt : hud->prompts->InteractBtnsCache()) {
            const LookPoint* point = prompt ? prompt->lookPoint.Get() : nullptr;
            if (point && point->Target() && point->Target()->UnitId() == kBottle) return prompt->selfBtn.Get();
        }
        return nullptr;
    };
    // A stride from the bottle on the floor, looking down, but not so far down that the bottle is in the picture:
    // it is within reach, and within the look point's cone, which is wider than the view is high.
    PlayerCore::Ins().PlayerTransport({10, 0, 3}, FromEuler({0, 0, 0}));
    Step(5);
    const Handle<LookPoint> look =
        LevelCore::Ins().GetPoint(kBottle)->Instance()->GetObject().GetComponentInChildren<LookPoint>();
    const Vector3 bottle = look->GetTransform().Position();
    const Vector3 down = bottle - Camera::Main()->GetTransform().Position();
    // How far the bottle lies under the horizontal, seen from the eye: 1.5 down and 1.5 along the
    // floor make 45 degrees.
    const float below = glm::degrees(std::atan2(-down.y, std::hypot(down.x, down.z)));
    // Half a pixel spare, for rounding.
    const Rect screen({-0.5f, -0.5f}, Screen::Size() + 0.5f);
    for (const float beyond : {26.0f, 29.0f}) {
        // Leaves the bottle beyond degrees under the middle of the view. With the bottle 45
        // degrees down and beyond at 26 the pitch is -19, that is, 19 degrees below level.
        PlayerCore::Ins().Player()->CharacterCtrl()->SetPitchInput(beyond - below);
        Step(5);
        // Checks the setup: a y below 0 is under the lower edge of the screen. Were the bottle in
        // view, its button would be on the screen anyhow and the test would show nothing.
        ASSERT_LT(Camera::Main()->WorldToScreenPoint(bottle).y, 0) << beyond << " degrees: the bottle is in view";
        ASSERT_TRUE(button() && button()->GetObject().IsActiveInHierarchy()) << beyond << " degrees";
        const Rect at = UiRect::Of(button()->GetObject()).ScreenRect();
        EXPECT_TRUE(screen.Contains(at.min) && screen.Contains(at.max))
            << beyond << " degrees: from " << at.min.y << " to " << at.max.y;
    }
}

TEST_F(GameUITest, EveryInteractionStylePicturesADeedOfItsOwn) {
    // A picture borrowed from another style tells the player the wrong thing: a padlock on a door that a tap opens,
    // a plain hand on planks that take strength.
    const auto button =
        Spawn(R"({"extends": "UI/GameUI/GameUIInteractBtn"})", UITools::WinParent())->GetComponent<GameUIInteractBtn>();
    // Counts on Dao being the last style and on the values running from 0 without gaps; a style
    // added after it would go untested.
    constexpr int kStyles = static_cast<int>(InteractStyle::Dao) + 1;
    for (int a = 0; a < kStyles; ++a) {
        for (int b = a + 1; b < kStyles; ++b) {
            EXPECT_NE(button->IconOf(InteractStyle(a))->name, button->IconOf(InteractStyle(b))->name)
                << "styles " << a << " and " << b;
        }
    }
}

TEST_F(GameUITest, TheUseButtonOfADoorThatATapOpensShowsNoPadlock) {
    constexpr int kAnnexDoor = 900000301;
    const auto offered = [this]() -> GameUIInteractBtn* {
        for (const Handle<GameUIInteractBtn>& button : hud->prompts->InteractBtnsCache()) {
            const LookPoint* point = button ? button->lookPoint.Get() : nullptr;
            if (!point || !point->Target() || point->Target()->UnitId() != kAnnexDoor) continue;
            if (button->selfBtn->GetObject().IsActiveInHierarchy()) return button.Get();
        }
        return nullptr;
    };
    const Vector3 door = LevelCore::Ins().GetPoint(kAnnexDoor)->GetTransform().Position();
    PlayerCore::Ins().PlayerTransport(door - Vector3(0, 0, 1.8f), FromEuler({0, 0, 0}));
    Step(5);
    const Handle<UISwipeArea> look = Controls().rotateArea;
    for (int tries = 0; tries < 40 && !offered(); ++tries) {
        touch.Drag(look, {0, -3 / look->Sensitive()});
        Step(2);
    }
    ASSERT_TRUE(offered());

    const std::shared_ptr<Sprite> shown =
        offered()->selfBtn->GetObject().Find("Icon")->GetComponent<Image>()->GetSprite();
    // Ties the picture on the button to the big door's style by identity. The names below then
    // rule out the padlock and the key's picture, in case the style itself is given the wrong one.
    EXPECT_EQ(shown.get(), offered()->IconOf(InteractStyle::BigDoor).get());
    EXPECT_NE(shown->name, "lock");
    EXPECT_NE(shown->name, offered()->IconOf(InteractStyle::Key)->name) << "the door needs no key";
    Screenshot("hud-big-door");
}

TEST_F(GameUITest, TheEnemyBarTrailsItsLossesAndAddsUpQuickHits) {
    const auto bar = Spawn(R"({"extends": "UI/GameUI/HpBar", "with": {"width": 600}})", UITools::WinParent())
                         ->GetComponent<GameUIHpBar>();
    // Of a width of 600, a loss of 0.1 takes 60 from the fill at once, 600 to 540, and hands the
    // same 60 to the trail.
    bar->SetCurValue(1);
    bar->BeDamage(0.1f);
    EXPECT_FLOAT_EQ(bar->FillWidth(), 540);
    EXPECT_FLOAT_EQ(bar->FollowWidth(), 60);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(bar->FollowWidth(), 60) << "a single hit waits before it shrinks";

    Advance(0.15f);
    // Read and not written down as a number, as the trail may already be shrinking by then and how
    // far depends on the frames.
    const float left = bar->FollowWidth();
    bar->BeDamage(0.1f);
    EXPECT_FLOAT_EQ(bar->FollowWidth(), left + 60);
    // A single hit still stood after 0.15 s; now three steps are enough, so a second hit soon
    // after the first skips the wait.
    Step(3);
    EXPECT_LT(bar->FollowWidth(), left + 60) << "a quick second hit shrinks at once";
    Advance(1);
    EXPECT_FLOAT_EQ(bar->FollowWidth(), 0);

    // Healing widens the fill and clears the trail.
    bar->SetCurValue(0.5f);
    bar->BeDamage(-0.1f);
    EXPECT_FLOAT_EQ(bar->FillWidth(), 360);
    EXPECT_FLOAT_EQ(bar->FollowWidth(), 0);
}

/// A lift that only notes where it was sent.
class StubLift : public Object, public IElevator {
public:
    // Fixed, so the lift counts as standing at 2 even after Transport has been called.
    int Floor() const override { return 2; }
    void Transport(int floor) override { sentTo = floor; }

    // 0 means not sent yet, as the floors in the test are 1 and 2.
    int sentTo = 0;
};

TEST_F(GameUITest, TheCrosshairKicksWithEachShotAndMarksHits) {
    const Transform& cross = TouchTarget("GameUI/Cross").Get().GetTransform();
    for (const auto& [spread, peak] : {std::pair{1.0f, 1.3f}, {5.2f, 2.0f}}) {
        EventTool::Send(EventKey::OnFire, spread);
        // The peak falls on some frame in between, so the largest of ten is kept rather than the
        // value at a guessed one.
        float top = 1;
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            top = std::max(top, cross.LocalScale().x);
        }
        EXPECT_NEAR(top, peak, 0.02f) << spread;
        Advance(0.3f);
        EXPECT_FLOAT_EQ(cross.LocalScale().x, 1);
    }

    EventTool::Send(EventKey::OnHitEnemy, true);
    EXPECT_TRUE(IsShown("GameUI/Kill"));
    EXPECT_FALSE(IsShown("GameUI/Hit"));
    Advance(0.6f);
    EXPECT_FALSE(IsShown("GameUI/Kill"));
}

TEST_F(GameUITest, TheLiftLocksInputForItsSecondAndCannotGoWhereItIs) {
    const auto lift = New<StubLift>();
    UICore::Ins().Open(ElevatorUI::kName, UIArgs(Handle<Object>(lift)));
    EXPECT_TRUE(IsShown("ElevatorUI/Floor2/Here"));
    touch.Tap("ElevatorUI/Floor1");
    EXPECT_TRUE(IsShown("ElevatorUI/Floor1/Lit"));
    EXPECT_TRUE(UILocker::IsUILocked());
    // The floor lights at once, but the lift is told after the second has passed; until then input
    // is locked, so another floor cannot be tapped meanwhile.
    EXPECT_EQ(lift->sentTo, 0);
    Advance(1.1f);
    EXPECT_EQ(lift->sentTo, 1);
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));

    UICore::Ins().Open(ElevatorUI::kName, UIArgs(Handle<Object>(lift)));
    UICore::Ins().GetView<ElevatorUI>(ElevatorUI::kName)->OnClickButton(1);
    Advance(1.1f);
    // Still the 1 of the first ride. The stub stands at 2 as before, and a ride to there would
    // have written 2 here.
    EXPECT_EQ(lift->sentTo, 1) << "the floor that it stands at";
    touch.Tap("ElevatorUI/Close");
    EXPECT_TRUE(UICore::Ins().IsUIOpened(GameUI::kName));
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(GameUITest, TheRunsRecordShowsItsCountsAndAsksForAHarderRunOnlyAfterTheFirst) {
    std::vector<std::string> lessons;
    EventTool::Reg(EventKey::PopupTeachEvent, {hud, [&lessons](const std::string& name) { lessons.push_back(name); }});
    for (const int difficulty : {2, 1}) {
        LevelCore::Ins().gameRecord = {
            .Difficult = difficulty, .DeadCount = 3, .PassTime = 3725, .KillCount = 41, .ConsumeAmmo = 260};
        UICore::Ins().Open(CompletedUI::kName);
        // 3725 is 3600 + 2 * 60 + 5.
        EXPECT_EQ(TextOf("CompletedUI/Time/Value"), "01:02:05");
        EXPECT_EQ(TextOf("CompletedUI/Kills/Value"), "41");
        touch.Tap("CompletedUI/Close");
    }
    EXPECT_THAT(lessons, testing::ElementsAre("SelectDifficultTeach"));
}

TEST_F(GameUITest, TheCreditsAlternateSidesAndShowOnlyTheNamesThatAnEntryHas) {
    const Handle<GivingThanks> credits = UITools::GivingThanks();
    credits->Show();
    Step();
    EXPECT_TRUE(IsShown("GivingThanksUI/Left"));
    EXPECT_FALSE(IsShown("GivingThanksUI/Right"));
    EXPECT_FALSE(IsShown("GivingThanksUI/Left/SubNode"));

    // Within 4.5 s an entry has given way to the next, and the sides alternate: the first left,
    // the second right, the third left again.
    Advance(4.5f);
    EXPECT_TRUE(IsShown("GivingThanksUI/Right/SubNode"));
    for (const auto& [slot, shown] : {std::pair{"Name1", true}, {"Name3", true}, {"Name4", false}, {"Name5", false}}) {
        EXPECT_EQ(IsShown(fmt::format("GivingThanksUI/Right/Names/{}", slot)), shown) << slot;
    }
    Advance(4.5f);
    EXPECT_FALSE(IsShown("GivingThanksUI/Left/Names/Name3")) << "the third entry has two names";

    credits->Hide();
    EXPECT_FALSE(IsShown("GivingThanksUI"));
}

// name ends up in the test's name and in those of the screenshots, so it has to be unique and made
// of letters, digits and underscores, as GoogleTest asks of parameter names.
struct Shape {
    const char* name;
    int width, height;
};

class GameUILookTest : public GameTest, public testing::WithParamInterface<Shape> {};

/// The display over a fight in the hospital, as it stands with a pistol drawn, an enemy hit and the player hurt.
TEST_P(GameUILookTest, AFightCanBeReadAtAGlance) {
    // Before the login, so the display is laid out for this shape from the start.
    Screen::Resize(GetParam().width, GetParam().height);
    server.Arrange(kAccount, [](server::Account& account) {
        for (const int id : kDisplayLessons) account.FinishTutorial(id);
        // A pistol in hand, so that the wheel and its button show it.
        account.GiveWeapon(1010201);
        account.Equip(1010201);
        account.GiveItem(50501, 42);
    });
    LogIn();
    EnterGame(true);
    // Put on top of the small test level. The figures below are models with clips and no enemies
    // of that level, so the display is given its values by hand.
    Assets::Load<Template>("Scenes/Scene2/Scene2")->Instantiate();
    Spawn(R"({"position": [9.75, 0, 17.5], "children": [
        {"name": "Nurse", "model": "Models/Characters/Nurse", "position": [-0.45, 0, 3.6], "rotation": [0, 172, 0],
         "Animator": {"clip": "Clips/Human:BattleWalk"}},
        {"name": "Patient", "model": "Models/Characters/Patient", "position": [0.6, 0, 6], "rotation": [0, 185, 0],
         "Animator": {"clip": "Clips/Human:Walk"}},
        {"name": "Eye", "position": [0, 1.65, 0.8], "rotation": [6, 0, 0], "Camera": {"postProcessing": true},
         "model": "Models/Characters/Hands", "Animator": {"clip": "Clips/Hands:PistolIdle"},
         "overrides": {"Weapon": {"children": [{"name": "Pistol", "model": "Models/Pistol/Pistol"}]}}}]})");

    // What the player, the weapon and the enemy would have told the display.
    SceneObject& hud = GameUI::Get()->GetObject();
    const auto part = [&](std::string_view name) -> SceneObject& { return *hud.FindDescendant(name); };
    for (const char* shown :
         {"Fire", "Fire2", "Reload", "Aim", "Crouch", "Pill", "WheelBtn", "Melee", "Ammo", "Burn", "Hunted"}) {
        part(shown).SetActive(true);
    }
    part("Unseen").SetActive(false);
    EventTool::Send(EventKey::OnPlayerGetHurt, HurtPlayerEffectType::JinZhan);
    const auto bar = part("NormalBar").GetComponent<GameUIHpBar>();
    bar->GetObject().SetActive(true);
    bar->SetText("Nurse", 3);
    bar->SetCurValue(0.7f);
    // After the value, since the loss is taken off what the bar holds: 0.7 less 0.12 leaves 0.58
    // in the fill.
    bar->BeDamage(0.12f);
    part("HealthFill").GetComponent<Image>()->SetFillAmount(0.55f);
    // SetText reads the colour tags, so the rounds get their grey; the plain texts below carry no
    // tags.
    part("Rounds").GetComponent<Text>()->SetText("<color=#ACACAC>7</color>/<color=#ACACAC>42</color>");
    part("PillCount").GetComponent<Text>()->SetPlainText("2");
    part("Seconds").GetComponent<Text>()->SetPlainText("4s");
    Advance(0.3f);

    const int stick = touch.Press("GameUI/Stick");
    touch.MoveBy(stick, {0, 60});
    Screenshot(fmt::format("hud-fight-{}", GetParam().name));
    touch.Release(stick);

    GameUI::Get()->weaponWheel->Show();
    Advance(0.3f);
    Screenshot(fmt::format("hud-wheel-{}", GetParam().name));
    // Hidden before the next scene, as the wheel holds the game paused while it is up.
    GameUI::Get()->weaponWheel->Hide();

    EventTool::Send(EventKey::OnEnterBoat);
    // At full ahead, where the throttle's arrows show beside its read-out.
    const int thumb = touch.Press("GameUI/Throttle");
    touch.MoveBy(thumb, {0, 120 * UITools::UICanvas()->Scale()});
    Advance(0.3f);
    Screenshot(fmt::format("hud-boat-{}", GetParam().name));
    touch.Release(thumb);
    EventTool::Send(EventKey::OnLeaveBoat);

    LevelCore::Ins().CurUnlockedDifficult = 1;
    // Left for last, because opening a window takes the display off the screen.
    UICore::Ins().Open(DeadUI::kName);
    Advance(0.3f);
    Screenshot(fmt::format("hud-dead-{}", GetParam().name));
}

// Three shapes of the same height: 1280, 1600 and 960 over 720 are 16:9, 20:9 and 4:3. The
// function at the end makes the shape's name the suffix of its test.
INSTANTIATE_TEST_SUITE_P(Screens, GameUILookTest,
                         testing::Values(Shape{"16x9", 1280, 720}, Shape{"20x9", 1600, 720}, Shape{"4x3", 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nf
