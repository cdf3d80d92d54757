// Careless thumbs: for a few fixed seeds, taps, drags and holds land at random on the start screen, and then on the
// display, its popups and windows in a fight. Whatever they did, nothing may be left locked, paused or masked without
// a way on, and the game must still answer.
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Control.h"
#include "framework/Core.h"
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UIPopupView.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "level/LevelCore.h"
#include "level/points/LevelPointKinds.h"
#include "player/PlayerCore.h"
#include "server/rules/Account.h"
#include "support/GameTest.h"

namespace nf {
namespace {

/// Apart from the fingers of Touches and of the desktop's keys.
constexpr int64_t kFirstFinger = 3'000'000;
constexpr size_t kMostFingers = 3;
/// Of a frame, the chance that a free thumb comes down: about five touches a second.
constexpr double kPressChance = 0.08;
/// Of a touch, the chance that it aims at something that can be pressed rather than anywhere.
constexpr double kAimChance = 0.6;

/// What leads out of a popup, a window or a cutscene, in the order that a player who wants to get on would try them.
constexpr std::array<std::string_view, 11> kWaysOut{"Close",    "Back",    "Cancel", "Exit",      "Over", "Skip",
                                                    "Continue", "Confirm", "Ok",     "CloseMore", "Shade"};

/// The test level's hall gets a few enemies close to the player, who has a pistol, a blade, rounds and pills.
constexpr int kFirstEnemyPoint = 900000501, kEnemies = 3;
constexpr int kPistol = 1010201, kAxe = 1050501;

/// Up to three fingers, each a tap, a drag or a hold, put down and lifted at random.
class Thumbs {
public:
    explicit Thumbs(uint32_t seed) : random(seed) {}

    /// Lays this frame's touches in the input queue; the caller steps the frame.
    void Frame() {
        for (auto finger = fingers.begin(); finger != fingers.end();) {
            if (--finger->framesLeft <= 0) {
                InputFeed::FingerUp(finger->id);
                finger = fingers.erase(finger);
                continue;
            }
            if (finger->velocity != Vector2()) {
                finger->at = glm::clamp(finger->at + finger->velocity, Vector2(0), Screen::Size() - 1.0f);
                InputFeed::FingerMove(finger->id, finger->at);
            }
            ++finger;
        }
        if (fingers.size() < kMostFingers && Chance(kPressChance)) PutDown();
    }

    void LiftAll() {
        for (const Finger& finger : fingers) InputFeed::FingerUp(finger.id);
        fingers.clear();
    }

private:
    struct Finger {
        int64_t id;
        Vector2 at, velocity;
        int framesLeft;
    };

    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int Frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void PutDown() {
        Finger finger{.id = nextId++, .at = SomewhereToPress()};
        switch (Frames(0, 2)) {
            case 0: finger.framesLeft = Frames(1, 5); break;
            case 1:
                finger.framesLeft = Frames(5, 45);
                finger.velocity = {Between(-30, 30), Between(-30, 30)};
                break;
            default:
                finger.framesLeft = Frames(30, 300);
                if (Chance(0.5)) finger.velocity = {Between(-4, 4), Between(-4, 4)};
                break;
        }
        InputFeed::FingerDown(finger.id, finger.at);
        fingers.push_back(finger);
    }

    /// Mostly a point on a control that is shown, as players aim at buttons; else anywhere.
    Vector2 SomewhereToPress() {
        const Vector2 screen = Screen::Size();
        if (Chance(kAimChance)) {
            std::vector<Rect> usable;
            for (const Handle<Control>& control : Scenes::FindAll<Control>()) {
                if (!control->IsUsable()) continue;
                const Rect area = UiRect::Of(*control).ScreenRect();
                if (area.max.x > 0 && area.max.y > 0 && area.min.x < screen.x && area.min.y < screen.y)
                    usable.push_back(area);
            }
            if (!usable.empty()) {
                const Rect& area = usable[std::uniform_int_distribution<size_t>(0, usable.size() - 1)(random)];
                const Vector2 point{Between(area.min.x, area.max.x), Between(area.min.y, area.max.y)};
                return glm::clamp(point, Vector2(0), screen - 1.0f);
            }
        }
        return {Between(0, screen.x - 1), Between(0, screen.y - 1)};
    }

    std::mt19937 random;
    std::vector<Finger> fingers;
    int64_t nextId = kFirstFinger;
};

class RandomTouchesTest : public GameTest, public testing::WithParamInterface<uint32_t> {
protected:
    RandomTouchesTest() : thumbs(GetParam()) {
        // The story's objective names a point of the story, which the test level does not hold: a hint asked for here
        // finds nothing to mark, and says so.
        AllowError("无法找到提示目标");
        WriteAsset(std::string(kLevelFile), LevelWithEnemies());
        server.Arrange(kAccount, [](server::Account& account) {
            // Every lesson is behind this player: what is tested here is what thumbs can do to the display.
            for (const int id : {1,  3,  4,  5,  6,   8,   9,   11,   12,   13,   14,   15,   16,  17,
                                 18, 19, 20, 21, 100, 101, 300, 1000, 1001, 1002, 1003, 1004, 1005}) {
                account.FinishTutorial(id);
            }
            for (const int weapon : {kPistol, kAxe}) {
                account.GiveWeapon(weapon);
                account.Equip(weapon);
            }
            account.GiveItem(50501, 60);
            account.GiveItem(50201, 3);
        });
        server.Arrange(kNewcomer, [](server::Account& account) {
            for (const int id : {1, 3}) account.FinishTutorial(id);
            for (const int weapon : {kPistol, kAxe}) {
                account.GiveWeapon(weapon);
                account.Equip(weapon);
            }
            account.GiveItem(50501, 60);
        });
    }

    /// Has learnt only to look, move and sprint: the pill lesson comes with the first wound, in the middle of the
    /// fight.
    static constexpr const char* kNewcomer = "bea";

    static constexpr std::string_view kLevelFile = "LevelPrefabs/90000.object.json";

    /// The baked test level, with enemy points in its hall.
    static std::string LevelWithEnemies() {
        std::ifstream baked(BakedPackageDir() / Assets::Locate(std::string(kLevelFile)));
        nlohmann::json level = nlohmann::json::parse(baked);
        for (nlohmann::json& area : level["children"]) {
            if (area["name"] != "Hall") continue;
            for (int n = 0; n < kEnemies; ++n) {
                area["children"].push_back({{"name", fmt::format("Foe{}", n)},
                                            {"position", {20, 0, 8}},
                                            {"LevelPointEnemy", {{"pointId", kFirstEnemyPoint + n}}}});
            }
        }
        return level.dump();
    }

    /// Enemies in front of the player, who stands in the hall, so that they see, close in and strike.
    void StartAFight() {
        PlayerCore::Ins().PlayerTransport({20, 0, 2}, FromEuler({0, 0, 0}));
        for (int n = 0; n < kEnemies; ++n) {
            const Handle<LevelPointEnemy> point = LevelCore::Ins().GetEnemy(kFirstEnemyPoint + n);
            point->GetTransform().SetPosition({17.0f + 3.0f * n, 0, 9});
            point->GetTransform().SetEuler({0, 180, 0});
            point->enemyId = 10010;
            point->InitLoad(PointStatus::Show);
            point->LoadInstance();
            point->AfterLoadInstance();
        }
        Step();
    }

    /// Some seconds of touches, one frame at a time.
    void Touch(float seconds) {
        for (float played = 0; played < seconds; played += kFrame) {
            thumbs.Frame();
            Step();
        }
        thumbs.LiftAll();
        Step(2);
    }

    static bool InGame() {
        return Core::Find() && Core::Ins().GetGameStatus() == EGameStatus::Game && !LoadingUI::IsOpen();
    }

    static bool AtStart() { return Core::Find() && Core::Ins().GetGameStatus() == EGameStatus::UIScene; }

    static std::string CurrentWindow() {
        const UIWindow* window = Core::Find() ? UICore::Ins().CurrentOpenUI() : nullptr;
        return window ? window->winName : "";
    }

    static bool MaskShown() {
        const Handle<TeachMaskUI> mask = TeachMaskUI::Instance();
        return mask && mask->GetCurrentIsShow();
    }

    static bool LessonCurrent() { return Core::Find() && static_cast<bool>(TeachCore::Ins().CurTeaching()); }

    /// Where a player can go on playing: the start screen or the display, with nothing over them and nothing held, and
    /// a player who is not falling dead, whose death window is still to come.
    static bool Free() {
        if (!AtStart() && !InGame()) return false;
        if (InGame() && PlayerCore::Ins().IsPlayerDead()) return false;
        if (UICore::Ins().CurrentPopup() || UILocker::IsUILocked() || HttpMgr::PendingCount() > 0) return false;
        if (LessonCurrent()) return false;
        if (MaskShown() || TimeTools::IsPause()) return false;
        return AtStart() || CurrentWindow() == GameUI::kName;
    }

    static std::string State() {
        std::string popup;
        if (Core::Find()) {
            if (const Handle<UIPopupView> shown = UICore::Ins().CurrentPopup()) popup = shown->GetObject().Name();
        }
        return fmt::format("window \"{}\", popup \"{}\", paused {}, locked {}, mask {}, lesson {}, requests {}",
                           CurrentWindow(), popup, TimeTools::IsPause(), UILocker::IsUILocked(), MaskShown(),
                           LessonCurrent(), HttpMgr::PendingCount());
    }

    /// A button that leads out, if one can be reached.
    static Handle<SceneObject> WayOut() {
        for (const std::string_view name : kWaysOut) {
            for (const Handle<Control>& control : Scenes::FindAll<Control>()) {
                SceneObject& object = control->GetObject();
                if (object.Name() == name && control->IsUsable() && Touches::CanReach(Handle<SceneObject>(&object)))
                    return &object;
            }
        }
        return nullptr;
    }

    /// Gets on as a player would who only wants to play: presses what closes, goes back or confirms, plays a lesson
    /// on as thumbs do, and waits out what runs by itself. Fails, saying what is left, if there is no such way.
    void GetFree(std::string_view after) {
        constexpr float kPatienceSeconds = 120, kLessonTouchSeconds = 2, kWaitSeconds = 0.5f;
        for (float waited = 0; waited < kPatienceSeconds && !Free();) {
            if (const Handle<SceneObject> way = WayOut()) {
                touch.Tap(way);
            } else if (LessonCurrent()) {
                // A lesson waits for the gesture that it teaches, over its mask.
                Touch(kLessonTouchSeconds);
                waited += kLessonTouchSeconds;
                continue;
            }
            Advance(kWaitSeconds);
            waited += kWaitSeconds;
        }
        if (!Free()) {
            Screenshot(fmt::format("random-stuck-{}", GetParam()));
            Fail("after {} with seed {}, no way on: {}", after, GetParam(), State());
        }
    }

    /// Opens the settings from the display and closes them, and walks a few steps.
    void ExpectTheGameAnswers(const std::string& account = kAccount) {
        if (!InGame()) {
            LogIn(account);
            EnterGame(true);
        }
        ASSERT_EQ(CurrentWindow(), GameUI::kName) << State();
        touch.Tap(IsShown("GameUI/MoreBtn") ? "GameUI/MoreBtn" : "GameUI/OnlyMore");
        Advance(0.5f);
        touch.Tap("GameUI/Settings");
        Advance(0.5f);
        EXPECT_EQ(CurrentWindow(), "SettingUI");
        touch.Tap("SettingUI/Back");
        Advance(0.5f);
        EXPECT_EQ(CurrentWindow(), GameUI::kName);
        EXPECT_FALSE(TimeTools::IsPause()) << State();

        // The thumbs may have left the player facing a wall or a body: some way must be open.
        float farthest = 0;
        for (const Vector2& push : {Vector2{0, 90}, Vector2{0, -90}, Vector2{90, 0}, Vector2{-90, 0}}) {
            const Vector3 from = PlayerCore::Ins().PlayerPosition();
            const int stick = touch.Press("GameUI/Stick");
            touch.MoveBy(stick, push);
            Advance(1.5f);
            touch.Release(stick);
            farthest = std::max(farthest, glm::distance(from, PlayerCore::Ins().PlayerPosition()));
            if (farthest > 0.3f) break;
        }
        EXPECT_GT(farthest, 0.3f) << "the stick moves nobody";
    }

    Thumbs thumbs;
};

TEST_P(RandomTouchesTest, LeaveAWayOnInTheMenusAndInAFight) {
    // Rounds, each of which ends by getting free again, so that the thumbs start afresh from the screen itself.
    constexpr int kMenuRounds = 2, kFightRounds = 4;
    constexpr float kMenuSeconds = 30, kFightSeconds = 45;
    Boot();
    for (int round = 0; round < kMenuRounds; ++round) {
        Touch(kMenuSeconds);
        GetFree("the start screen");
    }

    Relaunch();
    LogIn();
    EnterGame(true);
    StartAFight();
    for (int round = 0; round < kFightRounds; ++round) {
        Touch(kFightSeconds);
        GetFree("the fight");
    }
    ExpectTheGameAnswers();
}

TEST_P(RandomTouchesTest, LeaveAWayOnForANewcomerInAFight) {
    constexpr int kFightRounds = 3;
    constexpr float kFightSeconds = 45;
    LogIn(kNewcomer);
    EnterGame(true);
    StartAFight();
    for (int round = 0; round < kFightRounds; ++round) {
        Touch(kFightSeconds);
        GetFree("the newcomer's fight");
    }
    ExpectTheGameAnswers(kNewcomer);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTouchesTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace nf
