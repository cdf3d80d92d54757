/*
 * Runs the game from launch to the start screen and beyond against a test server, and checks what
 * a boot, a login, a restart or a relaunch sets up, keeps and clears. Launch merely starts the
 * program, so a test can look at it while it is loading; Boot goes on to the start screen and
 * LogIn through the login too. RestartGame_JIT ends the managers within the running program, and a
 * Boot has to follow it. Relaunch shows what was really written to disk. Errors that a test
 * provokes are announced with ExpectError before the call that logs them.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/host/Device.h"
#include "engine/host/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiRect.h"
#include "framework/CfgCore.h"
#include "framework/Core.h"
#include "framework/EncryptionUtil.h"
#include "framework/EventTool.h"
#include "framework/GameInit.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "framework/SaveCore.h"
#include "framework/SceneCore.h"
#include "framework/SettingCore.h"
#include "framework/TimeTools.h"
#include "framework/TimeUtil.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "services/BagCore.h"
#include "services/LoginCore.h"
#include "support/GameTest.h"

// The sanitizers' own; absent from a release build.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                                       void (*)(const volatile void*));

namespace nf {
namespace {

using BootTest = GameTest;

TEST_F(BootTest, ReachesTheStartScreen) {
    Boot();

    EXPECT_TRUE(UICore::Ins().IsUIOpened("StartUI"));
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene_start"));
    EXPECT_FALSE(LoadingUI::IsOpen());
    EXPECT_GT(Core::Ins().BedRoomRevivePointId(), 0);
    // The boot reports its event data exactly once.
    EXPECT_EQ(server.Count(Cmd::EventData), 1);
    Screenshot("framework-start");
}

// The preference is read during a boot, so each change of it is followed by a restart before the
// log is asked again.
TEST_F(BootTest, TheDevelopersPreferenceShowsTheInformationLinesFromTheNextBoot) {
    Boot();
    EXPECT_FALSE(Log::Shows(LogLevel::Info));
    EXPECT_TRUE(Log::Shows(LogLevel::Warning));

    Preferences::SetInt(GameInit::kInfoLinesKey, 1);
    Core::Ins().RestartGame_JIT();
    Boot();
    EXPECT_TRUE(Log::Shows(LogLevel::Info));

    Preferences::Remove(GameInit::kInfoLinesKey);
    Core::Ins().RestartGame_JIT();
    Boot();
    EXPECT_FALSE(Log::Shows(LogLevel::Info));
}

TEST_F(BootTest, LoadingRunsUnpacedUntilTheStartSceneIsInAndTheSettingsRateStays) {
    Launch();
    // Two frames are enough to be in the middle of loading.
    Step(2);
    EXPECT_TRUE(Screen::IsUnpaced());
    Await("paced frames", [] { return !Screen::IsUnpaced(); });
    EXPECT_TRUE(SceneCore::Ins().IsCurScene("Scene_start") && SceneCore::Ins().CurScene()->IsLoaded());
    // Pacing returns as soon as the start scene is loaded, while the game's status still says that
    // it is loading.
    EXPECT_EQ(Core::Ins().GetGameStatus(), EGameStatus::Loading);
    EXPECT_EQ(Screen::TargetFrameRate(), SettingCore::Ins().GetSetting().fps);

    // A restart boots unpaced again.
    Boot();
    Core::Ins().RestartGame_JIT();
    Step(2);
    EXPECT_TRUE(Screen::IsUnpaced());
    Boot();
    EXPECT_FALSE(Screen::IsUnpaced());
}

TEST_F(BootTest, LoginTakesTheTokenTheNameAndTheServersClock) {
    // The server's clock is put an hour ahead before the login, so a game that kept to its own
    // clock would be far outside the tolerance of 1.
    server.SetTime(kStartTime + 3600);
    LogIn();

    EXPECT_EQ(Core::Ins().Nickname(), fmt::format("Vozu{}", Core::Ins().Uid()));
    EXPECT_NEAR(TimeUtil::GetCurrentServerTime(), server.Now(), 1);
    EXPECT_EQ(server.Requests(Cmd::Login).at(0).channel(), 1000);
    EXPECT_FALSE(IsShown("HttpMgr/LoginPanel"));
}

TEST_F(BootTest, LoginIsRememberedAndItsSecretsStayOutOfTheLogAndTheFiles) {
    Boot();
    // A new visitor logs in without an account and gets one from the server. That account and the
    // session's token are the two secrets looked for below.
    Core::Ins().Login("", LoginMethod::NewVisitor);
    Settle();
    // Changing the language sends another request after the login, so the last request on the
    // server carries the session's token.
    LangCore::ChangeLang("fr");
    Settle();

    const LastLoginInfo saved = SaveCore::Load<LastLoginInfo>("LoginKey");
    EXPECT_TRUE(saved.autoLogin);
    // The dot in the pattern leaves the last digit of the seconds open, as the login takes a few
    // frames.
    EXPECT_THAT(saved.LoginTime, testing::MatchesRegex("1/7/2026 12:00:0. PM"));
    for (const std::string& secret : {saved.VisitorAccount, server.Requests().back().token}) {
        // An empty string is part of every text, so the checks below would fail for the wrong
        // reason.
        ASSERT_FALSE(secret.empty());
        EXPECT_THAT(LoggedLines(), testing::Each(testing::Not(testing::HasSubstr(secret))));
        for (const auto& file : std::filesystem::directory_iterator(settings.userDir)) {
            EXPECT_THAT(ReadFile(file), testing::Not(testing::HasSubstr(secret)));
        }
    }
}

TEST_F(BootTest, ABannedAccountIsToldAndNotLoggedIn) {
    Boot();
    // Has to be set before the login is sent, as it applies to the next request of that kind.
    server.RefuseNext(Cmd::Login, ErrCode::UserBanned);
    Core::Ins().Login(kAccount, LoginMethod::Account);
    Settle();

    EXPECT_EQ(Core::Ins().Uid(), 0);
    EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(100018));
}

// Each round leaves something unfinished, restarts, and then compares the game with a fresh one.
// Repeating it shows leaks that grow by one each time as well as those of the first restart.
TEST_F(BootTest, TwentyRestartsLeaveNothingBehind) {
    LogIn();
    // Counts the managers and the window views, hidden ones included, since a leaked window is
    // easily an inactive one.
    const auto census = [] {
        return std::pair(CoreRegistry::Get().All().size(), Scenes::FindAll<UIWindowView>(Inactive::Include).size());
    };
    const auto before = census();

    for (int restart = 0; restart < 20; ++restart) {
        // A handle does not keep its manager alive, so it turns empty once the restart has
        // destroyed it.
        const Handle<BagCore> oldBag = BagCore::Ins();
        // From here to the restart, things are left hanging on purpose: a lock, a pause, a text in
        // flight and a request that is answered half a second later.
        UILocker::LockUI("stuck");
        TimeTools::Pause("stuck");
        UICore::Ins().FlyFontText("going");
        server.DelayNext(Cmd::GetNotice, 0.5f);
        // The reply belongs to a game that is gone by then, so its callback must not be called.
        HttpMgr::Post(Cmd::GetNotice, {}, [](const protos::GetNoticeResp&) { ADD_FAILURE() << "a late reply"; });
        // From inside a click, whose popup and sound manager go with everything else.
        EventTool::Send(EventKey::GlobalTip, GlobalTips::RepeatLogin);
        touch.Tap("CommonTextPopup/Confirm");
        // The restart is complete when the tap returns: the old managers are gone and no new ones
        // exist before Boot.
        EXPECT_FALSE(oldBag);
        EXPECT_THAT(CoreRegistry::Get().All(), testing::IsEmpty());

        Boot();
        ASSERT_EQ(census(), before);
        // The configuration manager has to be the first one registered again.
        EXPECT_EQ(CoreRegistry::Get().All().front().Get(), &CfgCore::Ins());
        EXPECT_FALSE(TimeTools::IsPause());
        EXPECT_EQ(Core::Ins().Uid(), 0);
        // After a repeated login the account must not log itself in again at the next start.
        EXPECT_FALSE(LoginCore::Ins().lastLoginInfo.autoLogin);
    }
}

TEST_F(BootTest, TheManagersFrameAllocatesNothing) {
    // The symbol is weak, so its address is null when no sanitizer is linked in, and the test is
    // skipped.
    if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "needs the sanitizer build";
    // Counted per thread, so what other threads allocate meanwhile does not matter. Being static,
    // it needs no capture, which lets the hook convert to a plain function pointer.
    static thread_local int allocations = 0;
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                              [](const volatile void*) {});
    LogIn();
    // Proves that the hook counts at all; otherwise a zero at the end would mean nothing.
    ASSERT_GT(allocations, 0);
    // Calls the managers' update directly rather than stepping the engine, whose own allocations
    // would be counted too.
    const auto frame = [] {
        CoreRegistry::Get().Update(kFrame);
        EventTool::Send(EventKey::OnApplicationResume);
        Graphics::SetGlobal("myTime", 1);
    };
    // The first run may still allocate, for example to grow containers that are then kept. The
    // second has to manage with what is there.
    frame();

    allocations = 0;
    frame();
    EXPECT_EQ(allocations, 0);
}

TEST_F(BootTest, UpdatesGoOnWithNoTimeWhilePaused) {
    Boot();
    std::vector<float> seen;
    Core::RegisterUpdate(Action<float>::Unowned([&](float dt) { seen.push_back(dt); }));
    Step();
    TimeTools::Pause(1);
    // Read after the pause but before the next frame, so that the growth checked below happens
    // wholly under the pause.
    const float shaderTime = Graphics::Global("myTime");
    Step();

    // The paused frame still calls the update, with a time of 0, while the time handed to the
    // shaders goes on.
    EXPECT_THAT(seen, testing::ElementsAre(kFrame, 0));
    EXPECT_GT(Graphics::Global("myTime"), shaderTime);
}

TEST_F(BootTest, ADamagedTableEndsTheProgramWithOneMessage) {
    WriteAsset("Configs/ExcelConfig/tbtrackconfig.bytes", "\x05");
    ExpectError("tbtrackconfig");
    // Launched and not booted, as the start screen is never reached.
    Launch();

    Await("the end", [&] { return engine->ExitStatus().has_value(); });
    EXPECT_EQ(engine->ExitStatus(), 1);
}

// Server 2 is listed twice, the second time without an address, and FR has two entries. Without a
// preference FR gives "two/", while a preferred 1 gives "one/".
TEST_F(BootTest, ChoosesTheServerByPreferenceThenRegionThenFallsBackOnTheFirst) {
    CountryServerSO list;
    list.urls = {{.serverId = 2, .serverURL = "two/"}, {.serverId = 1, .serverURL = "one/"}, {.serverId = 2}};
    list.units = {{"FR", 2}, {"FR", 1}, {"DE", 9}};
    EXPECT_EQ(list.Choose("FR", {}).serverURL, "two/");
    EXPECT_EQ(list.Choose("FR", 1).serverURL, "one/");

    ExpectError("没找到国家代码，区域id:fr");
    // Region codes are compared with their case, so "fr" is unknown. The fallback is "one/", the
    // address of server 1, although it stands second in the list.
    EXPECT_EQ(list.Choose("fr", {}).serverURL, "one/");
    // DE is a known region, but its server 9 is not among the addresses, which ends in the same
    // fallback with another message.
    ExpectError("server 9 has no address");
    EXPECT_EQ(list.Choose("DE", {}).serverURL, "one/");
}

// The limit lies at 2700 MHz: 2699 gives 30 frames a second, and 2700 gives 45 with a height of
// 900.
TEST_F(BootTest, SettingsBeginFromTheProcessorAndOnlyLastOnceSaved) {
    EXPECT_EQ(Setting::ForDevice(2699).fps, 30);
    EXPECT_EQ(Setting::ForDevice(3200).quality, GraphicQuality::High);
    Device::Get().processorMegahertz = 2700;
    Boot();
    EXPECT_EQ(Screen::Height(), 900);
    EXPECT_EQ(Screen::TargetFrameRate(), 45);

    SettingCore::Ins().SetFrameRate(60);
    SettingCore::Ins().SaveSetting(true);
    // Changed after the save and not saved itself, so the relaunch has to lose it while the frame
    // rate of 60 stays.
    SettingCore::Ins().SetPeacefulMode(true);
    Relaunch();

    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::Height(), 900);
    EXPECT_FALSE(SettingCore::Ins().GetPeacefulMode());
}

// On a surface of 2400 by 1080 the low quality renders at two thirds, 1600 by 720, the medium at
// five sixths, 2000 by 900, and the high at full size. The surface itself never changes.
TEST_F(BootTest, TheQualitySetsTheWholeScreensResolutionItsCentreAndTheShadersDetail) {
    Screen::Resize(2400, 1080);
    Boot();
    Screenshot("framework-start-low");
    struct Expected {
        GraphicQuality quality;
        Vector2 size, centre;
        int lod;
    };
    // From low, as a first run on a slow processor chooses.
    const Expected steps[] = {{GraphicQuality::Low, {1600, 720}, {800, 360}, 100},
                              {GraphicQuality::High, {2400, 1080}, {1200, 540}, 500},
                              {GraphicQuality::Medium, {2000, 900}, {1000, 450}, 300}};
    for (const Expected& step : steps) {
        // Low is not set here, so the first round checks what the boot chose by itself.
        if (step.quality != GraphicQuality::Low) SettingCore::Ins().SetGraphic(step.quality);
        Step();
        EXPECT_EQ(Screen::Size(), step.size);
        EXPECT_EQ(Screen::SurfaceSize(), Vector2(2400, 1080));
        EXPECT_EQ(UITools::ScreenCenterPoint(), step.centre);
        EXPECT_EQ(Graphics::MaximumShaderLod(), step.lod);
        EXPECT_EQ(UiRect::Of(*UITools::UIRoot()).ScreenRect().Size(), step.size) << "the interface is laid out in it";
    }
    Screenshot("framework-start-medium");
    // The start screen still answers a tap where it shows its button.
    touch.Tap("StartUI/Settings");
    Settle();
    EXPECT_TRUE(UICore::Ins().IsUIOpened("SettingUI"));
}

TEST_F(BootTest, StartsAfreshFromADamagedSaveOrSettingsRecord) {
    Boot();
    // A plain number stands where the settings record is expected, so it cannot be read as one and
    // the defaults for a slow processor take its place.
    SaveCore::Save(SettingCore::SettingKey, 7, true);
    ExpectError("设置初始化出错");
    Relaunch();
    EXPECT_EQ(SettingCore::Ins().GetSetting().fps, 30);

    const std::string fileName = EncryptionUtil::MD5Encrypt(CipherSettings::Get()->saveFilePhrase);
    // Saved before the file is replaced: its absence afterwards shows that the damaged file was
    // given up as a whole.
    SaveCore::Save("Marker", 1, true);
    ReplaceFile(settings.userDir / fileName, "not a save");
    ExpectError(fileName);
    Relaunch();
    EXPECT_FALSE(SaveCore::KeyExist("Marker"));
}

// A save is drafted beside the old file, which is replaced once the draft is complete. A failure
// on the way costs the newest values on disk but not the earlier ones.
TEST_F(BootTest, AFlushThatCannotBeWrittenLeavesThePreviousFileWhole) {
    Boot();
    SaveCore::Save("Marker", 1, true);
    const std::filesystem::path file =
        settings.userDir / EncryptionUtil::MD5Encrypt(CipherSettings::Get()->saveFilePhrase);
    const std::string before = ReadFile(file);

    // Where the next file is drafted, a folder stands, as a full disk would refuse it.
    std::filesystem::create_directory(file.string() + ".new");
    ExpectError("cannot open");
    SaveCore::Save("Marker", 2, true);
    EXPECT_EQ(ReadFile(file), before);
    // In memory the new value holds for the rest of the run, although the file still has the old
    // one.
    EXPECT_EQ(SaveCore::Load<int>("Marker"), 2);

    // The folder has to go before the relaunch, so that later saves can be drafted again. The
    // value read then comes from the untouched file.
    std::filesystem::remove(file.string() + ".new");
    Relaunch();
    EXPECT_EQ(SaveCore::Load<int>("Marker"), 1);
}

// The boot text follows the stored language at each call, without a restart. Traditional Chinese
// gives the same text as the default here, and Korean falls back to English.
TEST_F(BootTest, TheBootTextIsChineseOrEnglish) {
    const std::string chinese = NLang::Get(100000);
    Preferences::SetString(LangCore::CultureLangKey, "tw");
    EXPECT_EQ(NLang::Get(100000), chinese);
    Preferences::SetString(LangCore::CultureLangKey, "ko");
    EXPECT_THAT(NLang::Get(100000), testing::StartsWith("Loading"));

    Launch();
    Step(2);
    Screenshot("framework-boot");
}

TEST_F(BootTest, LabelsFollowTheLanguageShownOrNot) {
    Device::Get().language = "zh";
    LogIn();
    EXPECT_EQ(LangCore::CurLang(), "tw");
    const Handle<SceneObject> label = Spawn(R"({"extends": "UI/Theme/Label", "with": {"textId": 101018}})");

    LangCore::ChangeLang("fr");
    EXPECT_EQ(TextOf(label), "Annuler");
    // Back to the language that it was enabled in, while it is hidden.
    label->SetActive(false);
    // A label that merely compared the current language with the one it was enabled in would see
    // no change here and keep its French text.
    LangCore::ChangeLang("tw");
    label->SetActive(true);
    EXPECT_EQ(TextOf(label), "取消");

    Settle();
    // Both changes are told to the server; the first request is the one for French.
    EXPECT_EQ(server.Requests(Cmd::SwithLang).at(0).lang(), "fr");
    // An id without a text gives a visible marker with its number and not an empty string.
    EXPECT_EQ(Lang::Get(123), "TEXT LOST:123");
}

TEST_F(BootTest, TheCurrentSceneIsNotLoadedAgain) {
    Boot();
    int calls = 0;
    const auto count = Action<>::Unowned([&] { ++calls; });
    SceneCore::Ins().LoadScene("Scene_start", count);
    // For the scene already shown, the callback runs before LoadScene returns.
    EXPECT_EQ(calls, 1);

    SceneCore::Ins().LoadScene("Scene12", count);
    // Another scene takes time to load, so the callback has not run yet; it runs once, when the
    // scene is in.
    EXPECT_EQ(calls, 1);
    Await("the bedroom", [&] { return calls == 2; });
    EXPECT_EQ(Scenes::Active()->Name(), "Scene12");
}

}  // namespace
}  // namespace nf
