// The lift, the boat, the puzzles and the porter in the test hall, used by touches against the real server, and what
// the level save keeps of each across a restart.
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "framework/Lang.h"
#include "framework/SceneCore.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UIPopupView.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/talk/NPCTalkUI.h"
#include "ingame_ui/talk/OneDrawGameUI.h"
#include "level/JourneyTest.h"
#include "level/TheLevel.h"
#include "level/cutscenes/TimelineBase.h"
#include "level/gears/Boats.h"
#include "level/gears/Lift.h"
#include "level/gears/Puzzles.h"
#include "level/props/NPCBase.h"
#include "player/PlayerCharacterCtrl.h"
#include "protocol/Messages.h"
#include "server/rules/Account.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr int kPorter = 900000104;
constexpr int kLiftDown = 900000335, kLiftUp = 900000336;
constexpr int kWharf = 900000337, kWreck = 900000338, kHatch = 900000339, kSeaChart = 900000417;
constexpr int kTerminal = 900000340, kPlanks = 900000341, kCardReader = 900000342, kKeySlot = 900000343,
              kStoneButton = 900000344, kCutlass = 900000345, kHoop = 900000346;
constexpr int kKeycard = 50405, kButtonPart = 50408, kStoneKey = 50409, kFuel = 50416;

class WorldGearsTest : public JourneyTest {
protected:
    void Start(const std::function<void(server::Account&)>& arrange = {}) {
        server.Arrange(kAccount, [&](server::Account& account) {
            account.FinishTutorial(static_cast<int>(TeachName::KaiChangTimeline));
            if (arrange) arrange(account);
        });
        LogIn();
        EnterGame(true);
        LevelCore::Ins().ChangeRevivePoint(kTestRevivePoint, {});
        Settle();
    }

    /// Sends the level's changes to the server, quits, and comes back to the test hall.
    void SaveAndRestart() {
        LevelCore::Ins().levelSaveCache.SendSaveToServer();
        Settle();
        Relaunch();
        LogIn();
        EnterGame();
        Settle();
        ASSERT_EQ(LevelCore::Ins().CurLevel()->LevelId(), kTestLevel);
    }

    void StandAt(Vector3 place, float yaw) {
        PlayerCore::Ins().PlayerTransport(place, FromEuler({0, yaw, 0}));
        Step(5);
    }

    template <class T>
    static T& Gear(int pointId) {
        const Handle<T> gear = LevelCore::Ins().GetPoint(pointId)->Instance<T>();
        if (!gear) Fail("{} is not loaded", pointId);
        return *gear;
    }

    /// Uses a locked thing whose key the bag holds, and uses the key in the bag.
    void UseWithKey(int pointId) {
        Use(pointId);
        Await("the bag", [] { return IsShown("BagUI/Use"); }, 5);
        touch.Tap("BagUI/Use");
        Settle();
    }

    /// How many of the level's saves have reached the server.
    size_t SaveCount() const {
        return std::ranges::count_if(server.Requests(), [](const server::Request& request) {
            return request.path == std::to_string(Cmd::LevelSync.id);
        });
    }

    /// The levels' saves that reached the server, with the point's status in each that holds it.
    std::vector<int> SavedStatuses(int pointId) const {
        std::vector<int> statuses;
        for (const server::Request& request : server.Requests()) {
            if (request.path != std::to_string(Cmd::LevelSync.id)) continue;
            protos::LevelSyncReq save;
            save.ParseFromString(request.body);
            for (const auto& point : save.level().saves()) {
                if (point.pointid() == pointId) statuses.push_back(point.status());
            }
        }
        return statuses;
    }
};

// ---- The porter.

class PorterTalkTest : public WorldGearsTest {
protected:
    static NPCTalkUI& Panel() { return *UITools::NPCTalk(); }

    void TalkToThePorter() {
        StandAt({14, 0, 16.6f}, 0);
        Use(kPorter);
        Await("the talk panel", [] { return UITools::IsNPCTalkShown() && Panel().IsTyping(); }, 5);
    }

    /// Taps on until the line has been typed out.
    void FinishTyping() {
        Await("the line", [] { return !Panel().IsTyping(); }, 5);
    }

    static bool ChoiceShown(int index) { return IsShown("NPCTalkUI/Choice" + std::to_string(index)); }
    static bool MarkerShown(int index, const char* marker) {
        return IsShown("NPCTalkUI/Choice" + std::to_string(index) + "/" + marker);
    }
};

TEST_F(PorterTalkTest, ATalkTypesItsLinesOffersChoicesRepliesAndClosesOnTheLastChoice) {
    Start();
    TalkToThePorter();
    // The player stands where the porter wants them, a little to his side and looking down at him, and the game waits.
    EXPECT_LT(Flat(Me(), {14.5f, 0, 16.6f}), 0.01f);
    const Handle<Transform> pivot = PlayerCore::Ins().PlayerCtrl()->CameraPivotTransform();
    EXPECT_NEAR(pivot->LocalEuler().x, 10, 0.01f);
    EXPECT_TRUE(TimeTools::IsPause());
    EXPECT_TRUE(Gear<NPCBase>(kPorter).IsInMotion()) << "the first line comes with a look about";

    // A tap shows a line that is typing whole at once; the next goes on to the next line.
    const std::string first = Lang::Get(224101);
    EXPECT_LT(Panel().ShownText().size(), first.size());
    touch.Tap("NPCTalkUI/Next");
    EXPECT_EQ(Panel().ShownText(), first);
    EXPECT_FALSE(Panel().IsTyping());
    touch.Tap("NPCTalkUI/Next");
    EXPECT_EQ(Panel().CurIndex(), 1);
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(224102));

    // The last step offers three answers; only the last of them ends the talk.
    touch.Tap("NPCTalkUI/Next");
    Step(2);
    Screenshot("talk-choices");
    EXPECT_TRUE(ChoiceShown(0) && ChoiceShown(1) && ChoiceShown(2));
    EXPECT_FALSE(ChoiceShown(3));
    EXPECT_TRUE(MarkerShown(2, "Ends"));
    EXPECT_FALSE(MarkerShown(2, "GoesOn") || MarkerShown(0, "Ends"));
    EXPECT_EQ(TextOf("NPCTalkUI/Choice1"), Lang::Get(224105));
    touch.Tap("NPCTalkUI/Next");
    EXPECT_TRUE(ChoiceShown(0)) << "the next button waits for an answer";

    // An answer types its reply, and the same answers come back.
    touch.Tap("NPCTalkUI/Choice1");
    EXPECT_FALSE(ChoiceShown(0));
    EXPECT_TRUE(Panel().IsTyping());
    touch.Tap("NPCTalkUI/Next");
    EXPECT_EQ(Panel().ShownText(), Lang::Get(224106));
    EXPECT_TRUE(ChoiceShown(1));
    Step(30);
    Screenshot("talk-reply");

    touch.Tap("NPCTalkUI/Choice2");
    EXPECT_FALSE(UITools::IsNPCTalkShown());
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_EQ(StatusOf(kPorter), PointStatus::On);
    Step(5);
    EXPECT_TRUE(IsShown("GameUI/Stick")) << "the display is back";

    // Talked to, he says his later lines, also after a restart.
    TalkToThePorter();
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(224108));
    touch.Tap("NPCTalkUI/Next");
    FinishTyping();

    // Typed out in full this time: its colour tag never shows half typed, nor without the letter after it.
    touch.Tap("NPCTalkUI/Choice0");
    const std::string reply = Lang::Get(224106);
    ASSERT_NE(reply.find("<color="), std::string::npos);
    while (Panel().IsTyping()) {
        Step();
        const std::string& shown = Panel().ShownText();
        ASSERT_TRUE(reply.starts_with(shown)) << shown;
        EXPECT_EQ(std::ranges::count(shown, '<'), std::ranges::count(shown, '>')) << shown;
        EXPECT_FALSE(shown.ends_with('>')) << shown;
    }
    EXPECT_EQ(Panel().ShownText(), reply);
    EXPECT_TRUE(ChoiceShown(0) && ChoiceShown(1));
    touch.Tap("NPCTalkUI/Choice1");
    EXPECT_FALSE(UITools::IsNPCTalkShown());

    SaveAndRestart();
    EXPECT_EQ(StatusOf(kPorter), PointStatus::On);
    TalkToThePorter();
    FinishTyping();
    EXPECT_EQ(Panel().ShownText(), Lang::Get(224108));
}

// ---- The lift.

TEST_F(WorldGearsTest, TheLiftRidesToTheChosenFloorWithInputLockedThroughBothCutscenes) {
    Start();
    StandAt({31.7f, 0, 3.8f}, 180);
    Use(kLiftDown);
    Await("the lift's panel", [] { return IsShown("ElevatorUI/Floor2"); }, 5);
    Screenshot("lift-panel");
    EXPECT_TRUE(IsShown("ElevatorUI/Floor1/Here"));

    // This floor's button does nothing.
    touch.Tap("ElevatorUI/Floor1");
    Step(70);
    EXPECT_TRUE(IsShown("ElevatorUI/Floor2"));
    EXPECT_FALSE(UILocker::IsUILocked());

    const size_t saves = SaveCount();
    touch.Tap("ElevatorUI/Floor2");
    Await("the ride", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 5);
    bool unlocked = false;
    const Vector3 out{6, 2, 26.8f};
    // The leaving cutscene's doors have parted a little over two seconds after it begins.
    int framesThere = 0;
    Await(
        "the gallery",
        [&] {
            unlocked |= !UILocker::IsUILocked() && Flat(Me(), out) > 0.01f;
            if (Flat(Me(), out) < 0.01f && TimelineBase::CurPlayingTimeline() &&
                ++framesThere == static_cast<int>(2.2f / kFrame)) {
                Screenshot("lift-arriving");
            }
            return Flat(Me(), out) < 0.01f && !UILocker::IsUILocked();
        },
        20);
    EXPECT_FALSE(unlocked) << "input was free during the ride";
    EXPECT_NEAR(Me().y, 2, 0.05f);
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline());
    EXPECT_FALSE(UITools::Mask()->GetObject().IsActiveInHierarchy()) << "the black has lifted";
    Settle();
    EXPECT_EQ(SaveCount(), saves) << "a ride is not saved";
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kTestRevivePoint);

    // A locked lift only shows its tip; a floor that has no lift leaves the player where they are.
    LevelCore::Ins().GetPoint(kLiftUp)->SetStatus(PointStatus::Lock);
    EXPECT_EQ(Gear<Elevator_Gear>(kLiftUp).Interact(), InteractResult::InteractTips);
    EXPECT_EQ(Gear<Elevator_Gear>(kLiftUp).InteractTips(), 224002);
    EXPECT_FALSE(UICore::Ins().IsUIOpened(ElevatorUI::kName));
    Gear<Elevator_Gear>(kLiftUp).Transport(3);
    Step(5);
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_LT(Flat(Me(), out), 0.01f);
    // Nor does a floor whose car the scene does not have, as in a scene that lacks one of the level's floors: its
    // cutscenes would have nowhere to play.
    LevelContainer::SpecialObject(14).DestroyNow();
    Gear<Elevator_Gear>(kLiftUp).Transport(1);
    Step(70);
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline());
    EXPECT_LT(Flat(Me(), out), 0.01f);
}

// ---- The boat.

TEST_F(WorldGearsTest, AFuelledWharfBoardsTheBoatAndItsCircleTakesThePlayerAshoreWhenAsked) {
    Start([](server::Account& account) { account.GiveItem(kFuel, 1); });
    StandAt({8.3f, 0, 17.5f}, 150);
    UseWithKey(kWharf);
    EXPECT_EQ(StatusOf(kWharf), PointStatus::On);
    EXPECT_EQ(SavedStatuses(kWharf), std::vector{static_cast<int>(PointStatus::On)}) << "saved at once, once";

    auto& wharf = Gear<Wharf_Gear>(kWharf);
    const Handle<SceneObject> ring = wharf.BoatPos()->GetObject().ChildAt(0);
    EXPECT_EQ(wharf.GetInteractStyle(), InteractStyle::OnBoat);
    Use(kWharf);
    Await("the boat", [] { return PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);
    EXPECT_LT(Flat(Me(), wharf.BoatPos()->Position()), 0.01f);
    EXPECT_FALSE(ring->IsActiveSelf()) << "the boat lies in its own circle";
    EXPECT_EQ(wharf.GetInteractStyle(), InteractStyle::OffBoat);
    Screenshot("boat-boarded");

    // Away from the wharf the circle shows again; coming back into it asks, and a no leaves the player boating. The
    // boat is broad and the hall crowded, so it is carried out and back rather than steered.
    const auto comeBack = [&] {
        StandAt({22, 0, 19}, 90);
        ASSERT_GT(Flat(Me(), wharf.BoatPos()->Position()), 7) << "the boat has left the circle";
        EXPECT_TRUE(ring->IsActiveSelf());
        EXPECT_FALSE(IsShown("CommonTextPopup/Confirm"));
        StandAt({10, 0, 20.5f}, 180);
        Await("the question", [] { return IsShown("CommonTextPopup/Confirm"); }, 10);
    };
    comeBack();
    EXPECT_TRUE(TimeTools::IsPause());
    Step(30);
    Screenshot("boat-mooring");
    touch.Tap("CommonTextPopup/Cancel");
    Step(2);
    EXPECT_FALSE(TimeTools::IsPause());
    EXPECT_TRUE(PlayerCore::Ins().IsInBoat());

    comeBack();
    touch.Tap("CommonTextPopup/Confirm");
    Await("the shore", [] { return !PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);
    EXPECT_LT(Flat(Me(), wharf.ShorePos()->Position()), 0.01f);
    EXPECT_FALSE(ring->IsActiveSelf());
    EXPECT_FALSE(TimeTools::IsPause());

    SaveAndRestart();
    EXPECT_EQ(StatusOf(kWharf), PointStatus::On);
    EXPECT_EQ(Gear<Wharf_Gear>(kWharf).GetInteractStyle(), InteractStyle::OnBoat);
}

TEST_F(WorldGearsTest, TheSunkenShipsWayInShowsOnceTheSeaChartIsFoundAndAfterARestart) {
    Start();
    const auto wayIn = [] { return Gear<ChenChuanRuKou_Gear>(kWreck).GetObject().Find("BoatPos"); };
    EXPECT_FALSE(wayIn()->IsActiveSelf());

    StandAt({12, 0, 5.8f}, 0);
    PickUp(kSeaChart);
    EXPECT_TRUE(wayIn()->IsActiveSelf()) << "at once";

    SaveAndRestart();
    EXPECT_TRUE(wayIn()->IsActiveSelf());
}

TEST_F(WorldGearsTest, FromTheBoatThePlayerGoesAboardTheSunkenShipAndBackOutIntoTheBoat) {
    Start([](server::Account& account) {
        account.GiveItem(kFuel, 1);
        account.GiveItem(ChenChuanRuKou_Gear::kChart, 1);
    });
    StandAt({8.3f, 0, 17.5f}, 150);
    UseWithKey(kWharf);
    Use(kWharf);
    Await("the boat", [] { return PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked(); }, 10);

    // The boat is too broad to be brought about the hall, so the entrance is used as its circle's yes uses it.
    Gear<ChenChuanRuKou_Gear>(kWreck).Interact();
    Await(
        "the ship",
        [] {
            return SceneCore::Ins().IsCurScene("TestHallAnnex") && !PlayerCore::Ins().IsInBoat() &&
                   !UILocker::IsUILocked();
        },
        20);
    EXPECT_LT(Flat(Me(), PlaceOf(900000002)), 0.01f);

    // The way out puts the player back into the boat where it waits, and its circle does not ask at once.
    StandAt({50.4f, 0, 20.5f}, 90);
    Use(kHatch);
    Await(
        "the boat again",
        [] {
            return SceneCore::Ins().IsCurScene("TestHall") && PlayerCore::Ins().IsInBoat() && !UILocker::IsUILocked();
        },
        20);
    EXPECT_LT(Flat(Me(), {5.5f, 0, 9}), 0.5f);
    Step(30);
    EXPECT_FALSE(IsShown("CommonTextPopup/Confirm"));
    EXPECT_FALSE(ChenChuanCircle::OutFromChenChuan());
}

// ---- The puzzles.

class OneStrokeTest : public WorldGearsTest {
protected:
    static OneDrawGameUI& Window() { return *UITools::UIRoot()->GetComponentInChildren<OneDrawGameUI>(); }

    /// Presses the first node and slides the finger over the others in turn, then lifts it.
    void Stroke(std::initializer_list<int> ids) {
        const auto node = [](int id) { return TouchTarget(Window().NodeOf(id)->GetObject()); };
        const int finger = touch.Press(node(*ids.begin()));
        for (auto id = ids.begin() + 1; id != ids.end(); ++id) touch.MoveTo(finger, Touches::PointOn(node(*id)));
        touch.Release(finger);
    }
};

TEST_F(OneStrokeTest, TheTerminalOpensOnceEveryLineIsDrawnInOneStrokeAndStraysChangeNothing) {
    Start();
    // Without the skill that it asks for, the terminal only shows its tip.
    LevelCore::Ins().GetPoint(kTerminal)->TempArg()->Int2Arg = 1;
    EXPECT_EQ(Gear<HeiKe_Gear>(kTerminal).Interact(), InteractResult::InteractTips);
    EXPECT_EQ(Gear<HeiKe_Gear>(kTerminal).InteractTips(), 224004);
    EXPECT_FALSE(UICore::Ins().IsUIOpened(OneDrawGameUI::kName));
    LevelCore::Ins().GetPoint(kTerminal)->TempArg()->Int2Arg = 0;

    StandAt({17, 0, 12.6f}, 0);
    Use(kTerminal);
    Await("the puzzle", [] { return UICore::Ins().IsUIOpened(OneDrawGameUI::kName); }, 5);
    ASSERT_EQ(Window().Nodes().size(), 5u);
    EXPECT_EQ(Window().Links().size(), 8u) << "a pair listed at both ends is one line";
    Screenshot("one-stroke");

    // A node that no undrawn line joins to the end of the stroke changes nothing, nor does going back along a line.
    Stroke({5, 1});
    EXPECT_EQ(Window().DrawnCount(), 0u);
    EXPECT_EQ(Window().PathEnd()->GetData().id, 5);
    touch.Tap("OneDrawGameUI/Reset");
    EXPECT_FALSE(Window().PathEnd());
    Stroke({1, 3, 1});
    EXPECT_EQ(Window().DrawnCount(), 1u);
    EXPECT_EQ(Window().PathEnd()->GetData().id, 3);
    Screenshot("one-stroke-drawing");

    // From a lower corner, every line once.
    touch.Tap("OneDrawGameUI/Reset");
    Stroke({1, 3, 5, 4, 3, 2, 4, 1, 2});
    EXPECT_TRUE(IsShown("OneDrawGameUI/Win"));
    EXPECT_FALSE(IsShown("OneDrawGameUI/Reset") || IsShown("OneDrawGameUI/Close"));
    Step(60);
    Screenshot("one-stroke-won");
    ASSERT_TRUE(Window().IsWin());
    touch.Tap("OneDrawGameUI/Win/Tap");
    EXPECT_FALSE(UICore::Ins().IsUIOpened(OneDrawGameUI::kName));
    EXPECT_EQ(StatusOf(kTerminal), PointStatus::On);
    EXPECT_FALSE(Gear<HeiKe_Gear>(kTerminal).CanInteract());

    SaveAndRestart();
    EXPECT_EQ(StatusOf(kTerminal), PointStatus::On);
}

TEST_F(WorldGearsTest, TheStoneKeyAndItsButtonPlayTheirCutsceneOnlyInOrderAndTheBallDrops) {
    Start([](server::Account& account) {
        for (const int item : {kKeycard, kButtonPart, kStoneKey}) account.GiveItem(item, 1);
    });
    // The card reader takes its card, and its lamp turns from red to green.
    const auto lamp = [](const char* colour) {
        return IsShown(Gear<NeedItem_Gear>(kCardReader).GetObject().Find(colour));
    };
    EXPECT_TRUE(lamp("Red"));
    EXPECT_FALSE(lamp("Green"));
    StandAt({19, 0, 12.6f}, 0);
    UseWithKey(kCardReader);
    EXPECT_EQ(StatusOf(kCardReader), PointStatus::On);
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kKeycard), 1);
    EXPECT_FALSE(lamp("Red"));
    EXPECT_TRUE(lamp("Green"));

    // The button first needs its part; then, with the slot still empty, it only shows its tip.
    StandAt({23, 0, 12.6f}, 0);
    UseWithKey(kStoneButton);
    EXPECT_EQ(StatusOf(kStoneButton), PointStatus::Off);
    EXPECT_TRUE(LevelContainer::SpecialObject(HeCiAnNiu_Gear::kRevealed).IsActiveSelf());
    EXPECT_EQ(Gear<HeCiAnNiu_Gear>(kStoneButton).Interact(), InteractResult::InteractTips);
    EXPECT_FALSE(TimelineBase::CurPlayingTimeline());

    StandAt({21, 0, 12.6f}, 0);
    UseWithKey(kKeySlot);
    EXPECT_EQ(StatusOf(kKeySlot), PointStatus::Off);
    EXPECT_TRUE(IsShown(Gear<HeCiYaoShi_Gear>(kKeySlot).GetObject().Find("StoneKey")));
    EXPECT_FALSE(Gear<HeCiYaoShi_Gear>(kKeySlot).CanInteract());

    // The slot's status is read from the level save, which has it now: the button plays the cutscene.
    StandAt({23, 0, 12.6f}, 0);
    Use(kStoneButton);
    Await("the cutscene", [] { return static_cast<bool>(TimelineBase::CurPlayingTimeline()); }, 5);
    Step(60);
    Screenshot("stone-button-cutscene");
    Await("its end", [] { return !TimelineBase::CurPlayingTimeline(); }, 10);
    EXPECT_EQ(StatusOf(kStoneButton), PointStatus::On);
    EXPECT_EQ(StatusOf(kKeySlot), PointStatus::On) << "the button's message switched the slot on";
    EXPECT_FALSE(IsShown(Gear<HeCiYaoShi_Gear>(kKeySlot).GetObject().Find("StoneKey")));
    EXPECT_TRUE(Gear<LanQiu_Gear>(kHoop).HasPlayed());
    EXPECT_FALSE(Gear<HeCiAnNiu_Gear>(kStoneButton).CanInteract());

    SaveAndRestart();
    EXPECT_EQ(StatusOf(kCardReader), PointStatus::On);
    EXPECT_TRUE(lamp("Green"));
    EXPECT_EQ(StatusOf(kKeySlot), PointStatus::On);
    EXPECT_EQ(StatusOf(kStoneButton), PointStatus::On);
    EXPECT_FALSE(Gear<LanQiu_Gear>(kHoop).HasPlayed()) << "the ball drops once for each time it is produced";
    EXPECT_TRUE(LevelContainer::SpecialObject(HeCiAnNiu_Gear::kRevealed).IsActiveSelf());
}

TEST_F(WorldGearsTest, OnlyAStrongPlayerTearsTheBoardsDownAndTheyStayDown) {
    Start();
    LevelCore::Ins().GetPoint(kPlanks)->TempArg()->Int1Arg = 1;
    EXPECT_EQ(Gear<ManLiMuTiao_Gear>(kPlanks).Interact(), InteractResult::InteractTips);
    EXPECT_EQ(StatusOf(kPlanks), PointStatus::Show);
    LevelCore::Ins().GetPoint(kPlanks)->TempArg()->Int1Arg = 0;

    StandAt({28, 0, 12.6f}, 0);
    Use(kPlanks);
    EXPECT_EQ(StatusOf(kPlanks), PointStatus::Destroy);
    const Handle<SceneObject> plank = Gear<ManLiMuTiao_Gear>(kPlanks).GetObject().Find("Plank1");
    const float height = plank->GetTransform().Position().y;
    Step(30);
    EXPECT_LT(plank->GetTransform().Position().y, height - 0.05f) << "the boards fall";
    Advance(ManLiMuTiao_Gear::kCloseSeconds);
    EXPECT_FALSE(plank->IsActiveSelf());

    SaveAndRestart();
    EXPECT_EQ(StatusOf(kPlanks), PointStatus::Destroy);
    EXPECT_FALSE(LevelCore::Ins().GetPoint(kPlanks)->IsLoaded());
}

TEST_F(WorldGearsTest, TheCutlassIsThePlayersOnceTakenAndIsGoneFromItsRack) {
    Start();
    StandAt({1.6f, 0, 11.5f}, -90);
    Use(kCutlass);
    Await("the weapon's presentation", [] { return IsShown("DrawAniPopUp"); }, 10);
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(HaiDaoWanDao_Gear::kWeapon)->Level(), 0);
    EXPECT_EQ(StatusOf(kCutlass), PointStatus::Destroy);
    EXPECT_EQ(SavedStatuses(kCutlass), std::vector{static_cast<int>(PointStatus::Destroy)});

    SaveAndRestart();
    EXPECT_FALSE(LevelCore::Ins().GetPoint(kCutlass)->IsLoaded());
}

}  // namespace
}  // namespace nf
