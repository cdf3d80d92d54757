/*
 * Exercises scene objects from template text to destruction: hooks, parenting, templates, clones,
 * and loading one scene over or beside another. The component types defined here write what
 * happens to them into one shared trace, which the tests compare with the expected order.
 * Destruction and loading are requested first and take effect while frames are stepped, so most
 * checks come after a step. Expected errors have to be announced before the call that raises them.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/core/Types.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

using testing::ElementsAre;

// Shared by all hooks of a test, so the order across objects can be compared. It outlives a single
// test, which is why the fixture clears it.
std::vector<std::string> trace;

// Angry is 5 so that its number differs from its position; templates give moods by name.
enum class Mood { Calm, Angry = 5 };

struct Trait : Object {};

struct Limp : Trait {
    void Describe(Fields& fields) override { fields.Optional("leg", leg); }

    Handle<Transform> leg;
};

struct Witness : Component {
    void Describe(Fields& fields) override {
        Component::Describe(fields);
        fields.Optional("partner", partner);
        fields.Optional("moods", moods);
        fields.Optional("traits", traits);
        fields.Optional("call", call);
        fields.Optional("size", size);
        fields.Method("Vanish", this, &Witness::Vanish);
    }

    void Note(const char* hook) { trace.push_back(GetObject().Name() + " " + hook); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnUpdate(float) override { Note("updated"); }
    void OnDisabled() override { Note("disabled"); }
    // Records whether the partner handle still holds at this moment, which tells if one object was
    // torn down before the other got its hook.
    void OnDestroyed() override { Note(partner ? "destroyed beside its partner" : "destroyed"); }
    // Destroys the whole tree, this component included, and then still uses its own object for the
    // note. That works only if the memory stays valid until the callback has returned.
    void Vanish() {
        GetObject().Root()->DestroyNow();
        Note("vanished");
    }

    Handle<Witness> partner;
    std::map<int, Mood> moods;
    std::vector<Ref<Trait>> traits;
    std::optional<Binding> call;
    int size = 0;
};

/// Fails in its first update, and in every late one.
struct Clumsy : Component {
    void OnUpdate(float) override {
        if (++updates == 1) Fail("dropped the tray");
    }
    void OnLateUpdate(float) override { Fail("tripped"); }

    // Counts the calls, including the one that fails, since it is raised before the failure.
    int updates = 0;
};

/// Holds an asset, and notes as it goes whether the next scene's plan has been read by then.
struct Holder : Component {
    void Describe(Fields& fields) override {
        Component::Describe(fields);
        fields.Optional("data", data);
    }
    // Looks at the list of files read at the moment of destruction, so the trace shows which came
    // first, the end of the old object or the reading of the new scene's plan.
    void OnDestroyed() override {
        const std::vector<std::string> read = Assets::FilesRead();
        const bool planRead = std::ranges::find(read, "Plan.object.json") != read.end();
        trace.push_back(GetObject().Name() + (planRead ? " went after the plan was read" : " went first"));
    }

    std::shared_ptr<BinaryAsset> data;
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        // These are the types that the templates below name in their text. Clumsy is added from
        // code instead, so it is not in the list.
        Types::Register<Witness, Limp, Holder>();
        UseScratchPackage();
        trace.clear();
    }
};

TEST_F(SceneTest, HooksRunInOrderAndCascade) {
    const auto a = Spawn(R"({"name": "A", "Witness": {"partner": "B"},
                             "children": [{"name": "B", "active": false, "Witness": {"partner": ".."}}]})");
    // B is inactive, so it gets no hook yet, not even the one for creation. The exchange empties
    // the trace, so the next check sees new entries alone.
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("A created", "A enabled"));

    a->Find("B")->SetActive(true);
    // At time scale 0 the hooks for start and update must still run.
    Time::SetScale(0);
    Step();
    EXPECT_THAT(std::exchange(trace, {}),
                ElementsAre("B created", "B enabled", "A started", "B started", "A updated", "B updated"));

    a->Destroy();
    Step();
    // The object still gets its update in the frame that destroys it. Then the whole tree is
    // disabled before the first object is destroyed, so both partner handles still hold in the
    // last hook.
    EXPECT_THAT(trace, ElementsAre("A updated", "B updated", "A disabled", "B disabled",
                                   "A destroyed beside its partner", "B destroyed beside its partner"));
    EXPECT_FALSE(a);
}

TEST_F(SceneTest, AnObjectCanBeDestroyedFromItsOwnCallback) {
    const auto a = Spawn(R"({"name": "A", "Witness": {"call": {"target": "B", "method": "Vanish"}},
                             "children": [{"name": "B", "Witness": {}}]})");
    // The binding being invoked belongs to A, the root that Vanish destroys, so the call must
    // survive the end of its own owner.
    a->GetComponent<Witness>()->call->Invoke();
    Step();
    // No hook may come after this note: whatever destruction calls has to run inside DestroyNow,
    // not in the following step.
    EXPECT_EQ(trace.back(), "B vanished");
    EXPECT_TRUE(Scenes::Roots().empty());
}

TEST_F(SceneTest, AFailingHookIsNamedAndTheFrameGoesOnWithoutIt) {
    ExpectError("Ward/Nurse (Clumsy) OnUpdate: dropped the tray");
    ExpectError("Ward/Nurse (Clumsy) OnLateUpdate: tripped");
    const auto ward = Spawn(R"({"name": "Ward", "children": [{"name": "Nurse"}, {"name": "Porter", "Witness": {}}]})");
    const auto clumsy = ward->Find("Nurse")->AddComponent<Clumsy>();
    trace.clear();

    Step(3);

    // The first update failed, yet the count reaches 3, so a failure does not keep a hook from
    // being called in later frames. Porter, a sibling that comes after Nurse, misses no frame
    // either.
    EXPECT_EQ(clumsy->updates, 3);
    EXPECT_EQ(std::ranges::count(trace, "Porter updated"), 3);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    // The local point (0, 0, 1) doubles to (0, 0, 2), turns by 90 degrees about y to (2, 0, 0) and
    // moves by 10, which gives the (12, 0, 0) expected of the object that keeps its local
    // placement.
    const auto parent = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    const auto stays = Spawn(R"({"position": [0, 0, 1]})"), follows = stays->Clone();

    stays->SetParent(parent, Keep::World);
    follows->SetParent(parent, Keep::Local);

    EXPECT_LT(glm::distance(stays->GetTransform().Position(), Vector3(0, 0, 1)), 1e-4f);
    EXPECT_LT(glm::distance(follows->GetTransform().Position(), Vector3(12, 0, 0)), 1e-4f);
    // The first object is a child of parent by now, so this would close a loop in the tree.
    EXPECT_THAT([&] { parent->SetParent(stays); }, FailsWith("own descendant"));

    // From then on it moves with the new parent alone, whatever its place among the children.
    const auto other = Spawn("{}");
    // A second child gives the change of sibling index something to move past.
    Spawn("{}", other);
    follows->SetParent(other, Keep::Local);
    follows->SetSiblingIndex(0);
    EXPECT_LT(glm::distance(follows->GetTransform().Position(), Vector3(0, 0, 1)), 1e-4f);
    parent->GetTransform().SetPosition({20, 0, 0});
    other->GetTransform().SetPosition({0, 5, 0});
    EXPECT_LT(glm::distance(follows->GetTransform().Position(), Vector3(0, 5, 1)), 1e-4f);
}

TEST_F(SceneTest, TemplatesExtendAndEmbedWithOverridesAndClonesRemapTheirReferences) {
    WriteAsset("Body.object.json", R"({"params": {"size": 1},
        "Witness": {"size": "$size", "moods": {"2": "Angry"}, "traits": [{"type": "Limp", "leg": "Leg"}]},
        "children": [{"name": "Hip", "children": [{"name": "Leg"}, {"name": "Tail"}]}]})");
    // Small takes the default size 1 and Big passes 3, hence 1 * 10 + 3 = 13 below. An override
    // addresses an object by its bare name or by a path, and null removes it.
    const auto pair = Spawn(R"({"children": [
        {"name": "Small", "extends": "Body", "Witness": {"partner": "Big"}},
        {"name": "Big", "extends": "Body", "with": {"size": 3},
         "overrides": {"Leg": {"position": [0, -1, 0]}, "Hip/Tail": null}}]})");

    // The clone must pass the same checks against its own objects: a partner or leg that still
    // pointed into the original would not equal what is found under the clone's root.
    for (const auto& root : {pair, pair->Clone()}) {
        const auto small = root->Find("Small")->GetComponent<Witness>();
        const auto big = root->Find("Big")->GetComponent<Witness>();
        EXPECT_EQ(small->partner, big);
        EXPECT_EQ(small->size * 10 + big->size, 13);
        EXPECT_EQ(big->moods.at(2), Mood::Angry);
        // The trait refers to its leg by name, and both instances of Body have one. It must find
        // the one in its own instance.
        const Handle<Transform> leg = Handle<Trait>(big->traits.at(0)).As<Limp>()->leg;
        EXPECT_EQ(root->Find("Big/Hip/Leg"), &leg->GetObject());
        EXPECT_EQ(leg->Position().y, -1);
        EXPECT_FALSE(root->Find("Big/Hip/Tail"));
    }
}

TEST_F(SceneTest, BadTemplatesAreRefusedByFileAndFieldAndLeaveNothingBehind) {
    // Closes a loop for the case that extends Other: Bad extends Other, whose child extends Bad
    // again.
    WriteAsset("Other.object.json", R"({"children": [{"extends": "Bad"}]})");
    // Each pair holds the text of Bad.object.json and words that its error must contain beside the
    // file name.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Witness": {"size": )", "parse error"},
        {R"({"children": [{"name": "X", "Ghost": {}}]})", "X: unknown type Ghost"},
        {R"({"Witness": {"sise": 1}})", "sise: unknown field"},
        {R"({"Witness": {"size": "big"}})", "size: expected a whole number"},
        {R"({"Witness": {"moods": {"1": "Sad"}}})", "none of Calm, Angry"},
        {R"({"Witness": {"partner": "Nobody"}})", "partner: there is no object \"Nobody\""},
        {R"({"Flicker": {}})", "target: must be set"},
        {R"({"extends": "Other"})", "contains itself"},
        {R"({"extends": "Nothing"})", "Nothing.object.json is missing"},
        {R"({"extends": "../../secret"})", "outside the package"},
        {R"({"extends": 5})", "extends: expected a text, found number"},
        {R"({"children": [{"name": "A"}, {"name": 5}]})", "name: expected a text, found number"},
    };
    for (const auto& [text, message] : cases) {
        // The same file name is written anew for each case, so an asset kept from the case before
        // must not be found in its place.
        Assets::UnloadAll();
        WriteAsset("Bad.object.json", text);
        EXPECT_THAT([] { Assets::Load<Template>("Bad")->Instantiate(); },
                    testing::AllOf(FailsWith("Bad.object.json"), FailsWith(message)));
        // Refusal has to be complete: no root may remain from a template that failed.
        EXPECT_TRUE(Scenes::Roots().empty());
    }
}

TEST_F(SceneTest, ASingleLoadReplacesAllButTheKeptObjectsAndAFailedOneChangesNothing) {
    WriteAsset("One.object.json", R"({"children": [{"name": "Kept"}, {"name": "Lost"}]})");
    WriteAsset("Two.object.json", R"({"children": [{"name": "New"}]})");
    const auto one = Scenes::Load("One", SceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return one->IsLoaded(); }));
    Scenes::KeepAcrossLoads(*Scenes::FindObject("Kept"));

    WriteAsset("Torn.object.json", R"({"children": [)");
    // Three has no file at all, and Torn breaks off in the middle of its text. Both must fail
    // before anything of the current scene is given up.
    for (const char* name : {"Three", "Torn"}) {
        ExpectError(std::string(name) + ".object.json");
        const auto failed = Scenes::Load(name, SceneMode::Single);
        Step(2);
        // The handle of a failed load turns false, which is how a caller that kept it can tell.
        EXPECT_FALSE(failed) << name;
        EXPECT_TRUE(Scenes::FindObject("Lost")) << name;
    }

    Scenes::Load("Two", SceneMode::Single);
    Step(2);
    EXPECT_TRUE(Scenes::FindObject("Kept") && Scenes::FindObject("New"));
    // The handle of scene One ends with the scene, even though Kept, which came from it, lives on.
    EXPECT_FALSE(one || Scenes::FindObject("Lost"));
}

TEST_F(SceneTest, ASingleLoadLetsGoOfTheOldSceneAndWhatOnlyItUsedBeforeTheNewSceneIsRead) {
    // Each file holds its own name as content, so the bytes show which asset was loaded.
    for (const char* name : {"Old", "Both", "Kept", "New"}) WriteAsset(std::string(name) + ".bytes", name);
    WriteAsset("One.object.json", R"({"children": [{"name": "A", "Holder": {"data": "Old"}},
                                                   {"name": "B", "Holder": {"data": "Both"}},
                                                   {"name": "K", "Holder": {"data": "Kept"}}]})");
    // The new scene names one of them only in the plan that it extends, and with the package's prefix.
    WriteAsset("Plan.object.json", R"({"children": [{"name": "C", "Holder": {"data": "Assets/AssetPackage/Both"}}]})");
    WriteAsset("Two.object.json", R"({"extends": "Plan", "children": [{"name": "D", "Holder": {"data": "New"}}]})");
    const auto one = Scenes::Load("One", SceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return one->IsLoaded(); }));
    Scenes::KeepAcrossLoads(*Scenes::FindObject("K"));
    // Returns a weak pointer, because a shared one would keep the asset alive and hide whether the
    // engine had let go of it.
    const auto held = [](const char* name) {
        return std::weak_ptr<BinaryAsset>(Scenes::FindObject(name)->GetComponent<Holder>()->data);
    };
    const std::weak_ptr<BinaryAsset> old = held("A"), both = held("B"), kept = held("K");

    const auto two = Scenes::Load("Two", SceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return two->IsLoaded(); }));
    // K is not in the trace because it was kept. A and B must both be gone before the plan was
    // read, yet the asset of B has to last until C takes it over: had it expired, the comparison
    // with C below would fail.
    EXPECT_THAT(trace, ElementsAre("A went first", "B went first"));
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(kept.expired());
    // What the new scene names is the same asset, not read anew.
    EXPECT_EQ(held("C").lock(), both.lock());
    EXPECT_EQ(held("D").lock()->bytes, "New");
}

TEST_F(SceneTest, AnAdditiveLoadJoinsTheOthersAndTheFirstSceneReplacesEverythingAtTheFrameEnd) {
    WriteAsset("One.object.json", R"({"children": [{"name": "Ward"}]})");
    WriteAsset("Two.object.json", R"({"children": [{"name": "Cellar"}]})");
    WriteAsset("Builtin/Boot.object.json", R"({"children": [{"name": "Boot"}]})");
    const auto one = Scenes::Load("One", SceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return one->IsLoaded(); }));

    int done = 0;
    // The callback writes to a local variable, which therefore has to outlive the load.
    const auto two = Scenes::Load("Two", SceneMode::Additive, Action<>::Unowned([&] { ++done; }));
    EXPECT_FALSE(Scenes::FindObject("Cellar"));
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_TRUE(Scenes::FindObject("Ward") && Scenes::FindObject("Cellar"));
    // An additive load adds its objects but leaves the active scene as it was.
    EXPECT_EQ(Scenes::Active(), one);

    // Still pending when the first scene is asked for in the next line, and so dropped with the
    // rest.
    const auto again = Scenes::Load("Two", SceneMode::Additive);
    Scenes::LoadFirst();
    // The request alone removes nothing: Ward stays until the frame has been stepped.
    EXPECT_TRUE(Scenes::FindObject("Ward"));
    Step();
    EXPECT_TRUE(Scenes::FindObject("Boot"));
    EXPECT_FALSE(one || two || Scenes::FindObject("Ward") || Scenes::FindObject("Cellar"));
    // The load that the first scene took the place of never comes, and says so.
    EXPECT_FALSE(again);
}

}  // namespace
}  // namespace nf
