// The parts of the level world that need no level: the save cache, the message registry and the trigger volumes.
#include <proto/Login.pb.h>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "level/MultiTrigger.h"
#include "level/points/LevelMessages.h"
#include "level/points/LevelPointKinds.h"
#include "level/points/LevelSaveCache.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Keeps the order of the message, so ElementsAre can check the order as well as the values.
std::vector<std::pair<int, int>> Saves(const protos::LevelItem& item) {
    std::vector<std::pair<int, int>> saves;
    for (const auto& save : item.saves()) saves.emplace_back(save.pointid(), save.status());
    return saves;
}

class LevelPointsTest : public EngineTest {};

TEST_F(LevelPointsTest, OnlyTheLastStatusOfEachChangeTravelsAndOnlyOnce) {
    LevelSaveCache cache;
    cache.AddPropUseCount(50301);
    // Point 900000102 is written twice, with another point between. It travels once, with its last
    // status, in the place of its first write.
    cache.WriteCache(900000102, PointStatus::Hide);
    cache.WriteCache(900000103, PointStatus::On);
    cache.WriteCache(900000102, PointStatus::Destroy);

    // Building the request also uses up the pending saves, so each call matters: a second one
    // finds none. The level id is 1 though nothing has set it.
    const protos::LevelItem first = cache.GetLevelItemReq();
    EXPECT_EQ(first.levelid(), 1);
    EXPECT_THAT(Saves(first), ElementsAre(Pair(900000102, 99), Pair(900000103, 2)));

    const protos::LevelItem second = cache.GetLevelItemReq();
    // Unlike the saves, the use counts are sent again in full with each request.
    EXPECT_TRUE(second.saves().empty());
    ASSERT_EQ(second.propuse_size(), 1);
    EXPECT_EQ(second.propuse(0).usecount(), 1);

    // Only the new change travels, yet GetCache still answers for points sent earlier. A point
    // never written gives nullopt and not a default status.
    cache.WriteCache(900000103, PointStatus::Off);
    EXPECT_THAT(Saves(cache.GetLevelItemReq()), ElementsAre(Pair(900000103, 3)));
    EXPECT_EQ(cache.GetCache(900000103), PointStatus::Off);
    EXPECT_EQ(cache.GetCache(900000104), std::nullopt);
}

TEST_F(LevelPointsTest, KeyItemsTravelWithTheirWholeCountsInTheOrderFirstCountedThoseOfTheLoginFirst) {
    LevelSaveCache cache;
    protos::LevelItem stored;
    for (const auto& [item, count] : {std::pair(50410, 2), std::pair(50402, 1)}) {
        protos::LevelPropUse& use = *stored.add_propuse();
        use.set_propid(item);
        use.set_usecount(count);
    }
    // The counts of the login come first and are added to, not replaced: 50402 starts at 1 and
    // ends at 2 in its old place. 50405 is used twice and 50401 once, and they follow in the order
    // of their first use.
    cache.SyncDataFromServer(stored);
    for (const int item : {50405, 50401, 50402, 50405}) cache.AddPropUseCount(item);

    const protos::LevelItem sent = cache.GetLevelItemReq();
    std::vector<std::pair<int, int>> uses;
    for (const auto& use : sent.propuse()) uses.emplace_back(use.propid(), use.usecount());
    EXPECT_THAT(uses, ElementsAre(Pair(50410, 2), Pair(50402, 2), Pair(50405, 2), Pair(50401, 1)));
    EXPECT_EQ(cache.GetPropUseCount(50402), 2);
    EXPECT_EQ(cache.GetPropUseCount(50403), 0);
}

TEST_F(LevelPointsTest, TheEndOfARunTakesItsUnsavedChangesWithIt) {
    LevelSaveCache cache;
    cache.WriteCache(10011005, PointStatus::On);
    cache.AddPropUseCount(50301);
    // Clears what was written and what was waiting to be sent, so both the lookup and the next
    // request come out empty.
    cache.GamePassClearAllCache();
    EXPECT_EQ(cache.GetCache(10011005), std::nullopt);
    const protos::LevelItem next = cache.GetLevelItemReq();
    EXPECT_TRUE(next.saves().empty());
    EXPECT_TRUE(next.propuse().empty());
}

TEST_F(LevelPointsTest, LeavingAChallengeForgetsOnlyTheChallengesPoints) {
    LevelSaveCache cache;
    // The ids sit on both edges of the challenge range. Both bounds are outside it: 20000000 and
    // 30000000 stay, 20000001 and 29999999 are forgotten.
    for (const int id : {20000000, 20000001, 29999999, 30000000}) cache.WriteCache(id, PointStatus::Hide);
    cache.ClearChallengeCache();
    EXPECT_TRUE(cache.GetCache(20000000));
    EXPECT_FALSE(cache.GetCache(20000001));
    EXPECT_FALSE(cache.GetCache(29999999));
    EXPECT_TRUE(cache.GetCache(30000000));

    // A progress of 0 is taken as step 1.
    cache.SyncGameProgress(0);
    EXPECT_EQ(cache.GetGameProgress(), 1);
}

TEST_F(LevelPointsTest, ARecordThatDoesNotReadIsLoggedAndReplacedByOneOfItsClass) {
    // Int1Arg holds text here, which makes the record unreadable.
    const Handle<SceneObject> object =
        Spawn(R"({"LevelPointGear": {"pointId": 900000009, "argType": "RevivePoint_Arg", "arg": {"Int1Arg": "one"}}})");
    LevelPoint& point = *object->GetComponent<LevelPoint>();
    // Announced before InitLoad, which is the call that logs it.
    ExpectError("900000009反序列化失败，检查instanceParam");
    point.InitLoad(PointStatus::Hide);
    // The cast succeeds only if the replacement is of the class that argType names, so code that
    // casts the argument does not meet null. The status passed in is applied despite the bad
    // record.
    EXPECT_TRUE(dynamic_cast<RevivePoint_Arg*>(point.TempArg().Get()));
    EXPECT_EQ(point.CurStatus(), PointStatus::Hide);
    object->DestroyNow();
}

TEST_F(LevelPointsTest, AMessageIsAppliedInOrderAndADestroyedPointHearsNoMore) {
    const Handle<SceneObject> object = Spawn(R"({"LevelPointNPC": {"pointId": 900000009, "needSave": false}})");
    LevelPoint& point = *object->GetComponent<LevelPoint>();
    point.InitLoad(PointStatus::Show);
    // After Destroy and then Show in one message the status reads Show, and the point still takes
    // the Hide sent further down.
    const MsgReceiveAction destroyThenShow[] = {{.action = PointAction::Destroy}, {.action = PointAction::Show}};
    point.OnReceiveMessage(destroyThenShow, {}, {});
    EXPECT_EQ(point.CurStatus(), PointStatus::Show);

    point.SelfMessage(PointAction::Lock);  // Only gears lock.
    EXPECT_EQ(point.CurStatus(), PointStatus::Show);
    point.SelfMessage(PointAction::Hide);
    EXPECT_EQ(point.CurStatus(), PointStatus::Hide);
    object->DestroyNow();
}

// Writes what it hears as "name id" into a list shared by all listeners, so one list shows the
// order between them. It holds the list by reference, so the list must outlive it.
class Listener : public LevelPointMsgReceiver {
public:
    Listener(std::vector<std::string>& heard, std::string name, std::vector<int> ids) : heard(heard), name(name) {
        // The ids are filled in on construction, so they are in place before Register is called.
        for (const int id : ids) messageReceives.push_back({.messageId = id});
    }

private:
    void Apply(const std::vector<MsgReceiveAction>&, const MsgUnit_Send& message, Handle<LevelPoint>) override {
        heard.push_back(fmt::format("{} {}", name, message.messageId));
    }

    std::vector<std::string>& heard;
    std::string name;
};

TEST_F(LevelPointsTest, ReceiversHearInTheOrderThatTheyCameAndStopWhenTheyLeave) {
    std::vector<std::string> heard;
    MessageRegistry registry;
    const Ref<Listener> first = New<Listener>(heard, "first", std::vector{5});
    const Ref<Listener> second = New<Listener>(heard, "second", std::vector{5, 6});
    registry.Register(*first);
    registry.Register(*second);

    // Message 5 reaches both listeners in the order of registering, 6 only the second. Once the
    // first has left, 5 reaches the second alone, which makes four entries.
    registry.Send({.messageId = 5}, {});
    registry.Send({.messageId = 6}, {});
    registry.UnRegister(*first);
    registry.Send({.messageId = 5}, {});
    EXPECT_THAT(heard, ElementsAre("first 5", "second 5", "second 6", "second 5"));

    registry.UnRegister(*second);
    // A message without a receiver is logged as an error and does not throw. The expectation has
    // to stand before the Send.
    ExpectError("id=5的消息没人接！检查配置");
    registry.Send({.messageId = 5}, {});
}

TEST_F(LevelPointsTest, AVolumeOfSeveralBoxesIsEnteredOnceAndLeftOnce) {
    const Handle<SceneObject> object = SceneObject::Create("Volume");
    const Handle<MultiTrigger> volume = object->AddComponent<MultiTrigger>();
    int entered = 0, left = 0;
    // The lambdas refer to the local counters, so the volume is destroyed before the test ends.
    volume->OnTriggerEnterAction.Add(Action<>::Unowned([&] { ++entered; }));
    volume->OnTriggerExitAction.Add(Action<>::Unowned([&] { ++left; }));

    // The volume counts the boxes entered: 1, 2, then back to 1. Only the step from 0 to 1 calls
    // the enter action, and only the return to 0 the exit action.
    volume->OnTriggerEnterCustom();
    volume->OnTriggerEnterCustom();
    volume->OnTriggerExitCustom();
    EXPECT_EQ(std::pair(entered, left), std::pair(1, 0));
    volume->OnTriggerExitCustom();
    EXPECT_EQ(std::pair(entered, left), std::pair(1, 1));

    // A leaving that nothing began still counts, and the count stays at none.
    volume->OnTriggerExitCustom();
    // Had the count gone down to -1, this entering would only bring it back to 0 and `entered`
    // would stay at 1.
    volume->OnTriggerEnterCustom();
    EXPECT_EQ(std::pair(entered, left), std::pair(2, 2));

    // One box is still entered, so switching the volume off counts as leaving. The count also
    // starts anew: were it still 1, the next entering would make it 2 and call nothing.
    object->SetActive(false);
    EXPECT_EQ(left, 3);
    object->SetActive(true);
    volume->OnTriggerEnterCustom();
    EXPECT_EQ(entered, 3);
    object->DestroyNow();
}

TEST_F(LevelPointsTest, BoxesAddedToAVolumeStandWhereTheyAreToldAndAreTriggers) {
    const Handle<SceneObject> object = SceneObject::Create("Volume");
    // The volume stands away from the origin to tell world from local positions: a box placed
    // relative to it would stand at (11, 2, 3) and not at (1, 2, 3).
    object->GetTransform().SetPosition({10, 0, 0});
    const Handle<MultiTrigger> volume = object->AddComponent<MultiTrigger>();
    // Set before the box is added, which then takes the layer of its volume.
    volume->SetLayer(14);
    const Handle<SceneObject> box = volume->AddChild({1, 2, 3}, {0, 90, 0}, Vector3(2), {0, 1, 0}, {1, 2, 1});
    EXPECT_EQ(box->Name(), "MultiTriggerChild");
    EXPECT_EQ(box->Layer(), 14);
    EXPECT_LT(glm::distance(box->GetTransform().Position(), Vector3(1, 2, 3)), 1e-4f);
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_EQ(box->GetComponent<BoxCollider>()->Size(), Vector3(1, 2, 1));

    // Called without arguments this time, so two boxes are there to be cleared. The children are
    // counted only after a Step, so the test does not ask that they be gone at once.
    volume->AddChild();
    volume->ClearChild();
    Step();
    EXPECT_EQ(object->ChildCount(), 0);
}

}  // namespace
}  // namespace nf
