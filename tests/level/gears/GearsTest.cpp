// The gears, props and drops in a small hall of points, against the real server: keys open doors, containers give up
// what they hold, pick-ups ask for what the bag has room for, and refusals leave things usable.
#include "bake/rooms/Plan.h"
#include "config/ItemRecords.h"
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/LayerTools.h"
#include "framework/SaveCore.h"
#include "framework/ui/FlyFont.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "level/LevelCore.h"
#include "level/TheLevel.h"
#include "level/gears/Containers.h"
#include "level/gears/Doors.h"
#include "level/gears/SimpleGears.h"
#include "level/points/LevelPointKinds.h"
#include "level/props/DropReward.h"
#include "level/props/PropKinds.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "protocol/Messages.h"
#include "screens/character/ItemDetailUI.h"
#include "server/rules/Account.h"
#include "services/ArmorCore.h"
#include "services/BagCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"
#include "support/GameTest.h"

namespace nf {
namespace {

constexpr int kKey = 50401;
constexpr int kPistolRounds = 50501;  // Carries 60.
constexpr int kBottleItem = 50507;
constexpr int kHerb = 50303;

// The hall's points.
constexpr int kKeyDoor = 900000101;
constexpr int kPlainDoor = 900000102;
constexpr int kOneWayDoor = 900000103;
constexpr int kSafe = 900000104;
// LoadHall repeats this id as a plain number in the safe's argument, and does the same for the
// contents of the crate, the floating chest and the body bag, and for the door that the bolt bars.
// An id changed here has to be changed there too, or the container loses its contents.
constexpr int kSafeProp = 900000105;
constexpr int kCrate = 900000106;
constexpr int kCrateProp = 900000107;
constexpr int kRounds = 900000108;
constexpr int kMoreRounds = 900000109;
constexpr int kBottle = 900000110;
constexpr int kRevive = 900000111;
constexpr int kHerbProp = 900000112;
constexpr int kTrigger = 900000113;
constexpr int kRadio = 900000114;
constexpr int kNote = 900000115;
constexpr int kBolt = 900000116;
constexpr int kBarredDoor = 900000117;
constexpr int kWall = 900000118;
constexpr int kFloater = 900000119;
constexpr int kFloaterProp = 900000120;
constexpr int kBodyBag = 900000121;
constexpr int kBodyBagProp = 900000122;
constexpr int kGun = 900000123;
constexpr int kSmock = 900000124;
// The weapon's id also stands as a number in the gun's argument in LoadHall and in the model path
// that its test looks up.
constexpr int kShotgunWeapon = 1030201, kSmockArmour = 10201;

// Builds the JSON of one gear. The doubled braces are fmt's way to write a single one. The place
// and the argument go in as they are, so they must be valid JSON themselves, and argType must name
// the kind that has the argument's fields.
std::string Gear(const std::string& name, int id, const std::string& type, const std::string& status,
                 const std::string& arg, const std::string& place = "[0, 0, 0]",
                 const std::string& argType = "LevelPointArg") {
    return fmt::format(R"({{"name": "{}", "position": {}, "LevelPointGear": {{"pointId": {}, "gearType": "{}",
        "initStatus": "{}", "arg": {}, "argType": "{}"}}}})",
                       name, place, id, type, status, arg, argType);
}

// A prop gets no position of its own, so all of them lie at the hall's origin, where the player
// stands. The default status is Show even for a prop inside a container: it is the container that
// keeps it out of sight.
std::string Prop(const std::string& name, int id, int item, int count, const std::string& status = "Show") {
    return fmt::format(R"({{"name": "{}", "LevelPointProp": {{"pointId": {}, "propId": {}, "propNum": {},
        "initStatus": "{}", "argType": "Prop_Arg"}}}})",
                       name, id, item, count, status);
}

class GearsTest : public GameTest {
protected:
    // The account is arranged before the login, so the client starts from it instead of having to
    // be told of a change.
    void LogInWith(const std::function<void(server::Account&)>& arrange) {
        server.Arrange(kAccount, arrange);
        LogIn();
    }

    /// Loads the hall, as an area of the test level would: every point gets its behaviour, then the area is over. The
    /// player stands at its origin, on a floor: the points are culled by their distance from the player, and one-way
    /// doors look at the side that the player is on.
    void LoadHall() {
        // The box is 1 high and its centre lies at -0.5, which puts the top of the floor at height
        // 0, level with the points.
        const Handle<SceneObject> floor = SceneObject::Create("Floor");
        floor->SetLayer(LayerTools::Ground);
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        Scheduler::Start(PlayerCore::Ins().LoadPlayerTemplate_EnterGame());
        // The player's template loads in a routine of its own, and the points below are culled by
        // their distance from the player, so the hall waits until there is one.
        Await("the player", [] { return static_cast<bool>(PlayerCore::Ins().PlayerCtrl()); });

        // Doors are set around the origin so that their place decides which side the player is on:
        // the one-way door at z 4 opens to them, and the barred one of the same type at z -4
        // refuses.
        const std::vector<std::string> points{
            Gear("KeyDoor", kKeyDoor, "YiYuanDoor1_Gear", "Lock",
                 R"({"Bool2Arg": true, "Int1Arg": 50401, "Int2Arg": 220802})"),
            Gear("PlainDoor", kPlainDoor, "YiYuanDoor2_Gear", "Off", R"({"Int2Arg": 220804})", "[3, 0, 0]"),
            Gear("OneWayDoor", kOneWayDoor, "YiYuanSingleDirDoor1_Gear", "Off",
                 R"({"Bool1Arg": true, "Int2Arg": 220803})", "[0, 0, 4]"),
            Gear("Safe", kSafe, "BaoXianXiang_Gear", "Lock",
                 R"({"Int1Arg": 900000105, "Str1Arg": "50401", "Int2Arg": 220805})", "[-3, 0, 0]"),
            Prop("SafeProp", kSafeProp, kHerb, 2),
            Gear("Crate", kCrate, "PoSuiMuXiang_Gear", "Show", R"({"Int1Arg": 900000107})", "[-5, 0, 0]"),
            Prop("CrateProp", kCrateProp, kPistolRounds, 5),
            Prop("Rounds", kRounds, kPistolRounds, 30),
            Prop("MoreRounds", kMoreRounds, kPistolRounds, 30),
            Prop("Bottle", kBottle, kBottleItem, 1),
            Gear("Revive", kRevive, "RevivePoint_Gear", "Show", "{}", "[6, 0, 0]"),
            Prop("HerbProp", kHerbProp, kHerb, 1),
            Gear(
                "Trigger", kTrigger, "Trigger_Gear", "Show",
                R"({"pos": [[0, 0, 8], [2, 0, 8]], "scale": [1, 1], "rot": [0, 0], "boxCenter": [0, 0], "boxSize": [2, 2]})",
                "[0, 0, 0]", "Trigger_Arg"),
            Gear("Radio", kRadio, "Audio_Gear", "Hide",
                 R"({"Str1Arg": "Wood_open", "Bool1Arg": true, "Float2Arg": 12})"),
            Gear("Note", kNote, "BingRenShiTi_Gear", "Show", R"({"Int1Arg": 220808})"),
            Gear("Bolt", kBolt, "DanXiangMenShuan_Gear", "Show", R"({"Int1Arg": 900000117})", "[0, 0, -4]"),
            // Facing the player: barred on their side.
            Gear("BarredDoor", kBarredDoor, "YiYuanSingleDirDoor1_Gear", "Off",
                 R"({"Bool1Arg": true, "Int2Arg": 220803})", "[0, 0, -4]"),
            Gear("Floater", kFloater, "PiaoFuMuXiang_Gear", "Show", R"({"Int1Arg": 900000120})", "[-8, 0, 0]"),
            Prop("FloaterProp", kFloaterProp, kHerb, 1),
            Gear("BodyBag", kBodyBag, "ShiTi_Gear", "Lock",
                 R"({"Int1Arg": 900000122, "Int2Arg": 50401, "Str1Arg": "220807"})", "[-10, 0, 0]"),
            Prop("BodyBagProp", kBodyBagProp, kHerb, 1),
            Gear("Gun", kGun, "YuanZhangShiWuQiang_Gear", "Show", R"({"Int1Arg": 1030201})", "[8, 0, 0]"),
            Prop("Smock", kSmock, kSmockArmour, 1),
            Gear("Wall", kWall, "TouMingWall_Gear", "Show",
                 R"({"cLPos": [[0, 1, 0], [2, 1, 0]], "cLRot": [[0, 0, 0], [0, 90, 0]], "cLScale": [[2, 2, 0.2]]})",
                 "[0, 0, 10]", "TouMingWall_Arg"),
        };
        std::string hall = R"({"TheLevel": {"levelId": 90000}, "children": [)";
        for (size_t i = 0; i < points.size(); ++i) hall += (i ? ", " : "") + points[i];
        WriteAsset("Tests/GearHall.object.json", hall + "]}");
        level = AssetMgr::LoadObjectSync("Tests/GearHall")->GetComponent<TheLevel>();
        // The status written in the JSON is applied before the instance is made, so a behaviour
        // starts in the right state, such as a locked door or a silent radio.
        for (const Handle<LevelPoint>& point : level->AllPoints()) {
            point->InitLoad(point->InitStatus());
            point->LoadInstance();
        }
        // The number is the levelId given to the hall above. It is sent after the loop, so a gear
        // that reacts to it finds the instances of the points it names.
        EventTool::Send(EventKey::OnLevelUnitParentLoadOver, 90000);
    }

    Handle<LevelPoint> Point(int id) const { return level->GetPoint(id); }
    template <class T>
    T& Behaviour(int id) const {
        // Both the point and an instance of that kind must exist, as nothing is checked here. The
        // reference belongs to the instance of the moment: after UnloadInstance and LoadInstance,
        // ask again instead of using the old one.
        return *Point(id)->Instance<T>();
    }
    // Looks at whether the object is active, not at the point's status. A prop in a shut container
    // has the status Show and is still not shown.
    static bool Shown(const LevelPoint& point) { return point.Instance()->GetObject().IsActiveSelf(); }

    /// The bodies of the requests of that kind, oldest first.
    template <class Request, class Reply>
    std::vector<Request> Sent(Exchange<Request, Reply> exchange) const {
        // The server's record names a request by its number in text, so the exchange's id is
        // compared as a string. The list holds all that were sent so far, not those since the last
        // call, which is why tests expect totals such as 1 and then 2.
        std::vector<Request> sent;
        for (const server::Request& request : server.Requests()) {
            if (request.path != std::to_string(exchange.id)) continue;
            sent.emplace_back().ParseFromString(request.body);
        }
        return sent;
    }

    Handle<TheLevel> level;
};

// A shut door that left a margin of its doorway open would show the room that it keeps, round its edges and over its
// top, and an open one would stand out into its own doorway from a hinge short of the jamb.
TEST_F(GearsTest, AShutDoorFillsThePlansDoorwayToItsJambsAndLintel) {
    LogInWith([](server::Account&) {});
    LoadHall();
    const Vector2 doorway = bake::kDoorSize;
    // The frame reaches a centimetre into the doorway, and the leaf keeps a few more clear of it.
    constexpr float kFrame = 0.01f, kClearance = 0.05f;
    for (const int id : {kKeyDoor, kPlainDoor, kOneWayDoor, kBarredDoor}) {
        SCOPED_TRACE(id);
        SceneObject& door = Behaviour<DoorRotate_Gear>(id).GetObject();
        // An open leaf would have quite other bounds, so the measurements below mean something
        // only once this holds.
        ASSERT_NEAR(door.Find("Leaf")->GetTransform().LocalEuler().y, 0, 0.5f) << "shut";
        const Bounds leaf = door.Find("Leaf")->GetComponent<MeshRenderer>()->WorldBounds();
        const Vector3 middle = door.GetTransform().Position();
        // The bounds are in world axes and a door may stand along x or z. The larger reach is the
        // leaf's width and the smaller its thickness, so taking the maximum works for both. With a
        // doorway 2 wide, each edge would have to lie between 0.95 and 0.99 from the middle.
        const float across = std::max(leaf.max.x - middle.x, leaf.max.z - middle.z);
        const float back = std::max(middle.x - leaf.min.x, middle.z - leaf.min.z);
        EXPECT_GT(across, doorway.x / 2 - kClearance);
        EXPECT_GT(back, doorway.x / 2 - kClearance);
        EXPECT_LT(std::max(across, back), doorway.x / 2 - kFrame) << "it would scrape the jambs";
        EXPECT_GT(leaf.max.y - middle.y, doorway.y - kClearance);
        EXPECT_LT(leaf.max.y - middle.y, doorway.y - kFrame) << "it would scrape the lintel";
    }
}

TEST_F(GearsTest, AKeyOpensItsDoorAndTheOpenDoorReachesTheServer) {
    LogInWith([](server::Account& account) { account.GiveItem(kKey, 1); });
    LoadHall();
    auto& door = Behaviour<DoorRotate_Gear>(kKeyDoor);
    EXPECT_EQ(door.GetInteractStyle(), InteractStyle::Key);

    // The bag window would call this once the key is chosen.
    door.MatchSuccess();
    EXPECT_EQ(Point(kKeyDoor)->CurStatus(), PointStatus::On);
    // The use of the key is noted in the save cache as the door opens. It goes to the server with
    // the door's status when the cache is sent.
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetPropUseCount(kKey), 1);
    Step(90);
    EXPECT_NEAR(door.GetObject().Find("Leaf")->GetTransform().LocalEuler().y, 90, 0.5f);

    LevelCore::Ins().levelSaveCache.SendSaveToServer();
    Settle();
    const std::vector<protos::LevelSyncReq> saves = Sent(Cmd::LevelSync);
    // One request with one point in it: opening the door sent nothing by itself, and the swing did
    // not add a second entry.
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_EQ(saves[0].level().saves_size(), 1);
    EXPECT_EQ(saves[0].level().saves(0).pointid(), kKeyDoor);
    EXPECT_EQ(saves[0].level().saves(0).status(), static_cast<int>(PointStatus::On));

    // Produced again, as after a reload, it stands open at once, and no longer blocks the enemies' way.
    const auto blocks = [this] {
        // Looks the door up anew at each call, since the checks below are made across reloads of
        // the instance.
        return Behaviour<DoorRotate_Gear>(kKeyDoor).GetComponent<NavObstacle>()->IsEnabled();
    };
    EXPECT_FALSE(blocks());
    // No step follows the reload, so an angle of 90 means that the leaf was placed there and did
    // not swing.
    Point(kKeyDoor)->UnloadInstance(true);
    Point(kKeyDoor)->LoadInstance();
    EXPECT_NEAR(Behaviour<DoorRotate_Gear>(kKeyDoor).GetObject().Find("Leaf")->GetTransform().LocalEuler().y, 90, 0.5f);
    EXPECT_FALSE(blocks());
    // The pooled instance, produced locked for a new run, blocks it again.
    Point(kKeyDoor)->UnloadInstance(true);
    // The status is changed while the point has no instance, so the next one is produced locked
    // instead of being turned from open to locked before the eye.
    Point(kKeyDoor)->SetStatus(PointStatus::Lock);
    Point(kKeyDoor)->LoadInstance();
    EXPECT_TRUE(blocks());
}

// The same door as in the test before, but by the player's own way: with the key in the bag, a tap
// on the door opens the bag on it, and the Use button there unlocks the door and closes the
// window.
TEST_F(GearsTest, TheBagThatALockedDoorOpensUsesItsKeyThere) {
    LogInWith([](server::Account& account) { account.GiveItem(kKey, 1); });
    LoadHall();
    Behaviour<DoorRotate_Gear>(kKeyDoor).Interact();
    ASSERT_TRUE(UICore::Ins().IsUIOpened("BagUI"));
    touch.Tap("BagUI/Use");
    EXPECT_FALSE(UICore::Ins().IsUIOpened("BagUI"));
    EXPECT_EQ(Point(kKeyDoor)->CurStatus(), PointStatus::On);

    // Opened with nothing that fits, it offers nothing.
    UICore::Ins().Open("BagUI", {Handle<GearBase>(&Behaviour<GearBase>(kPlainDoor))});
    EXPECT_FALSE(IsShown("BagUI/Use"));
}

TEST_F(GearsTest, ASafeWithoutALockShowsWhatItHoldsAsATapOpensIt) {
    LogInWith([](server::Account&) {});
    LoadHall();
    // Off takes the place of the Lock that the hall gives the safe, so no key is needed though the
    // account has none. The contents must appear within the same call, with no step for the door's
    // swing.
    Point(kSafe)->SetStatus(PointStatus::Off);
    EXPECT_FALSE(Shown(*Point(kSafeProp)));
    Behaviour<BaoXianXiang_Gear>(kSafe).Interact();
    EXPECT_EQ(Point(kSafe)->CurStatus(), PointStatus::On);
    EXPECT_TRUE(Shown(*Point(kSafeProp)));
}

TEST_F(GearsTest, DoorsAnswerTapsByTheirLockTheirSideAndTheirMotion) {
    LogInWith([](server::Account&) {});
    LoadHall();
    // Without the key, a locked door only shows its tip.
    auto& keyDoor = Behaviour<DoorRotate_Gear>(kKeyDoor);
    EXPECT_EQ(keyDoor.Interact(), InteractResult::InteractTips);
    EXPECT_FALSE(UICore::Ins().IsUIOpened("BagUI"));
    EXPECT_EQ(Point(kKeyDoor)->CurStatus(), PointStatus::Lock);

    // A two-way door opens, ignores a tap while it swings, and closes on the next.
    auto& plain = Behaviour<DoorRotate_Gear>(kPlainDoor);
    EXPECT_EQ(plain.Interact(), InteractResult::Success);
    EXPECT_EQ(Point(kPlainDoor)->CurStatus(), PointStatus::On);
    // While this is set a tap must change nothing. If it did, the door's status would turn to Off
    // halfway through its opening. The 90 steps afterwards let the swing end, so the next tap
    // counts.
    EXPECT_TRUE(plain.IsAnimating);
    plain.Interact();
    EXPECT_EQ(Point(kPlainDoor)->CurStatus(), PointStatus::On);
    Step(90);
    plain.Interact();
    EXPECT_EQ(Point(kPlainDoor)->CurStatus(), PointStatus::Off);

    // The player stands at the origin. Facing away from them, the one-way door opens; facing them, it refuses.
    auto& oneWay = Behaviour<DoorRotate_Gear>(kOneWayDoor);
    EXPECT_EQ(oneWay.Interact(), InteractResult::Success);
    EXPECT_EQ(Point(kOneWayDoor)->CurStatus(), PointStatus::On);
    // Unlike the two-way door, a one-way door that stands open takes no tap to close it.
    EXPECT_FALSE(oneWay.CanInteract());
    Step(90);
    // The status goes back to Off before the door is turned round, so the refusal below comes from
    // the player's side and not from the door being open already.
    Point(kOneWayDoor)->SetStatus(PointStatus::Off);
    Point(kOneWayDoor)->GetTransform().SetEuler({0, 180, 0});
    EXPECT_EQ(oneWay.GetInteractStyle(), InteractStyle::Survey);
    EXPECT_EQ(oneWay.Interact(), InteractResult::InteractTips);
    EXPECT_EQ(Point(kOneWayDoor)->CurStatus(), PointStatus::Off);
}

TEST_F(GearsTest, ADrawnBoltLetsItsDoorOpenFromEitherSideAgainAfterAReload) {
    LogInWith([](server::Account&) {});
    LoadHall();
    auto& barred = Behaviour<DoorRotate_Gear>(kBarredDoor);
    // The refusal has to be seen first, or the success after the bolt is drawn would prove
    // nothing.
    EXPECT_EQ(barred.Interact(), InteractResult::InteractTips);

    auto& bolt = Behaviour<MenShuan_Gear>(kBolt);
    ASSERT_TRUE(bolt.CanInteract());
    EXPECT_EQ(bolt.Interact(), InteractResult::Success);
    EXPECT_FALSE(bolt.CanInteract());
    // The drawn bolt is kept as Hide and not Destroy. Its point can therefore load again, and that
    // load is what frees the door in the last part of this test.
    EXPECT_EQ(Point(kBolt)->CurStatus(), PointStatus::Hide);
    EXPECT_EQ(barred.Interact(), InteractResult::Success);
    EXPECT_EQ(Point(kBarredDoor)->CurStatus(), PointStatus::On);

    // A fresh record of the door bars it again, until the hidden bolt's area loads.
    Point(kBarredDoor)->TempArg()->Bool1Arg = true;
    // Nobody touches the bolt this time. Loading it with the status Hide must clear the door's
    // flag by itself, which is what a player meets who drew it before a reload.
    Point(kBolt)->UnloadInstance(true);
    Point(kBolt)->LoadInstance();
    EXPECT_FALSE(barred.IsSingleDoor());
}

TEST_F(GearsTest, ContainersShowWhatTheyHoldOnlyOnceOpened) {
    LogInWith([](server::Account& account) { account.GiveItem(kKey, 1); });
    LoadHall();
    EXPECT_FALSE(Shown(*Point(kSafeProp)));
    EXPECT_FALSE(Shown(*Point(kCrateProp)));

    auto& safe = Behaviour<BaoXianXiang_Gear>(kSafe);
    // The gears keep their key in different fields: the safe as text in Str1Arg, the locked door
    // in Int1Arg and the body bag in Int2Arg. Here the text "50401" has to come out as the number
    // 50401.
    EXPECT_EQ(safe.ItemId(), kKey);
    EXPECT_EQ(safe.GetInteractStyle(), InteractStyle::Key);
    safe.MatchSuccess();
    EXPECT_EQ(Point(kSafe)->CurStatus(), PointStatus::On);
    EXPECT_TRUE(Shown(*Point(kSafeProp)));
    Step(90);
    // Once open, this safe offers nothing more.
    EXPECT_FALSE(safe.CanInteract());

    // The body bag opens to the knife.
    auto& bag = Behaviour<ShiTi_Gear>(kBodyBag);
    // For the body bag Str1Arg holds the id of its tip, also as text, where the safe has its key.
    EXPECT_EQ(bag.InteractTips(), 220807);
    EXPECT_TRUE(bag.CanInteract());
    bag.MatchSuccess();
    EXPECT_FALSE(bag.CanInteract());
    EXPECT_TRUE(bag.GetObject().Find("Open")->IsActiveSelf());
    EXPECT_FALSE(bag.GetObject().Find("Shut")->IsActiveSelf());
    EXPECT_TRUE(Shown(*Point(kBodyBagProp)));

    // The floating chest shows its floats while it holds something, and is collected by walking into it.
    auto& floater = Behaviour<PiaoFuBaoXiang_Gear>(kFloater);
    EXPECT_TRUE(floater.GetObject().Find("Floats")->IsActiveSelf());
    // A bare collider on the player's layer is enough to be taken for the player. Handing it to
    // OnTriggerEnter avoids moving the real one, whose distance decides what is culled.
    const Handle<SceneObject> player = SceneObject::Create("Player");
    player->SetLayer(LayerTools::PlayerLayer);
    floater.OnTriggerEnter(*player->AddComponent<BoxCollider>());
    // The chest and what it holds are both gone before the server has answered, so walking through
    // again cannot collect them twice. The herb itself is in the bag only after Settle.
    EXPECT_EQ(Point(kFloater)->CurStatus(), PointStatus::Destroy);
    EXPECT_EQ(Point(kFloaterProp)->CurStatus(), PointStatus::Destroy);
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 1);
    UICore::Ins().ClearWindow();

    // Two hits in one frame break the crate once.
    auto& crate = Behaviour<PoSuiMuXiang_Gear>(kCrate);
    // The second hit comes before any step, when the crate's object may still be there, so the
    // crate has to go by its own state to ignore it.
    crate.OnHurt({});
    crate.OnHurt({});
    EXPECT_EQ(Point(kCrate)->CurStatus(), PointStatus::Destroy);
    EXPECT_TRUE(Shown(*Point(kCrateProp)));
    EXPECT_EQ(LevelCore::Ins().levelSaveCache.GetCache(kCrate), PointStatus::Destroy);
}

TEST_F(GearsTest, WhatAShutContainerHoldsStaysHiddenWhenThePlayerWalksAwayAndBack) {
    LogInWith([](server::Account& account) { account.GiveItem(kKey, 1); });
    LoadHall();
    // The controller's transform is moved directly. A distance of 100 is far enough to cull the
    // props, and the steps after each move let the culling take notice of it.
    Transform& player = PlayerCore::Ins().PlayerCtrl()->GetTransform();
    const auto awayAndBack = [&] {
        player.SetPosition({100, 0, 0});
        Step(3);
        // Makes sure that the prop was really culled and came back. Otherwise the checks after the
        // walk would hold even if nothing had happened.
        EXPECT_TRUE(Behaviour<PropBase>(kSafeProp).Culled());
        player.SetPosition({});
        Step(3);
        EXPECT_FALSE(Behaviour<PropBase>(kSafeProp).Culled());
    };

    awayAndBack();
    for (const int inside : {kSafeProp, kCrateProp, kBodyBagProp}) EXPECT_FALSE(Shown(*Point(inside))) << inside;
    EXPECT_TRUE(Shown(*Point(kRounds))) << "what lies in the open comes back";

    // Opening the safe must free its own contents and no others, so the crate's prop is looked at
    // again after the second walk.
    Behaviour<BaoXianXiang_Gear>(kSafe).MatchSuccess();
    awayAndBack();
    EXPECT_TRUE(Shown(*Point(kSafeProp))) << "the open safe's contents come back";
    EXPECT_FALSE(Shown(*Point(kCrateProp)));
}

TEST_F(GearsTest, APickUpAsksOnlyForWhatTheBagHasRoomForAndShowsTheDetailTheFirstTime) {
    LogInWith([](server::Account& account) { account.GiveItem(kPistolRounds, 50); });
    LoadHall();
    auto& rounds = Behaviour<PropBase>(kRounds);
    ASSERT_EQ(rounds.Interact(), InteractResult::Success);
    // The point is spent at once, ahead of the answer, so a second tap in the meantime finds
    // nothing to take.
    EXPECT_EQ(Point(kRounds)->CurStatus(), PointStatus::Destroy);
    EXPECT_FALSE(rounds.CanInteract());
    Settle();
    ASSERT_EQ(Sent(Cmd::AddProp).size(), 1u);
    // The bag carries 60 of these and has 50, so of the 30 that lie here the request asks for 60 -
    // 50 = 10.
    EXPECT_EQ(Sent(Cmd::AddProp)[0].prop().count(), 10);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kPistolRounds), 60);
    EXPECT_TRUE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
    UICore::Ins().Back();

    // A full bag refuses the next at once; a chest's pick-up, which does not ask, sends a count of 0 and never less.
    auto& more = Behaviour<PropBase>(kMoreRounds);
    EXPECT_EQ(more.Interact(), InteractResult::InteractTips);
    // Still the one request from before: the refusal is made on the client, without asking the
    // server.
    EXPECT_EQ(Sent(Cmd::AddProp).size(), 1u);
    // With 70 in the bag the room left would be 60 - 70 = -10, which must be sent as 0.
    // SilenceInteract goes past the check that refused the tap, so the request is made all the
    // same.
    BagCore::Ins().SetItemFromServer(kPistolRounds, 70);
    more.SilenceInteract(false);
    Settle();
    ASSERT_EQ(Sent(Cmd::AddProp).size(), 2u);
    EXPECT_EQ(Sent(Cmd::AddProp)[1].prop().count(), 0);
    // The second of an item shows no window.
    EXPECT_FALSE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
}

TEST_F(GearsTest, TheDetailWindowOpensForTheFirstOfAnItemOnlyOnceOnThisDevice) {
    LogInWith([](server::Account&) {});
    LoadHall();
    Behaviour<PropBase>(kHerbProp).Interact();
    Settle();
    EXPECT_TRUE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
    // The pick-up is kept without writing the file: it reaches the disk with the next write, whoever makes it.
    SaveCore::Flush();

    // The hall is built anew with its written statuses, so the same herb lies there again. The
    // count of 2 shows that the server kept the first one, and the absent window that the device
    // remembers having shown it.
    Relaunch();
    LogIn();
    LoadHall();
    Behaviour<PropBase>(kHerbProp).Interact();
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 2);
    EXPECT_FALSE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
}

TEST_F(GearsTest, TheBottleGoesIntoTheHandOnceItIsInTheBag) {
    LogInWith([](server::Account& account) { account.GiveWeapon(JiuPingProp::kBottleWeapon); });
    WeaponData& bottle = *WeaponCore::Ins().GetWeaponData(JiuPingProp::kBottleWeapon);
    // Emptied before the hall loads, so the pick-up finds a hand without a bottle. The item then
    // passes through the bag into the weapon: the magazine ends at 1 and the bag at 0.
    bottle.magazine = 0;
    LoadHall();
    auto& prop = Behaviour<JiuPingProp>(kBottle);
    ASSERT_EQ(prop.Interact(), InteractResult::Success);
    Settle();
    EXPECT_EQ(bottle.magazine, 1);
    EXPECT_EQ(BagCore::Ins().GetItemNum(kBottleItem), 0);
    UICore::Ins().ClearWindow();

    // One in the hand: no second is carried.
    Point(kBottle)->SetStatus(PointStatus::Show);
    // The point was spent by the first pick-up. Setting it to Show and loading it again lays the
    // same bottle out once more, and the refusal then comes from the full hand.
    Point(kBottle)->UnloadInstance(true);
    Point(kBottle)->LoadInstance();
    EXPECT_EQ(Behaviour<JiuPingProp>(kBottle).Interact(), InteractResult::InteractTips);
}

TEST_F(GearsTest, AGunThatNamesItsWeaponGivesItOnceAndIsNotLeftLyingForOneWhoHasIt) {
    LogInWith([](server::Account&) {});
    LoadHall();
    auto& gun = Behaviour<YuanZhangShiWuQiang_Gear>(kGun);
    // The children under Models are named by weapon id, and the gun's Int1Arg of 1030201 picks the
    // one to show.
    EXPECT_TRUE(gun.GetObject().Find("Models/1030201")->IsActiveSelf()) << "the look of its weapon";
    EXPECT_FALSE(gun.GetObject().Find("Models/0")->IsActiveSelf());
    ASSERT_EQ(gun.Interact(), InteractResult::Success);
    EXPECT_EQ(Point(kGun)->CurStatus(), PointStatus::Destroy) << "gone at once, so that it is taken once";
    Settle();
    EXPECT_EQ(Sent(Cmd::AddWeapon).size(), 1u);
    EXPECT_GT(WeaponCore::Ins().GetWeaponData(kShotgunWeapon)->Level(), 0);
    EXPECT_EQ(WeaponCore::Ins().WeaponSlot(WeaponType::Shotgun)->config.ID, kShotgunWeapon) << "in its empty slot";
    ASSERT_FALSE(Sent(Cmd::LevelSync).empty()) << "saved as it is taken";

    // Shown again, as on a later run through the story, it goes at once for one who has the weapon.
    Point(kGun)->SetStatus(PointStatus::Show);
    // The point is set to Show, yet loading it is enough to turn it to Destroy, with no tap: the
    // gun checks as it is produced whether the player has its weapon.
    Point(kGun)->UnloadInstance(true);
    Point(kGun)->LoadInstance();
    EXPECT_EQ(Point(kGun)->CurStatus(), PointStatus::Destroy);
}

TEST_F(GearsTest, ArmourLyingInALevelIsPickedUpAsArmourWithoutTheItemsWindow) {
    LogInWith([](server::Account&) {});
    LoadHall();
    // The same behaviour as for an item, with an armour's id as the propId. That id decides that
    // the gain goes to ArmorCore.
    ASSERT_EQ(Behaviour<PropBase>(kSmock).Interact(), InteractResult::Success);
    Settle();
    const std::vector<ArmorCore::Piece> body = ArmorCore::Ins().ArmorDatasByType(2);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body.front()->config.ID, kSmockArmour);
    EXPECT_EQ(Point(kSmock)->CurStatus(), PointStatus::Destroy);
    EXPECT_FALSE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
}

TEST_F(GearsTest, ARefusedPickUpOfADropCanBeTriedAgain) {
    LogInWith([](server::Account& account) {
        // The drop is put into the account with the same uuid as the object below, so the server
        // knows it and can grant the second request.
        protos::DropItem& drop = *account.state.mutable_run()->add_drops();
        drop.set_uuid(7);
        drop.set_propid(kHerb);
        drop.set_propnum(3);
    });
    protos::DropItem drop;
    drop.set_uuid(7);
    drop.set_propid(kHerb);
    drop.set_propnum(3);
    auto reward = AssetMgr::LoadObjectSync<DropReward>("Prefab/GearProp/Gear/DropReward");
    // Recover puts down a drop that was there before, which can be taken at once. Gen, used in the
    // next test, throws it and makes the player wait.
    reward->Recover(drop);
    ASSERT_TRUE(reward->CanInteract());

    server.RefuseNext(Cmd::PickUpDrop.id, ErrCode::ParamException);
    // Success means that the request is on its way, not that it was granted. Until the answer
    // comes a further tap returns Failed and sends nothing, so the test ends with two requests for
    // three taps.
    EXPECT_EQ(reward->Interact(), InteractResult::Success);
    EXPECT_EQ(reward->Interact(), InteractResult::Failed);
    Settle();
    EXPECT_TRUE(reward->CanInteract());
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 0);

    EXPECT_EQ(reward->Interact(), InteractResult::Success);
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(kHerb), 3);
    EXPECT_EQ(Sent(Cmd::PickUpDrop).size(), 2u);
}

TEST_F(GearsTest, AThrownDropCanBePickedUpOnlyOnceItLiesStill) {
    LogInWith([](server::Account&) {});
    const Handle<SceneObject> floor = SceneObject::Create("Floor");
    floor->SetLayer(LayerTools::Ground);
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});

    protos::DropItem drop;
    drop.set_uuid(3);
    drop.set_propid(kHerb);
    drop.set_propnum(1);
    auto reward = AssetMgr::LoadObjectSync<DropReward>("Prefab/GearProp/Gear/DropReward");
    // Taken before the throw, so the time measured below covers all of it.
    const double thrown = Time::Now();
    reward->Gen(drop, {0, 1, 0});
    EXPECT_FALSE(reward->CanInteract());
    Step(30);
    EXPECT_FALSE(reward->CanInteract());
    Await("the drop to come to rest", [&] { return reward->CanInteract(); });
    // The drop has to stay out of reach for at least a second, and by then it must have fallen
    // from a height of 1 to near the floor.
    EXPECT_GE(Time::Now() - thrown, 1.0);
    EXPECT_LT(reward->GetTransform().Position().y, 0.5f);
    EXPECT_TRUE(reward->GetObject().Find("Columns/Q1")->IsActiveSelf());
}

TEST_F(GearsTest, ADropsLightColumnFollowsItsQuality) {
    LogInWith([](server::Account&) {});
    // Items and armour do not share a scale: quality 2 gives column 1 for an item but column 2 for
    // armour. An id that is neither falls back to column 0. The columns count from 0 and the
    // template's children from 1, so column 5 is the child Q6.
    const std::vector<std::pair<int, int>> cases{
        {50301, 0},  // An item of quality 1.
        {50101, 1},  // Quality 2.
        {10101, 0},  // Armour of quality 1.
        {10102, 2},  // Armour of quality 2.
        {10105, 5},  // The best armour.
        {10000, 0},  // Neither.
    };
    for (const auto& [id, column] : cases) EXPECT_EQ(DropReward::ColumnOf(id), column) << id;

    // The template has a column for each of them.
    protos::DropItem drop;
    drop.set_uuid(4);
    drop.set_propid(10105);
    drop.set_propnum(1);
    auto reward = AssetMgr::LoadObjectSync<DropReward>("Prefab/GearProp/Gear/DropReward");
    reward->Recover(drop);
    EXPECT_TRUE(reward->GetObject().Find("Columns/Q6")->IsActiveSelf());
}

TEST_F(GearsTest, ARefusedRevivePointChangesNothingAndLetsGoOfInput) {
    LogInWith([](server::Account&) {});
    LoadHall();
    // Compared with later, as the refusal must leave this point in place and the success must hand
    // it on as the last one.
    const int before = LevelCore::Ins().CurRevivePointUnitId;
    const Handle<SceneObject> player = SceneObject::Create("Player");
    player->SetLayer(LayerTools::PlayerLayer);
    const Handle<BoxCollider> body = player->AddComponent<BoxCollider>();

    server.RefuseNext(Cmd::RevivePointSync.id, ErrCode::ParamException);
    Behaviour<RevivePoint_Gear>(kRevive).OnTriggerEnter(*body);
    // Input is held while the server is asked. The refusal has to release it as well, or the
    // player could not move again.
    EXPECT_TRUE(UILocker::IsUILocked());
    Settle();
    EXPECT_FALSE(UILocker::IsUILocked());
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, before);
    EXPECT_TRUE(Sent(Cmd::IndexSync).empty());

    // Walking through twice before the answer asks once, and the deaths and play time go with the new point.
    Behaviour<RevivePoint_Gear>(kRevive).OnTriggerEnter(*body);
    Behaviour<RevivePoint_Gear>(kRevive).OnTriggerEnter(*body);
    Settle();
    // The total covers the whole test: the refused request and one for the two entries after it.
    // IndexSync follows a granted point, so there is one of those.
    EXPECT_EQ(Sent(Cmd::RevivePointSync).size(), 2u);
    EXPECT_EQ(Sent(Cmd::IndexSync).size(), 1u);
    EXPECT_EQ(LevelCore::Ins().CurRevivePointUnitId, kRevive);
    EXPECT_EQ(LevelCore::Ins().LastRevivePointUnitId, before);
}

TEST_F(GearsTest, SmallGearsBuildTheirBoxesOnceAndSoundOnlyWhenTold) {
    LogInWith([](server::Account&) {});
    LoadHall();
    const auto boxes = [&] { return Behaviour<Trigger_Gear>(kTrigger).GetObject().Find("Boxes")->ChildCount(); };
    EXPECT_EQ(boxes(), 2);
    // A pooled instance comes back with the boxes it has already built. Building them again
    // without a check would make 4 of the 2 that the argument lists.
    Point(kTrigger)->UnloadInstance(true);
    Point(kTrigger)->LoadInstance();
    EXPECT_EQ(boxes(), 2);

    // The wall builds only the boxes that all three of its lists describe.
    EXPECT_EQ(Behaviour<TouMingWall_Gear>(kWall).GetObject().Find("Boxes")->ChildCount(), 1);

    auto& radio = Behaviour<Audio_Gear>(kRadio);
    EXPECT_FALSE(radio.IsPlaying());
    // The radio is written as Hide, so it starts silent, and it takes a message to its point to
    // start or stop the sound.
    Point(kRadio)->SelfMessage(PointAction::Show);
    EXPECT_TRUE(radio.IsPlaying());
    Point(kRadio)->SelfMessage(PointAction::Hide);
    EXPECT_FALSE(radio.IsPlaying());

    // A note only shows its text: no message, no event.
    int interactions = 0;
    const Handle<SceneObject> counter = SceneObject::Create("Counter");
    // The count is registered for all gears, so the door at the end shows that the event does
    // arrive. Without it, the 0 for the note could also mean that nobody was listening.
    EventTool::Reg(EventKey::OnInteractGear, {counter, [&](Handle<GearBase>) { ++interactions; }});
    auto& note = Behaviour<ShowText_Gear>(kNote);
    EXPECT_EQ(note.Interact(), InteractResult::InteractTips);
    EXPECT_EQ(note.InteractTips(), 220808);
    EXPECT_EQ(interactions, 0);
    Behaviour<DoorRotate_Gear>(kPlainDoor).Interact();
    EXPECT_EQ(interactions, 1);
}

TEST_F(GearsTest, TheDetailWindowShowsAModelAndTextsByIdAndCallsNothingOnClosing) {
    constexpr int kFloorMap = 50419;
    LogInWith([](server::Account&) {});
    const ItemConfig& key = CfgCore::GetItem(kKey);
    // The order of the arguments matters: the model, then the description, then the name. Both
    // texts are given as ids that the window looks up itself. No callback is given, so closing has
    // to manage without one.
    UICore::Ins().Open(ItemDetailUI::kName, {key.WatchTemplate, key.Desc, key.Name});
    Step(2);
    EXPECT_EQ(TextOf("ItemDetailUI/Name"), Lang::Get(key.Name));
    EXPECT_EQ(TextOf("ItemDetailUI/Desc"), Lang::Get(key.Desc));
    Screenshot("item-detail");
    UICore::Ins().ClearWindow();
    EXPECT_FALSE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));

    // The floor's map, a printed plan and not a blank sheet.
    const ItemConfig& map = CfgCore::GetItem(kFloorMap);
    UICore::Ins().Open(ItemDetailUI::kName, {map.WatchTemplate, map.Desc, map.Name});
    Step(2);
    Screenshot("item-detail-map");
    UICore::Ins().ClearWindow();
}

// The name ends up in the test's name and in the picture's file name. GoogleTest takes only
// letters, digits and underscores there, hence "16x9" and not "16:9".
struct Shape {
    const char* name;
    int width, height;
};

// Two rectangles overlap when their spans cross on both axes. The comparison is strict, so ones
// that merely share an edge do not: spans of 0 to 10 and 10 to 20 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class GearsFoundTest : public GearsTest, public testing::WithParamInterface<Shape> {};

/// The notice of a first find floats clear of the window's model and texts, and goes back with the window.
TEST_P(GearsFoundTest, TheNoticeOfTheGainReadsBesideTheModel) {
    // The size is set before the login, so the windows are laid out for this shape from the start.
    Screen::Resize(GetParam().width, GetParam().height);
    LogInWith([](server::Account&) {});
    LoadHall();
    const Handle<SceneObject> notices = UITools::FlyItemRoot();
    // Brings the layout up to date before the rectangle is read, here and at each later reading.
    // An old layout would give the place of a moment before.
    Layout::RebuildNow();
    // Where the notices belong while no window is open, kept for the comparison at the end.
    const Rect home = UiRect::Of(*notices).ScreenRect();

    Behaviour<PropBase>(kHerbProp).Interact();
    Settle();
    ASSERT_TRUE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
    const Handle<FlyFont> notice = notices->GetComponentInChildren<FlyFont>();
    ASSERT_TRUE(notice);
    Layout::RebuildNow();
    const Rect gain = UiRect::Of(*notice).ScreenRect();
    // The notice has to lie wholly on the screen as well, since moving it out of view would also
    // keep it clear of the window's parts.
    EXPECT_GE(gain.min.x, 0);
    EXPECT_GE(gain.min.y, 0);
    EXPECT_LE(gain.max.x, Screen::Size().x);
    EXPECT_LE(gain.max.y, Screen::Size().y);
    for (const char* part : {"ItemDetailUI/Stage", "ItemDetailUI/Name", "ItemDetailUI/Desc", "ItemDetailUI/Hint"}) {
        EXPECT_FALSE(Overlap(gain, UiRect::Of(TouchTarget(part).Get()).ScreenRect())) << part;
    }
    // Faded in.
    Advance(0.3f);
    Screenshot(fmt::format("found-{}", GetParam().name));

    touch.Tap("ItemDetailUI/Back");
    Settle();
    EXPECT_FALSE(UICore::Ins().IsUIOpened(ItemDetailUI::kName));
    Layout::RebuildNow();
    // Compared exactly: the notices' root must be put back where it was, and not moved by an
    // offset that leaves a remainder.
    EXPECT_EQ(UiRect::Of(*notices).ScreenRect(), home) << "the notices stayed where the window had them";
}

// The height stays at 720 and the width sets the shape: 1280 is 16 to 9, 1600 is 20 to 9 and 960
// is 4 to 3, the narrowest, with the least room beside the model.
INSTANTIATE_TEST_SUITE_P(Screens, GearsFoundTest,
                         testing::Values(Shape{"16x9", 1280, 720}, Shape{"20x9", 1600, 720}, Shape{"4x3", 960, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nf
