// The start screen, the settings and the account's popups, used as a player would.
#include "app/DesktopBridge.h"
#include "engine/host/Device.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"
#include "framework/SaveCore.h"
#include "framework/SettingCore.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/tutorials/TeachName.h"
#include "server/rules/Account.h"
#include "services/BagCore.h"
#include "services/LoginCore.h"
#include "services/screens/CtrlBtnsSettingUI.h"
#include "support/GameTest.h"

namespace nf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each test plays through the real screens: it taps controls by their path and then reads texts,
// saved data or the messages the test server received. Boot brings up the start screen, and
// Relaunch stands for quitting and starting again, so what still holds after it must have been
// stored.
class AccountTest : public GameTest {
protected:
    // Waits after the tap so that the screen it leads to is in place for the next line. Tests call
    // touch.Tap directly where they need to look or act sooner.
    void Tap(const std::string& path) {
        touch.Tap(path);
        Advance(0.4f);
        Settle();
    }

    // The cast throws if the current platform is not the desktop one. It returns a reference, so a
    // test can set the answers that the next sign-in gets.
    static DesktopBridge::Script& Platform() { return dynamic_cast<DesktopBridge&>(PlatformBridge::Current()).script; }
    static int Uid() { return Core::Ins().Uid(); }
    // Tells whether the button accepts presses. The path has to lead to an object with a Button,
    // because the component is used without a null check.
    static bool Usable(const char* path) { return TouchTarget(path).Get().GetComponent<Button>()->IsInteractable(); }
};

TEST_F(AccountTest, AVisitorComesBackToTheSameAccountAndCanLinkIt) {
    Boot();
    Tap("StartUI/Visitor");
    const int visitor = Uid();
    EXPECT_EQ(TextOf("StartUI/Uid"), fmt::format("UID:{}", visitor));
    // Kept only for the last line of the test, which looks for it in the log.
    const std::string key = LoginCore::Ins().lastLoginInfo.VisitorAccount;

    Relaunch();
    // A visitor is not logged in automatically after a restart, but tapping the same button again
    // finds the old account.
    EXPECT_EQ(Uid(), 0);
    Tap("StartUI/Visitor");
    EXPECT_EQ(Uid(), visitor);
    Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Settings");
    Tap("SettingUI/AccountTab");
    Tap("SettingUI/Bind");
    EXPECT_TRUE(IsShown("SettingUI/Bound"));

    Tap("SettingUI/LogOut");
    Boot();
    EXPECT_EQ(Uid(), 0);
    Tap("StartUI/SignIn");
    // Coming back to the same id through the sign-in button is the proof that Bind linked the
    // visitor's account. The popup confirmed earlier must not return once that is done.
    EXPECT_EQ(Uid(), visitor);
    EXPECT_FALSE(IsShown("CommonTextPopup"));
    Relaunch();
    Settle();
    EXPECT_EQ(Uid(), visitor) << "a sign-in is remembered";
    // Checks every line logged during the test: the visitor key must not appear in any of them.
    EXPECT_THAT(LoggedLines(), testing::Each(testing::Not(HasSubstr(key))));
}

TEST_F(AccountTest, TheAccountPageOffersNoIdAndNoWayOutBeforeALogin) {
    Boot();
    ASSERT_EQ(Uid(), 0);
    Tap("StartUI/Settings");
    Tap("SettingUI/AccountTab");
    Screenshot("settings-account-before-login");
    // Without a login the id is 0, and the page shows a dash in its place.
    EXPECT_EQ(TextOf("SettingUI/PlayerId"), "-");
    EXPECT_FALSE(Usable("SettingUI/LogOut"));
    EXPECT_FALSE(Usable("SettingUI/Delete"));
    Tap("SettingUI/Back");

    Tap("StartUI/Visitor");
    Tap("CommonTextPopup/Confirm");
    Tap("StartUI/Settings");
    EXPECT_EQ(TextOf("SettingUI/PlayerId"), Lang::Get(119034) + std::to_string(Uid()));
    EXPECT_TRUE(Usable("SettingUI/LogOut"));
}

TEST_F(AccountTest, TheAccountNameFieldShowsItsCaretWhereTheNextLetterGoes) {
    Boot();
    // Not the class's own Tap, so that the field is looked at a tenth of a second after the touch.
    touch.Tap("StartUI/Account");
    Advance(0.1f);
    const SceneObject& caret = TouchTarget("StartUI/Account/Viewport/Typed/Caret").Get();
    const Rect field = UiRect::Of(TouchTarget("StartUI/Account").Get()).ScreenRect();
    // A function and not a stored rectangle, because the caret moves when letters are typed and
    // has to be measured again.
    const auto caretAt = [&] { return UiRect::Of(caret).ScreenRect(); };
    ASSERT_TRUE(caret.IsActiveInHierarchy()) << "no caret in the empty field";
    EXPECT_TRUE(field.Contains(caretAt().Center())) << "the caret is outside the field";
    // Relative luminance: the letters are pale on the dark slot, and a caret much darker than they are is lost on it.
    const auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const Color letters = TouchTarget("StartUI/Account/Viewport/Typed").Get().GetComponent<Text>()->GetColor();
    // The caret needs more than 80% of the letters' luminance: with letters at 0.9 it has to be
    // brighter than 0.72.
    EXPECT_GT(luminance(caret.GetComponent<Image>()->GetColor()), 0.8f * luminance(letters))
        << "the caret does not read on the slot";
    const float empty = caretAt().Center().x;

    InputFeed::Edit({.text = "ada"});
    Advance(0.1f);
    Screenshot("start-typing");
    ASSERT_TRUE(caret.IsActiveInHierarchy());
    // A margin of 20 ensures that the caret really passed the three letters and did not just shift
    // slightly.
    EXPECT_GT(caretAt().Center().x, empty + 20) << "the caret stays before the letters";
    EXPECT_TRUE(field.Contains(caretAt().Center()));
}

TEST_F(AccountTest, WhateverStopsALoginLeavesTheButtonsWithinReach) {
    Boot();
    ExpectError("parse error");
    // Three ways for the version check to go wrong: valid JSON that is no object, text that is no
    // JSON at all, and an error status. Each round taps the same button, so it also shows that the
    // round before left it usable.
    const server::Response badChecks[] = {{.body = "null"}, {.body = "<html>"}, {.status = 503}};
    for (const server::Response& answer : badChecks) {
        server.RespondNext("checkVersion", answer);
        Tap("StartUI/Visitor");
    }
    // The same for the platform's sign-in: first a result without content, then an error code.
    Platform().signInResult = "null";
    Tap("StartUI/SignIn");
    Platform().signInError = "12";
    Tap("StartUI/SignIn");
    // None of the five attempts may get as far as the login message.
    EXPECT_EQ(server.Count(Cmd::Login), 0);

    EXPECT_EQ(TextOf("CommonTextPopup/Cancel"), Lang::Get(100030));
    // After a failed sign-in, the popup's second button is another way in: tapping it does log the
    // player in.
    Tap("CommonTextPopup/Cancel");
    EXPECT_NE(Uid(), 0);
}

TEST_F(AccountTest, ASilentVersionCheckIsGivenUpAfterTenSeconds) {
    Boot();
    // Only GET requests are held back forever; the others are answered at once. The wait can
    // therefore only come from the version check.
    Http::SetLatency([](const HttpRequest& request, const HttpResponse&) {
        return request.method == HttpMethod::Get ? INFINITY : 0;
    });
    Tap("StartUI/Visitor");
    // Tap has already let 0.4 seconds go by, so the two checks fall on either side of the
    // ten-second limit, at roughly 9.4 and 10.4 seconds.
    Advance(9);
    EXPECT_FALSE(touch.CanReach("StartUI/Visitor"));
    Advance(1);
    EXPECT_TRUE(touch.CanReach("StartUI/Visitor"));
}

TEST_F(AccountTest, AForcedUpdateStopsTheLoginAndOpensOnlyWebAndStoreLinks) {
    Boot();
    std::vector<std::string> opened;
    // The comma records the link first and then returns true, which reports it as opened.
    Device::Get().urlOpener = [&](const std::string& url) { return opened.push_back(url), true; };
    // Both links are confirmed in the same way, but only the store link may reach the opener. The
    // login must stay blocked in both rounds.
    for (const char* link : {"file:///bin/sh", "market://details?id=x"}) {
        server.RespondNext("checkVersion",
                           {.body = fmt::format(R"({{"UpdateType":1,"Status":1,"Updated":"{}"}})", link)});
        Tap("StartUI/Visitor");
        EXPECT_EQ(TextOf("CommonTextPopup/Message"), Lang::Get(100003));
        Tap("CommonTextPopup/Confirm");
    }
    EXPECT_THAT(opened, ElementsAre("market://details?id=x"));
    EXPECT_EQ(server.Count(Cmd::Login), 0);
}

TEST_F(AccountTest, EverySettingIsKeptAfterQuitting) {
    Boot();
    Tap("StartUI/Settings");
    // The order counts: a tab has to be opened before the controls on it can be tapped. The
    // language comes last, and the paths still work after it because they use object names and not
    // the translated labels.
    for (const char* control :
         {"Master/Slider", "Music/Slider", "Effects/Slider", "Voices/Slider", "MuteMusic", "MuteEffects", "ScreenTab",
          "High", "Fps45", "Peaceful/Yes", "ControlTab", "Sensitivity/Slider", "Gyroscope/Yes",
          "GyroSensitivity/Slider", "Lock", "AssistRate/Slider", "LangTab", "de"}) {
        Tap(std::string("SettingUI/") + control);
    }
    EXPECT_EQ(TextOf("SettingUI/SoundTab"), "Ton");
    Tap("SettingUI/Back");

    Relaunch();
    // A tap lands in the middle of a slider, hence 0.5 for each of them. Fields that are not
    // listed keep their defaults, so the comparison also notices a setting that changed without
    // being touched.
    const Setting halfway{.musicVolume = 0.5f,
                          .soundVolume = 0.5f,
                          .globalVolume = 0.5f,
                          .vocalVolume = 0.5f,
                          .muteMusic = true,
                          .muteSound = true,
                          .sensitivity = 0.5f,
                          .quality = GraphicQuality::High,
                          .gyroscope = true,
                          .gyroscopeSensitivity = 0.5f,
                          .fps = 45,
                          .aimAssistMode = AimAssistMode::Classics,
                          .aimAssistRate = 0.5f,
                          .peacefulMode = true};
    const Json kept = ToJson(SettingCore::Ins().GetSetting());
    // Going through the JSON members means that a field added to the settings later is compared
    // without a change here.
    for (const auto& [name, value] : ToJson(halfway).Members()) {
        // Brings flags and numbers to one type, with true as 1, so that a single tolerance serves
        // for both.
        const auto number = [](const Json& json) { return json.IsBool() ? json.AsBool() : json.AsNumber(); };
        EXPECT_NEAR(number(kept[name]), number(value), 0.01) << name;
    }
    EXPECT_EQ(LangCore::CurLang(), "de");
}

TEST_F(AccountTest, TheControlLayoutIsEditedAndKept) {
    constexpr const char* kKey = CtrlBtnsSettingUI::CtrlBtnsSettingKey;
    Boot();
    const CtrlBtnSettingCfg aim{.Name = "Aim", .Scale = 1.5f, .Alpha = 53, .Pos = {-140, 400}};
    // There is no control with this name. Its entry is there to show that saving the layout does
    // not drop what the editor cannot display.
    const CtrlBtnSettingCfg gone{.Name = "Gone", .Scale = 2, .Alpha = 7, .Pos = {1, 2}};
    SaveCore::Save(kKey, CtrlBtnLayout{{aim.Name, aim}, {gone.Name, gone}}, true);
    const auto placeOf = [](const char* item) { return UiRect::Of(TouchTarget(item).Get()).AnchoredPosition(); };
    for (const char* control : {"StartUI/Settings", "SettingUI/ControlTab", "SettingUI/EditLayout"}) Tap(control);

    Tap("CtrlBtnsSettingUI/Aim");
    EXPECT_EQ(TextOf("CtrlBtnsSettingUI/SizeValue"), "150%");
    EXPECT_EQ(TextOf("CtrlBtnsSettingUI/OpacityValue"), "53%");
    Tap("CtrlBtnsSettingUI/Back");
    // Leaving asks for confirmation only if something was changed, and selecting a control is not
    // a change.
    EXPECT_FALSE(IsShown("CommonTextPopup")) << "nothing was moved";

    Tap("SettingUI/EditLayout");
    // Remembered from before the drag, because the reset at the end has to bring the control back
    // to this very place.
    const Vector2 designed = placeOf("CtrlBtnsSettingUI/Melee");
    touch.Drag("CtrlBtnsSettingUI/Melee", {60, 0});
    const Vector2 dragged = placeOf("CtrlBtnsSettingUI/Melee");
    EXPECT_GT(dragged.x, designed.x);
    for (int tap = 0; tap < 3; ++tap) Tap("CtrlBtnsSettingUI/Left");
    // Each tap on the arrow moves the control by 3, so three taps make 9 to the left of where the
    // drag ended.
    EXPECT_EQ(placeOf("CtrlBtnsSettingUI/Melee"), dragged - Vector2(9, 0));
    Tap("CtrlBtnsSettingUI/Back");
    // Confirming the popup on the way out is what stores the new layout.
    Tap("CommonTextPopup/Confirm");
    EXPECT_TRUE(IsShown("SettingUI"));

    Relaunch();
    const auto kept = SaveCore::LoadIfExist<CtrlBtnLayout>(kKey);
    EXPECT_EQ(kept.at("Aim").Alpha, 53) << "read back as written";
    EXPECT_EQ(kept.at("Aim").Scale, 1.5f);
    EXPECT_EQ(kept.at("Melee").Pos, dragged - Vector2(9, 0));
    EXPECT_EQ(kept.at("Gone").Alpha, gone.Alpha) << "a control that is not there is kept";

    for (const char* control : {"StartUI/Settings", "SettingUI/ControlTab", "SettingUI/EditLayout",
                                "CtrlBtnsSettingUI/Reset", "CommonTextPopup/Confirm", "CtrlBtnsSettingUI/Back"}) {
        Tap(control);
    }
    // The reset is saved when it is confirmed, so Back has nothing left to ask about. The saved
    // layout then holds the designed position and full opacity.
    EXPECT_FALSE(IsShown("CommonTextPopup")) << "a reset leaves nothing unsaved";
    const auto reset = SaveCore::LoadIfExist<CtrlBtnLayout>(kKey);
    EXPECT_EQ(reset.at("Melee").Pos, designed);
    EXPECT_EQ(reset.at("Aim").Alpha, CtrlBtnsSettingUI::maxAlpha);
}

TEST_F(AccountTest, ACodeIsRedeemedOnceAndItsRewardsAreKept) {
    // Arranged on the server before LogIn, so that the login already finds the tutorial finished.
    server.Arrange(kAccount,
                   [](server::Account& account) { account.FinishTutorial(static_cast<int>(TeachName::ShotTeach)); });
    LogIn();
    // The code field is only offered during play.
    Core::Ins().SetGameStatus(EGameStatus::Game);
    UICore::Ins().Open("SettingUI");
    Tap("SettingUI/OtherTab");
    const int gold = BagCore::Ins().GetItemNum(ItemId::Gold);

    touch.Type("SettingUI/Code", "NIGHTFLOOR");
    Tap("SettingUI/UseCode");
    // Rewards may open several popups in a row. Each is confirmed by its own name until none is
    // left, with a Settle in between so that the next one can appear.
    for (; UICore::Ins().CurrentPopup(); Settle()) Tap(UICore::Ins().CurrentPopup()->GetObject().Name() + "/Confirm");
    const int redeemed = BagCore::Ins().GetItemNum(ItemId::Gold);
    EXPECT_GT(redeemed, gold);
    EXPECT_EQ(TextOf("SettingUI/Code"), Lang::Get(119043)) << "emptied";

    touch.Type("SettingUI/Code", "NIGHTFLOOR");
    Tap("SettingUI/UseCode");
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Gold), redeemed);
    // The second attempt does reach the server, which means the refusal comes from there and not
    // from the field.
    EXPECT_EQ(server.Count(Cmd::Redeem), 2);

    Relaunch();
    Settle();
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Gold), redeemed);
}

TEST_F(AccountTest, TheFirstRenameIsFreeAndTheNextIsPaid) {
    server.Arrange(kAccount, [](server::Account& account) { account.GiveItem(ItemId::Gold, 5000); });
    LogIn();
    // Opens the popup afresh for each new name. The wait lets it appear before anything is typed.
    const auto rename = [&](const std::string& typed) {
        UICore::Ins().PopupOnly("NickPopup");
        Advance(0.4f);
        touch.Type("NickPopup/Nick", typed);
        Tap("NickPopup/Submit");
    };

    // The markup is cut out of the name, so only "Ada1" arrives. The unchanged balance shows that
    // this first rename cost nothing.
    rename("Ada1<color=#f00>");
    EXPECT_EQ(Core::Ins().Nickname(), "Ada1");
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Gold), 5000);

    server.RefuseNext(Cmd::ChangeNick, ErrCode::NickRepeat);
    rename("Grace");
    EXPECT_EQ(TextOf("NickPopup/Tip"), Lang::Get(121025));
    // After the refusal the popup is still open with "Grace" in it, so submitting again is enough.
    // This time the server accepts the name and gold is taken.
    Tap("NickPopup/Submit");
    const int left = BagCore::Ins().GetItemNum(ItemId::Gold);
    EXPECT_LT(left, 5000);

    Relaunch();
    Settle();
    EXPECT_EQ(Core::Ins().Nickname(), "Grace");
    // The balance after a restart has to match, so the price was taken on the server and not just
    // in the game's own count.
    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Gold), left);
}

TEST_F(AccountTest, AnAccountIsOnlyDeletedByTheExactWord) {
    Boot();
    touch.Type("StartUI/Account", "ada");
    Tap("StartUI/LogIn");
    const int deleted = Uid();
    for (const char* control :
         {"CommonTextPopup/Confirm", "StartUI/Settings", "SettingUI/AccountTab", "SettingUI/Delete"}) {
        Tap(control);
    }
    touch.Type("DelAccountPopup/Word", "delete");
    Tap("DelAccountPopup/Confirm");
    // The word in small letters is stopped in the game itself: no request goes out.
    EXPECT_EQ(server.Count(Cmd::DelAccount), 0);

    Tap("DelAccountPopup/Cancel");
    Tap("SettingUI/Delete");
    touch.Type("DelAccountPopup/Word", "DELETE");
    // The plain touch and a short wait, so that the new login follows the deletion closely without
    // a Settle between them. It has to end in a different account.
    touch.Tap("DelAccountPopup/Confirm");
    Advance(0.2f);
    LogIn();
    EXPECT_NE(Uid(), deleted);
}

TEST_F(AccountTest, ASuspendedPlayerCanAppeal) {
    Boot();
    server.RefuseNext(Cmd::Login, ErrCode::UserBanned);
    Tap("StartUI/Visitor");
    // Confirming the notice of the ban leads to the feedback form, which has to work without a
    // login.
    Tap("CommonTextPopup/Confirm");
    touch.Type("LoginFeedbackPopup/Address", "a@b.c");
    touch.Type("LoginFeedbackPopup/Message", "Why?");
    Tap("LoginFeedbackPopup/Submit");
    // The report joins address and message with a semicolon.
    EXPECT_THAT(server.Reports("feedback"), ElementsAre(HasSubstr("a@b.c;Why?")));
    EXPECT_TRUE(touch.CanReach("StartUI/Visitor"));
}

// One combination of language and window size, for which the whole tour of the screens is run.
struct Look {
    const char* language;
    int width, height;
};

// WithParamInterface is added to the existing fixture because TestWithParam would bring in
// testing::Test a second time.
class AccountLookTest : public AccountTest, public testing::WithParamInterface<Look> {
protected:
    // Puts language and size into the name so that the runs do not overwrite each other's
    // pictures, as in "account-de-960x720-Sound".
    void Shoot(const std::string& name) {
        Advance(0.4f);
        Screenshot(fmt::format("account-{}-{}x{}-{}", GetParam().language, GetParam().width, GetParam().height, name));
    }
};

TEST_P(AccountLookTest, EveryScreenOpensAndCanBeLeft) {
    Screen::Resize(GetParam().width, GetParam().height);
    Boot();
    LangCore::ChangeLang(GetParam().language);
    LogIn();
    Tap("StartUI/Settings");
    for (const char* tab : {"Sound", "Screen", "Control", "Lang", "Account", "Other", "Feedback"}) {
        Tap(fmt::format("SettingUI/{}Tab", tab));
        Shoot(tab);
    }
    Tap("SettingUI/ControlTab");
    Tap("SettingUI/EditLayout");
    Shoot("CtrlBtnsSettingUI");
    Tap("CtrlBtnsSettingUI/Hide");
    Shoot("CtrlBtnsSettingUI-hidden");
    Tap("CtrlBtnsSettingUI/Show");
    Tap("CtrlBtnsSettingUI/Back");
    Tap("SettingUI/Back");
    Tap("CommonTextPopup/Confirm");
    Shoot("enter");

    Tap("StartUI/Notices");
    Shoot("NoticeUI");
    Tap("NoticeUI/Close");
    protos::GetUserInfoResp profile;
    // The tag in the nickname is there to show in the picture how the profile popup deals with
    // markup in another player's name.
    profile.set_nick("<size=90>Ada");
    const std::pair<const char*, UIArgs> popups[] = {{"ServiceUI", {1}},
                                                     {"NickPopup", {}},
                                                     {"DelAccountPopup", {}},
                                                     {"LoginFeedbackPopup", {}},
                                                     {"PlayerInfoPopUp", {profile, Uid()}}};
    // Each popup is opened with the arguments it needs and must close by its own Close button, or
    // the next tap fails.
    for (const auto& [name, args] : popups) {
        UICore::Ins().PopupOnly(name, args);
        Shoot(name);
        Tap(std::string(name) + "/Close");
    }

    UICore::Ins().Open("SuppotUI");
    Tap("SuppotUI/Star3");
    Shoot("SuppotUI");
    Tap("SuppotUI/Rate");
    Tap("SuppotUI/Done");
    // Goes back to the start after a full session, so that the start screen is also pictured after
    // a restart within the same run.
    Core::Ins().RestartGame_JIT();
    Boot();
    Shoot("login");
}

/// Every language at 16:9, 4:3 and 20:9.
std::vector<Look> Looks() {
    // Three languages times three sizes make nine entries, with the sizes changing fastest: entry
    // 4 is German at 960x720.
    std::vector<Look> looks;
    for (const char* language : {"en", "de", "ja"}) {
        for (const auto [width, height] : {std::pair(1280, 720), {960, 720}, {1600, 720}}) {
            looks.push_back({language, width, height});
        }
    }
    return looks;
}

// Runs the tour once for each entry. The number at the end of a test's name is its place in the
// list.
INSTANTIATE_TEST_SUITE_P(Shapes, AccountLookTest, testing::ValuesIn(Looks()));

}  // namespace
}  // namespace nf
