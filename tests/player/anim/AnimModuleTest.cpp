/*
 * Runs the player animation module against two fake owners, a player and an enemy, and checks both
 * what it plays and what it tells them. The fakes share a base that parses their units from JSON,
 * owns a scene object with an animator, and logs callbacks as strings. The fixture's single module
 * has to be bound to an owner through Make before a test plays anything. A test then plays units,
 * advances the game's time and compares the log, where order and repetition count.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "framework/audio/AudioSourceProxy.h"
#include "player/anim/PlayerAnimModule.h"
#include "support/GameTest.h"

namespace nf {
namespace {

using testing::ElementsAre;

/// Writes down what the animation layer tells it.
template <class Owner>
class Actor : public Object, public Owner {
public:
    explicit Actor(std::string_view unitList) : units(FromJson<AnimUnitList>(Json::Parse(unitList))) {}

    SceneObject& AnimatedObject() const override { return *object; }
    Handle<CustomAnimationComponent> AnimationComponent() const override { return animator; }
    AnimUnitList& GetAnimUnits() override { return units; }
    // Hands the event straight back to its unit with this owner as the receiver, so a test sees
    // the callbacks that real events lead to.
    void OnReceiveAnimEvent(AnimUnit& unit, const AnimEvent& event) override { unit.RunAction(*this, event); }
    void OnAnimStateExit(const std::string& unitName) override { told.push_back("exit " + unitName); }

    Handle<SceneObject> object = SceneObject::Create("Actor");
    // Has to stay below object, whose value it uses, because members are initialised in the order
    // of their declaration.
    Handle<CustomAnimationComponent> animator = object->template AddComponent<CustomAnimationComponent>();
    AnimUnitList units;
    std::vector<std::string> told;
};

class Player : public Actor<IPlayerAnimationOwner> {
public:
    using Actor::Actor;

    std::optional<HeldWeapon> WeaponInHand() const override { return weapon; }
    void OnMeleeStrike(float atkAdd, int atkIdx) override {
        told.push_back(fmt::format("strike {} {}", atkAdd, atkIdx));
    }

    std::optional<HeldWeapon> weapon;
};

class Enemy : public Actor<IEnemyAnimationOwner>, public IAnimEventSkill {
public:
    using Actor::Actor;

    // Null while not releasing, which sends an audio event to OnPlayNormalAudio instead of
    // OnPlayAudio. The cast is needed because the method is const but the handle is not.
    Handle<IAnimEventSkill> ReleasedSkill() const override { return releasing ? const_cast<Enemy*>(this) : nullptr; }
    bool IsFighting() const override { return fighting; }
    // Counted and not logged, since it comes once a frame and would swamp the exact lists that the
    // tests expect.
    void TurnTowardsPlayer() override { ++turns; }
    Handle<Transform> GetPoint(int) const override { return object->GetTransform(); }
    Handle<Transform> CenterTransform() const override { return object->GetTransform(); }
    Handle<AudioSourceProxy> OnPlayNormalAudio(const std::string& name, Handle<Transform>, bool follow) override {
        Tell("own sound {} {}", name, follow);
        return sound;
    }

    void OnReceiveCustomEvent(const std::string& param) override { Tell("custom {}", param); }
    void OnReceiveDamageEvent(bool start, const std::string& weapon) override { Tell("damage {} {}", start, weapon); }
    void OnReceiveTurnEvent(bool start, float speed) override { Tell("turn {} {}", start, speed); }
    void OnReceiveFxEvent(const std::string& name, int point, bool destroy, bool follow,
                          AnimEventStartType type) override {
        Tell("fx {} {} {} {} {}", name, point, destroy, follow, NameOf(type));
    }
    Handle<AudioSourceProxy> OnPlayAudio(const std::string& name, Handle<Transform>, bool, bool follow, bool) override {
        Tell("skill sound {} {}", name, follow);
        return sound;
    }

    bool releasing = true, fighting = true;
    int turns = 0;
    // Null unless a test sets it; both audio callbacks return it, so the test can look at what the
    // module did to the source.
    Handle<AudioSourceProxy> sound;

private:
    template <class... Args>
    void Tell(fmt::format_string<Args...> format, Args&&... args) {
        told.push_back(fmt::format(format, std::forward<Args>(args)...));
    }
};

class AnimModuleTest : public GameTest {
protected:
    template <class T>
    Ref<T> Make(std::string_view units) {
        const Ref<T> actor = New<T>(units);
        module->Init(*actor);
        return actor;
    }

    /// An enemy whose unit Act lasts two seconds and has these events.
    Ref<Enemy> MakeActing(std::string_view events) {
        // Doubled braces come out of the format as single ones. The events are an argument, so
        // their own braces are left alone and the tests write them as plain JSON.
        return Make<Enemy>(fmt::format(
            R"(["Anim/Human", {{"unitName": "Act", "clip": "Clips/Human:Roar", "eventList": [{}]}}])", events));
    }

    Ref<PlayerAnimModule> module = New<PlayerAnimModule>();
};

TEST_F(AnimModuleTest, OnlyANegativeStartRestartsAUnitAndOnlyAnotherUnitEndsItsTurn) {
    const auto enemy = Make<Enemy>(R"(["Anim/Human"])");
    const auto walk = module->Play("Walk", 0);
    Advance(0.5f);
    EXPECT_GT(module->RootVelocity().z, 0.4f);

    // A start of 0.1 does not move a unit that is already playing: the clock stays at 0.5. Only
    // the -1 below rewinds it to 0, and neither call logs an exit because the unit stays the same.
    module->Play("Walk", 0.2f, 0.1f);
    EXPECT_NEAR(walk->State()->Seconds(), 0.5f, 0.02f);
    module->Play("Walk", 0.2f, -1, 2);
    EXPECT_EQ(walk->State()->Seconds(), 0);
    EXPECT_EQ(module->GetCurAnimSpeed(0), 2);
    EXPECT_THAT(enemy->told, ElementsAre());

    module->Play("Idle", 0);
    Step();
    EXPECT_TRUE(walk->PlayOver());
    EXPECT_EQ(module->RootVelocity(), Vector3());
    EXPECT_THAT(enemy->told, ElementsAre("exit Walk"));
}

TEST_F(AnimModuleTest, UnitsAreFoundByGroupAndNameAndMayReplaceThoseOfASet) {
    // Announced before Make, because the duplicate is reported while the units are being loaded.
    ExpectError("Nod is duplicated :Default");
    const auto enemy = Make<Enemy>(R"(["Anim/Human", "Anim/Crawling",
        {"unitName": "Roar", "clip": "Clips/Human:Flinch", "backDefault": true},
        {"unitName": "Nod", "clip": "Clips/Human:Idle"}, {"unitName": "Nod", "clip": "Clips/Human:Look"}])");

    EXPECT_EQ(module->Play("Roar", 0)->Data().clip->reference, "Clips/Human:Flinch");
    // Long enough for the clip to end, after which backDefault brings Idle in without another call
    // to Play.
    Advance(0.6f);
    EXPECT_EQ(module->GetCurPlayAnimUnit(0)->Name(), "Idle");

    module->SwitchGroup("Pa");
    EXPECT_EQ(module->Play("Dead", 0)->Data().clip->reference, "Clips/Human:CrawlDead");
    // HaveAnim finds Nod although it belongs to the Default group, while Play searches the current
    // group, reports the error and returns null.
    EXPECT_TRUE(module->HaveAnim("Nod"));
    ExpectError("Actor没找到Nod的state");
    EXPECT_FALSE(module->Play("Nod", 0));
    module->SwitchGroup("Nowhere");
    EXPECT_FALSE(module->Play("Idle", 0));
}

TEST_F(AnimModuleTest, ThePlayersUnitsFollowTheWeaponInHandAndASwingStrikesOnce) {
    const auto player = Make<Player>(R"(["Anim/Player", {"set": "Anim/Pistol", "as": ["Glock", "Magnum"]},
        {"groupName": "Glock", "unitName": "GlockIdleEmpty", "clip": "Clips/Hands:PistolIdle"}])");
    module->SwitchGroup("Glock");
    player->weapon = {"Glock"};
    // The name is built from the weapon in hand: Glock and Reload give GlockReload, and showsEmpty
    // adds Empty at the end. With no weapon, even a Reload falls back to NothingIdle.
    EXPECT_EQ(module->PlayPlayerAnim("Reload", 0)->Name(), "GlockReload");
    player->weapon->showsEmpty = true;
    EXPECT_EQ(module->PlayPlayerAnim("Idle", 0)->Name(), "GlockIdleEmpty");
    player->weapon.reset();
    EXPECT_EQ(module->PlayPlayerAnim("Reload", 0)->Name(), "NothingIdle");

    module->SwitchGroup("Melee");
    module->Play("Melee3", 0, -1);
    // Drops the exits of the units played above, so that the list below holds the swing alone.
    player->told.clear();
    Advance(2);
    EXPECT_THAT(player->told, ElementsAre("strike 1.5 2"));
}

TEST_F(AnimModuleTest, ALimitedRateAdvancesSeldomButKeepsItsSpeed) {
    const auto enemy = Make<Enemy>(R"(["Anim/Human"])");
    enemy->animator->SetUpdatesPerSecond(9);
    const auto state = module->Play("Idle", 0)->State();

    // Six frames are shorter than a ninth of a second, so nothing has moved yet. Each update must
    // then carry all the time since the one before, or the clock would fall far behind the 70
    // frames checked below.
    Step(6);
    EXPECT_EQ(state->Seconds(), 0);
    Step(64);
    EXPECT_NEAR(state->Seconds(), 70 * kFrame, 1e-3f);
}

TEST_F(AnimModuleTest, EventsReachTheSkillWithTheirParameters) {
    const auto enemy = MakeActing(R"(
        {"eventId": 1, "type": "Custom", "triggerTime": 0.1, "stringParam": "Go"},
        {"eventId": 2, "type": "Fx", "startType": "Start", "triggerTime": 0.2, "stringParam": "Bile|2|True|false"},
        {"eventId": 3, "type": "Audio", "mark": "voice", "stringParam": "Howl", "intParam": 1, "floatParam": 12},
        {"eventId": 2, "type": "Fx", "startType": "End", "triggerTime": 0.4},
        {"eventId": 4, "type": "Audio", "triggerTime": 0.9, "stringParam": "Sigh"})");
    // A real source is needed here, because the module writes the event's distance into it.
    enemy->sound = Assets::Load<Template>("Audio/AudioPrefab")->InstantiateInactive()->GetComponent<AudioSourceProxy>();
    module->Play("Act", 0);

    // Trigger times are shares of the clip: 0.4 of two seconds is 0.8 s, inside this second, while
    // 0.9 is 1.8 s and falls in the next one, after releasing is cleared.
    Advance(1);
    EXPECT_EQ(enemy->sound->Source().maxDistance, 12);
    enemy->releasing = false;
    Advance(1);
    EXPECT_EQ(enemy->sound->Source().maxDistance, 4);
    // The Fx text splits into name, point, destroy and follow, with True and false read in either
    // case. The End event has no text of its own and repeats that of the Start with the same id.
    EXPECT_THAT(enemy->told, ElementsAre("custom Go", "fx Bile 2 true false Start", "skill sound Howl true",
                                         "fx Bile 2 true false End", "own sound Sigh false"));
    // A text with too few fields already fails while the units are loaded, not when the event
    // comes due.
    EXPECT_THAT([&] { MakeActing(R"({"eventId": 1, "type": "Fx", "stringParam": "Bile|2"})"); }, FailsWith("Bile|2"));
}

TEST_F(AnimModuleTest, AWindowClosesExactlyOnceWhetherItIsBrokenOrItsUnitReplaced) {
    const auto enemy = MakeActing(R"(
        {"eventId": 1, "type": "DynamicDamage", "startType": "Start", "stringParam": "Claw"},
        {"eventId": 1, "type": "DynamicDamage", "startType": "End", "triggerTime": 0.5},
        {"eventId": 2, "type": "AtkWarning", "startType": "Start"})");
    const auto marker = SceneObject::Create("Marker", enemy->object);

    module->Play("Act", 0);
    Step();
    // Closes the damage window early. The clip plays on past its End event at 1 s, which must not
    // report a second close.
    module->BreakCurrentActions();
    EXPECT_FALSE(marker->IsActiveSelf());
    Advance(2);
    // Takes the log and leaves it empty for the second half.
    EXPECT_THAT(std::exchange(enemy->told, {}), ElementsAre("damage true Claw", "damage false Claw"));

    module->Play("Act", 0, -1);
    Step();
    EXPECT_TRUE(marker->IsActiveSelf());
    // The marker goes out in this very call, not when the half-second fade is over. The warning
    // has no End event, so only a break or a replacement closes it.
    module->Play("Idle", 0.5f);
    EXPECT_FALSE(marker->IsActiveSelf());
    Advance(2);
    EXPECT_THAT(enemy->told, ElementsAre("damage true Claw", "damage false Claw", "exit Act"));
}

TEST_F(AnimModuleTest, ATurnOpenedTwiceTurnsOnceAFrameAndEndsQuietlyWithTheFight) {
    Boot();
    const auto enemy = MakeActing(R"({"eventId": 1, "type": "Turn", "startType": "Start", "floatParam": 90})");
    // The second round rewinds the unit and opens the turn again while the first is still open.
    // Five frames must then give five turns, not ten.
    for (int i = 0; i < 2; ++i) {
        module->Play("Act", 0, -1);
        Step();
    }
    enemy->turns = 0;
    Step(5);
    EXPECT_EQ(enemy->turns, 5);

    enemy->fighting = false;
    // One frame has to pass for the turn to notice that the fight is over. It is then dropped
    // without a "turn false", does not resume when fighting returns, and leaves the break nothing
    // to close.
    Step();
    enemy->fighting = true;
    Step(5);
    module->BreakCurrentActions();
    EXPECT_EQ(enemy->turns, 5);
    EXPECT_THAT(enemy->told, ElementsAre("turn true 90", "turn true 90"));
}

}  // namespace
}  // namespace nf
