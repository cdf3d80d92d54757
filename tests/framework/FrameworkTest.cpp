// The pieces of the framework that need no running game: events, holds, delays, pools and conversions.
#include "engine/scene/Transform.h"
#include "framework/AsyncMgr.h"
#include "framework/EncryptionUtil.h"
#include "framework/EventTool.h"
#include "framework/ExtendUtil.h"
#include "framework/PoolMgr.h"
#include "framework/ResSandbox.h"
#include "framework/TimeTools.h"
#include "framework/ui/UIArgs.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

// It writes into a string owned by the fixture, so the order of the letters is the order of the
// calls. Being an Object, it can be marked dead while it is still registered.
struct Listener : Object {
    Listener(std::string& heard, char name) : heard(heard), name(name) {}
    void Hear() { heard += name; }

    std::string& heard;
    char name;
};

class FrameworkTest : public EngineTest {
protected:
    // The action has no owner whose death could silence it, and it captures the fixture, so it
    // must not run after the test.
    Action<> Note(char name) {
        return Action<>::Unowned([this, name] { heard += name; });
    }

    std::string heard;
};

TEST_F(FrameworkTest, AHandlerStandsOnceAndMovesToTheEnd) {
    const auto a = New<Listener>(heard, 'a'), b = New<Listener>(heard, 'b'), c = New<Listener>(heard, 'c');
    // The second registration of a does not add a call but moves it behind c, so the first send
    // gives "bca". The second send adds only one more a, as b is unregistered and c is dead.
    for (const auto& listener : {a, b, c, a}) EventTool::Reg(EventKey::LoadingEnd, {listener.Get(), &Listener::Hear});
    EventTool::Send(EventKey::LoadingEnd);
    // A newly built action removes the registered one, so handlers are matched by their target and
    // method.
    EventTool::UnReg(EventKey::LoadingEnd, {b.Get(), &Listener::Hear});
    c->MarkDead();
    EventTool::Send(EventKey::LoadingEnd);

    EXPECT_EQ(heard, "bcaa");
}

TEST_F(FrameworkTest, TheFirstUseOfANameFixesItsArgumentsUntilTheBusIsCleared) {
    // The same event name as the key below, but with a text where that one carries a number.
    // Whichever is sent first decides the type.
    const auto sendText = [] { EventTool::Send(EventName<const std::string&>{"OnBuySuccess"}, "text"); };
    EventTool::Send(EventKey::OnBuySuccess, 1);
    EXPECT_THAT(sendText, FailsWith("OnBuySuccess"));

    EventTool::Clear();
    EXPECT_NO_THROW(sendText());
}

TEST_F(FrameworkTest, HoldsAreCountedByKey) {
    EventTool::Reg(EventKey::TimePause, Note('P'));
    EventTool::Reg(EventKey::TimeResume, Note('R'));
    const Handle<SceneObject> owner = SceneObject::Create("Owner");
    // Three holds under two keys: 7 counts twice, and the owner once.
    TimeTools::Pause(7);
    TimeTools::Pause(7);
    TimeTools::Pause(owner.Get());
    owner->DestroyNow();

    TimeTools::Continue(7);
    // The text "7" is another key than the number 7. If it released the number's last hold, time
    // would already run at the check below.
    TimeTools::Continue("7");
    TimeTools::Continue(owner);
    EXPECT_EQ(Time::Scale(), 0);
    TimeTools::Continue(7);
    EXPECT_EQ(Time::Scale(), 1);
    // Nothing is held any more, yet the resume event is heard a second time, whereas the three
    // pauses sent only one pause event.
    TimeTools::Continue(7);
    EXPECT_EQ(heard, "PRR");
}

TEST_F(FrameworkTest, OnlyTheUntaggedDelayRunsThroughAPause) {
    TimeTools::Pause(1);
    AsyncMgr::WaitSomeSecond(1, Note('r'));
    AsyncMgr::WaitSomeSecond(1, Note('t'), "tag");
    AsyncMgr::WaitSomeSecondScaleTime(1, Note('g'));
    AsyncMgr::WaitSomeFrame(0, Note('0'));
    Advance(2);
    EXPECT_EQ(heard, "0r");

    TimeTools::Continue(1);
    // The paused two seconds brought neither the tagged nor the scaled delay to its end. 1.1
    // seconds covers a whole delay of 1, even if none of the pause counted.
    Advance(1.1f);
    EXPECT_EQ(heard, "0rtg");
}

TEST_F(FrameworkTest, APoolReusesInTurnAndSurvivesTheLossOfItsInstances) {
    const auto source = Template::Parse(R"({"scale": 2})", "Spark");
    PoolMgr::WarmPool(source, 3);
    EXPECT_THAT([&] { PoolMgr::WarmPool(source, 1); }, FailsWith("Pool for prefab Spark has already been created"));
    std::vector<Handle<SceneObject>> out;
    std::vector<int> places;
    for (int i = 0; i < 4; ++i) places.push_back(out.emplace_back(PoolMgr::SpawnObject(source))->SiblingIndex());
    // Taking starts at the second instance and wraps round to the first. The fourth request finds
    // all three in use, so the pool grows by one at the end.
    EXPECT_THAT(places, testing::ElementsAre(1, 2, 0, 3));

    // Under this parent the world scale becomes 2 * 5 = 10. The check for 2 after the next spawn
    // shows that the pool took the instance out from under it.
    out[0]->SetParent(Spawn(R"({"scale": 5})"), Keep::Local);
    PoolMgr::ReleaseObject(out[0]);
    ExpectError("没有对象池包含这个Obj");
    PoolMgr::ReleaseObject(out[0]);
    PoolMgr::ReleaseObject(out[1]);
    // This one dies while it lies in the pool. The second spawn below must pass over it and still
    // return a live, active object.
    out[1]->DestroyNow();
    EXPECT_EQ(PoolMgr::SpawnObject(source), out[0]);
    EXPECT_EQ(out[0]->GetTransform().WorldScale(), Vector3(2));
    EXPECT_TRUE(PoolMgr::SpawnObject(source)->IsActiveSelf());

    PoolMgr::DestroyPool(source);
    Step();
    EXPECT_TRUE(std::ranges::none_of(out, [](const auto& instance) { return bool(instance); }));
}

TEST_F(FrameworkTest, ALevelTakesItsPoolsWithItPreloadedOrNot) {
    constexpr const char* kPreloaded = "Fixtures/FailingLamp";
    constexpr const char* kSpawned = "UI/Theme/Icon";
    // The second round repeats the first with the same assets, so it also shows that a disposed
    // level leaves nothing that hinders the next. The preload list names its asset twice, which
    // must not fail either.
    for (int level = 0; level < 2; ++level) {
        const Handle<ResSandbox> sandbox =
            Spawn(R"({"ResSandbox": {"PreloadPool": ["Fixtures/FailingLamp", "Fixtures/FailingLamp"]}})")
                ->GetComponent<ResSandbox>();
        Scheduler::Start(sandbox->Preload());
        const Handle<SceneObject> spawned = sandbox->LoadObjectSyncWithPool(kSpawned);
        sandbox->LoadObjectSyncWithPool(kSpawned);
        sandbox->LoadObjectSync("UI/Theme/Panel");
        EXPECT_TRUE(AssetMgr::HasPool(kPreloaded));
        // Two instances were loaded, but the pool holds the asset only once.
        EXPECT_EQ(AssetMgr::HandleCount(kSpawned), 1);

        sandbox->Disposed();
        Step();
        EXPECT_FALSE(spawned);
        EXPECT_FALSE(AssetMgr::HasPool(kPreloaded));
        EXPECT_EQ(AssetMgr::HandleCount("UI/Theme/Panel"), 0);
    }
}

TEST_F(FrameworkTest, ConversionsGiveZeroForWhatTheyCannotRead) {
    using namespace ExtendUtil;
    // Blanks and a sign are accepted. A fraction in a text gives 0 and is not cut, unlike the
    // float 2.5 below, and a number too large for an int gives 0 instead of wrapping.
    const std::pair<const char*, int> integers[] = {{" +12 ", 12}, {"-3", -3}, {"2.5", 0}, {"", 0}, {"99999999999", 0}};
    for (const auto& [text, number] : integers) EXPECT_EQ(ToInt(text), number) << text;
    EXPECT_EQ(ToInt(2.5f), 2);
    EXPECT_EQ(ToFloat("1,234.5"), 1234.5f);
    EXPECT_EQ(ToFloat("nan"), 0);
    // The empty field between the commas and the missing fourth one both become 0.
    EXPECT_EQ(ToVector("1,,3", ','), Vector4(1, 0, 3, 0));
    EXPECT_EQ(ToVector("(1.5, 2, -3)"), Vector3(1.5f, 2, -3));
}

TEST_F(FrameworkTest, ArgumentsComeOutAsWhatWentIn) {
    const Handle<SceneObject> object = SceneObject::Create("Gear");
    const UIArgs args{"name", 3, &object->GetTransform()};

    EXPECT_EQ(args.Get<std::string>(0), "name");
    // A component can be asked for by its base type, but not as the scene object that carries it.
    // An index past the end finds nothing.
    EXPECT_EQ(args.Get<Handle<Component>>(2), &object->GetTransform());
    EXPECT_FALSE(args.Find<Handle<SceneObject>>(2));
    EXPECT_FALSE(args.Find<int>(3));
    // The int 3 is not converted to a float. Get fails on a wrong type where Find returns nothing.
    EXPECT_THAT([&] { args.Get<float>(1); }, FailsWith("argument 1 of 3 is no float"));
}

TEST_F(FrameworkTest, ACipherTextDependsOnItsVectorAndAMadeVectorBecomesTheDefault) {
    // This has to come before GetIv, which also installs the vector it makes as the default.
    // Afterwards the same call without a vector gives the other cipher text.
    const std::string settings = EncryptionUtil::AESEncrypt("ward 3", "key");
    const std::string vector = EncryptionUtil::GetIv(16);
    EXPECT_THAT(vector, testing::MatchesRegex("[0-9A-Za-z]{16}"));
    const std::string cipher = EncryptionUtil::AESEncrypt("ward 3", "key", vector);

    EXPECT_NE(cipher, settings);
    EXPECT_EQ(EncryptionUtil::AESEncrypt("ward 3", "key"), cipher);
    EXPECT_EQ(EncryptionUtil::AESDecrypt(cipher, "key", vector), "ward 3");
    EXPECT_NE(EncryptionUtil::AESEncrypt("ward 3", "key", EncryptionUtil::GetIv(16)), cipher);
}

}  // namespace
}  // namespace nf
