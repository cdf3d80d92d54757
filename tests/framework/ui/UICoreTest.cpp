/*
 * Drives the UI framework from outside and checks what a player would see and in what order things
 * happen. Test windows and event listeners append words to one Journal held by the engine, and a
 * test takes that text to compare a whole sequence at once, so a missing, doubled or misplaced
 * call shows up. The fixture registers the window type and writes its assets, logs in, then clears
 * the open windows. Test bodies act through calls or touches, move time on with Advance or Step,
 * and read the widgets afterwards.
 */
#include "framework/ui/UICore.h"

#include "engine/core/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/TimeTools.h"
#include "framework/TimeUtil.h"
#include "framework/ui/LoadingUI.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/TitleUI.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBlackMask.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "support/GameTest.h"

namespace nf {
namespace {

struct Journal : std::string {};

// The blank after an entry is why the expected texts end in one: the notes "down" and "up" read
// "down up ".
void Note(const std::string& entry) {
    Engine::Get<Journal>() += entry + ' ';
}

class JournalWindow : public UIWindowView {
public:
    void OnInit() override { Note("init" + GetObject().Name()); }
    // A string among the arguments is added to the entry, so A shown with "!" writes "showA!". For
    // a bool its presence counts, not its value; the window then goes back from inside its own
    // refresh, while it is still being opened.
    void OnRefresh(const UIArgs& args) override {
        Note("show" + GetObject().Name() + args.Find<std::string>().value_or(""));
        if (args.Find<bool>()) Back();
    }
    void OnExit() override { Note("exit" + GetObject().Name()); }
};

class UICoreTest : public GameTest {
protected:
    static constexpr const char* kMessage = "CommonTextPopup/Message";
    static constexpr const char* kConfirm = "CommonTextPopup/Confirm";

    // The type is registered and the assets are written before a window is opened, since opening
    // one loads the asset that names JournalWindow. ClearWindow comes last, so a window that the
    // login may open does not lie under those of the test.
    UICoreTest() {
        Types::Register<JournalWindow>();
        for (const char* name : {"A", "B", "C"}) {
            WriteAsset(fmt::format("UI/{0}/{0}.object.json", name),
                       R"({"extends": "UI/Theme/Window", "JournalWindow": {},
                "overrides": {"Back": {"UIBackBtn": {"backBtn": "."}}}})");
        }
        LogIn();
        UICore::Ins().ClearWindow();
    }

    static UICore& UI() { return UICore::Ins(); }
    static std::string TakeJournal() { return std::exchange(Engine::Get<Journal>(), {}); }
    static Handle<SceneObject> Show(std::string_view json) { return Spawn(json, UITools::WinParent()); }
};

TEST_F(UICoreTest, WindowsAreMadeOnceAndGoneBackThroughByWhenTheyWereLastShown) {
    EventTool::Reg(EventKey::OpenUI, [](const std::string& name) { Note("new" + name); });
    for (const char* name : {"A", "B", "C", "A"}) UI().Open(name);
    // The old window exits before the new one is made or shown. The second Open("A") reuses the
    // first instance: it adds showA, but neither initA nor newA.
    EXPECT_EQ(TakeJournal(), "initA showA newA exitA initB showB newB exitB initC showC newC exitC showA ");

    EXPECT_THAT([] { UI().Open("Missing"); }, FailsWith("no window Missing"));
    // Reopening A moved it behind C, so the way back is A, C, B and not the order of making. The
    // "!" reaches the window that is returned to.
    UI().Back({"!"});
    touch.Tap("C/Back");
    // B is the last one left: its back button adds no entry, and the game stays paused.
    touch.Tap("B/Back");
    EXPECT_EQ(TakeJournal(), "exitA showC! exitC showB ");
    EXPECT_TRUE(TimeTools::IsPause());

    ExpectError("无法移除当前正在打开的UI");
    EXPECT_FALSE(UI().RemoveQueue("B"));
    // One that closes itself while it is being shown must not keep the game paused.
    UI().Open("A", {true});
    UI().ClearWindow();
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(UICoreTest, PopupsQueueWithoutLettingTheGameRunBetweenThem) {
    EventTool::Reg(EventKey::TimeResume, [] { Note("resume"); });
    UI().PopupOnlyDetail(UIPopup::CommonText, [] { Note("yes"); }, [] { Note("no"); }, "Leave", "", {"first"});
    // "first" is on screen, and a later PopupOnly for the same popup takes the place of the one
    // still waiting: "second" follows "first", and "dropped" is skipped.
    UI().PopupOnly(UIPopup::CommonText, {"dropped"});
    UI().PopupOnly(UIPopup::CommonText, {"second"});
    UI().PopupMulti("Missing");
    UI().PopupMulti(UIPopup::CommonText, nullptr, nullptr, {"third"});
    Advance(0.4f);
    Screenshot("framework-text-popup");
    EXPECT_EQ(TextOf(kConfirm), "Leave");

    touch.Tap("CommonTextPopup/Cancel");
    EXPECT_EQ(TextOf(kMessage), "second");
    // Closing "second" brings the turn of the popup that cannot be loaded. It costs one error
    // line, and the queue moves on to "third" within the same tap.
    ExpectError("UI/Popup/Missing");
    touch.Tap(kConfirm);
    // The first one's instance again, which has forgotten its actions.
    EXPECT_EQ(TextOf(kMessage), "third");
    EXPECT_FALSE(IsShown("CommonTextPopup/Cancel"));
    touch.Tap(kConfirm);
    // One resume, at the very end: a gap between two popups would have let the game run and added
    // another.
    EXPECT_EQ(TakeJournal(), "no resume ");
}

TEST_F(UICoreTest, RewardsComeInPagesAndAreGivenWithTheLast) {
    protos::PropItem silver;
    silver.set_id(ItemId::Silver);
    silver.set_count(10);
    const int before = BagCore::Ins().GetItemNum(ItemId::Silver);
    EventTool::Reg(EventKey::OnItemRefresh, [] { Note("refresh"); });
    // Twelve entries of the same item stay twelve cells, laid out in pages of 5, 5 and 2. Together
    // they are worth 12 * 10 = 120.
    UI().PopupReward(std::vector(12, silver), {}, {}, true, UICore::kRewardTitle, [] { Note("end"); });

    Advance(0.5f);
    touch.Tap("Cells/PopUpRewardItem");
    EXPECT_EQ(TextOf("ItemTip/Bubble"), Lang::Get(CfgCore::GetItem(ItemId::Silver).Name));
    Screenshot("framework-rewards");
    for (const int cells : {5, 5, 2}) {
        EXPECT_EQ(TouchTarget("CommonRewardPopup/Cells").Get().ChildCount(), cells);
        // Checked ahead of the tap on each page, the last included, so nothing is given before the
        // final Confirm.
        EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Silver), before);
        touch.Tap("CommonRewardPopup/Confirm");
    }

    EXPECT_EQ(BagCore::Ins().GetItemNum(ItemId::Silver), before + 120);
    EXPECT_EQ(TakeJournal(), "end refresh ");
    EXPECT_FALSE(IsShown("ItemTip/Bubble"));
    EXPECT_FALSE(TimeTools::IsPause());
}

TEST_F(UICoreTest, EveryItemAndPieceOfArmourHasItsCell) {
    const Handle<SceneObject> sheet =
        Show(R"({"UiRect": {}, "Image": {"color": "#101112"}, "GridLayout": {"cell": 128}})");
    const auto addAll = [&](const auto& table) {
        for (const auto& row : table.DataList()) {
            AssetMgr::LoadObjectSync<CommonItemShow>(ResPath::CommonPopupRewardItemPath, sheet)->Refresh(row.ID, 1);
        }
    };
    addAll(CfgCore::Configs().TbItemConfig);
    addAll(CfgCore::Configs().TbArmorConfig);
    addAll(CfgCore::Configs().TbRandomArmorConfig);

    // A missing icon or frame is an error line, and so fails the test.
    Step(2);
    Screenshot("framework-cells");
}

TEST_F(UICoreTest, AnIconMissingFromItsAtlasLeavesThePictureAsItWas) {
    const Handle<Image> image = Show(R"({"UiRect": {}, "Image": {}})")->GetComponent<Image>();
    UITools::LoadItemIcon(image, CfgCore::GetItem(ItemId::Gold).Icon);
    Settle();
    const std::shared_ptr<Sprite> shown = image->GetSprite();
    ASSERT_TRUE(shown);

    ExpectError("NO FIND NoSuchIcon");
    UITools::LoadItemIcon(image, "NoSuchIcon");
    Settle();
    EXPECT_EQ(image->GetSprite(), shown);
}

TEST_F(UICoreTest, TheLockBlocksTouchesUntilEveryOwnerHasLetGo) {
    UI().PopupOnly(UIPopup::CommonText, {"text"});
    UILocker::LockUI("levelSave");
    // The second owner comes and goes while the first still holds on, so the button stays out of
    // reach.
    UILocker::LockUI(&UI());
    UILocker::UnlockUI(&UI());
    EXPECT_FALSE(Touches::CanReach(kConfirm));

    // Put together at run time, this string has another address than the literal that locked:
    // owners named by text must be matched by text.
    UILocker::UnlockUI(std::string("level") + "Save");
    EXPECT_TRUE(Touches::CanReach(kConfirm));
}

TEST_F(UICoreTest, TheOldestToastMakesWayAndAllLeaveByThemselves) {
    // With the game paused throughout, the toasts must come and go on time that the pause does not
    // stop.
    TimeTools::Pause(1);
    UI().FlyRespawnTip();
    for (const char* text : {"one", "two", "Not enough coins"}) UI().FlyFontText(text);
    UI().FlyFontText2("Out of ammunition");
    UI().FlyFontItem(ItemId::Pill, 3);
    UI().FlyFontItem(CfgCore::Configs().TbArmorConfig.DataList().back().ID, 1);
    UITools::TitleUI()->ShowTitle(300001);
    Advance(1);
    Screenshot("framework-toasts");

    ASSERT_EQ(UITools::FlyFontRoot()->ChildCount(), 2);
    EXPECT_EQ(TextOf(UITools::FlyFontRoot()->ChildAt(1)), "Not enough coins");
    EXPECT_EQ(TextOf("FlyItemRoot/Count"), "+3");
    Advance(3);
    EXPECT_EQ(UITools::FlyFontRoot()->ChildCount() + UITools::FlyItemRoot()->ChildCount(), 0);
}

TEST_F(UICoreTest, ASecondCaptionReplacesTheOneBeingTyped) {
    Text& caption = *UITools::TitleUI()->GetObject().GetComponentInChildren<Text>(Inactive::Include);
    UITools::TitleUI()->ShowTitle(300001);
    Step(20);
    UITools::TitleUI()->ShowTitle(300005);
    Step(3);

    EXPECT_EQ(caption.GetText(), Lang::Get(300005));
    // Of four characters at most, each a quad with a shadow.
    EXPECT_LE(caption.GetMesh().vertices.size(), 4u * 4 * 2);
}

TEST_F(UICoreTest, TheLastFadeWinsAndRunsWhilePaused) {
    UIBlackMask& mask = *UITools::Mask();
    TimeTools::Pause(1);
    mask.TweenBlack(1);
    Advance(1.1f);
    EXPECT_EQ(mask.GetComponent<Image>()->Alpha(), 1);

    mask.TweenClear(1);
    Advance(0.5f);
    // Cuts in halfway through the fade. The second that follows is longer than the half second the
    // fade had left, so a fade still running would have changed the colour by then.
    mask.OpenWhite();
    Advance(1);
    EXPECT_EQ(mask.GetComponent<Image>()->GetColor(), Color());
    mask.TweenClear(0.3f);
    Advance(0.4f);
    EXPECT_FALSE(mask.GetObject().IsActiveSelf());
}

TEST_F(UICoreTest, AButtonReportsItsHoldInRealTime) {
    const Handle<UIBtnBase> button = Show(R"({"extends": "UI/Theme/Button"})")->GetComponent<UIBtnBase>();
    float held = 0;
    button->AddPointDown([] { Note("down"); });
    button->AddPointing({button, [&](float seconds) { held = seconds; }});
    button->AddPointUp([] { Note("up"); });
    button->AddListener([] { Note("click"); });
    TimeTools::Pause(1);
    const int finger = touch.Press(button);
    Advance(2);
    touch.Release(finger);
    EXPECT_NEAR(held, 2, 0.1f);
    EXPECT_EQ(TakeJournal(), "down up click ");

    button->SetCanClick(false);
    button->ManualClick();
    touch.Tap(button);
    // Switched off, the button reports neither press nor click, and ManualClick does nothing
    // either; the release is still told.
    EXPECT_EQ(TakeJournal(), "up ");
}

TEST_F(UICoreTest, ACountdownHidesItselfASecondAfterItsLast) {
    EventTool::Reg(EventKey::OnRefreshBtn, [] { Note("over"); });
    const Handle<SceneObject> label = Show(R"({"extends": "UI/Theme/Label",
        "TimeDownLab": {"refreshCountdownText": ".", "GiftType": "Fixed", "refreshCountdown": 3}})");
    Advance(2.5f);
    // Half a second is left and reads as a whole one: the rest is rounded up, so zero is not shown
    // early.
    EXPECT_EQ(TextOf(label), "00:00:01");
    Advance(0.6f);

    EXPECT_FALSE(label->IsActiveSelf());
    EXPECT_EQ(TakeJournal(), "over ");
}

TEST_F(UICoreTest, DurationsAndPricesReadAsTheyShould) {
    using std::chrono::seconds;
    // 90061 is 86400 + 3600 + 60 + 1, and the two largest units are kept. At exactly 3600 the hour
    // form begins; one second less still reads in minutes and seconds.
    EXPECT_EQ(TimeUtil::ToTimeShow(seconds(90061)), "1d 1h");
    EXPECT_EQ(TimeUtil::ToTimeShow(seconds(3600)), "1h 0m");
    EXPECT_EQ(TimeUtil::ToTimeShow(seconds(3599)), "59m 59s");
    EXPECT_EQ(TimeUtil::SecondToTimeString(360005), "100:00:05");
    EXPECT_EQ(UITools::GetPassTimeString(60), "1m 0s");
    EXPECT_EQ(UITools::GetPassTimeString(90125), "1h 2m 5s");

    const Handle<Text> label = Show(R"({"extends": "UI/Theme/Label"})")->GetComponent<Text>();
    const PurchasesConfig& product = CfgCore::Configs().TbPurchasesConfig.DataList().front();
    UITools::GetShowPrice(label, product.ID);
    // US is in hundredths: 1205 would read "$12.05", and the padding to two digits keeps the zero.
    EXPECT_EQ(label->GetText(), fmt::format("${}.{:02}", product.US / 100, product.US % 100));
}

TEST_F(UICoreTest, ThePreviewKeepsItsModelsUntilItCloses) {
    const std::string path = "Prefab/GearProp/Watch/Weapon/Crate";
    WriteAsset(path + ".object.json", R"({"children": [{"name": "OldLid"}, {"name": "NewLid", "active": false},
        {"name": "Box", "position": [0, -0.3, 0], "rotation": [0, 30, 0], "MeshRenderer": {"model": "Models/Storage/Crate"}}]})");
    Show(R"({"UiRect": {"size": 900}, "Image": {}})")
        ->GetComponent<Image>()
        ->SetTexture(RenderTextureTools::CommonTexture());
    UI3DShow& stage = UI3DShow::Ins();
    const WeaponPartConfig lid{.Template = {"OldLid", "NewLid"}};
    stage.OnShowWeapon("Crate", {{&lid, true}});
    const Handle<SceneObject> model = stage.CurrentShowObj();
    EXPECT_FALSE(model->Find("OldLid")->IsActiveSelf());
    EXPECT_TRUE(model->Find("NewLid")->IsActiveSelf());
    Screenshot("framework-preview");

    TimeTools::Pause(1);
    stage.OnShow("Weapon/Crate", true);
    Advance(2);
    // The handle taken before the second call still works, so the same instance was kept, and it
    // has turned in spite of the pause.
    EXPECT_NEAR(model->GetTransform().Euler().y, 10, 0.1f);
    stage.OnClose();
    EXPECT_FALSE(model);
    EXPECT_EQ(AssetMgr::HandleCount(path), 0);
}

TEST_F(UICoreTest, TheLoadingScreenAnnouncesItsEnd) {
    EventTool::Reg(EventKey::LoadingEnd, [] { Note("end"); });
    LoadingUI::Open();
    Step();
    Screenshot("framework-loading");
    EXPECT_THAT(TextOf("LoadingUI/Tip"), testing::StartsWith("Tip: "));

    LoadingUI::Close();
    EXPECT_EQ(TakeJournal(), "end ");
}

}  // namespace
}  // namespace nf
