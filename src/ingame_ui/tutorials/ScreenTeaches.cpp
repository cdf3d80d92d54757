#include "ingame_ui/tutorials/ScreenTeaches.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/AsyncMgr.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIMenu.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "ingame_ui/tutorials/TeachMaskUI.h"
#include "screens/character/PlayerUI.h"
#include "screens/character/PlayerUIToggle.h"
#include "screens/shop/DrawWeaponUI.h"
#include "screens/workshop/ArmorViews.h"
#include "screens/workshop/SynthesisUI.h"
#include "screens/workshop/WeaponPanel.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/SynthesisCore.h"
#include "services/TrackCore.h"
#include "services/WeaponCore.h"
#include "services/WeaponData.h"

namespace nf {
namespace {

namespace Track {
constexpr int Arsenal = 25, Synthesis = 26, WeaponLvUp = 27, EquipLvUp = 28, Talent = 29;
}

/// Around a framed group, so that the frame is not lost under the group's own edge.
constexpr float kFrameMargin = 16;

TeachMaskUI& Mask() {
    return Must(TeachMaskUI::Instance(), "tutorial mask");
}

GameUIMenu& Menu(GameUI& gameUI) {
    return Must(gameUI.menu, "top bar");
}

/// The buttons of the display's panel of further buttons are there while the player could open the panel.
bool CanOpenPanel(const GameUIMenu& menu, const Handle<UIBtnBase>& button) {
    return button && menu.CanOpenMorePanel();
}

}  // namespace

// The shared part.

void ScreenTeach::Lift(Button& button, Action<> pressed) {
    if (!button.GetObject().IsActiveInHierarchy() || !button.IsInteractable()) return GiveUp();
    lifted = &button;
    liftedPressed = std::move(pressed);
    button.onClick.Add({this, &ScreenTeach::OnLiftedPress});
    AddTeachCanvas(button.GetObject(), true);
}

void ScreenTeach::OnLiftedPress() {
    // The button's own click has run by now.
    if (const Handle<Button> button = std::exchange(lifted, {})) {
        RemoveTeachCanvas(button->GetObject());
        button->onClick.Remove({this, &ScreenTeach::OnLiftedPress});
    }
    if (const Action<> then = std::exchange(liftedPressed, {})) then();
    NextStep();
}

void ScreenTeach::GiveUp() {
    if (const Handle<Button> button = std::exchange(lifted, {})) {
        RemoveTeachCanvas(button->GetObject());
        button->onClick.Remove({this, &ScreenTeach::OnLiftedPress});
    }
    liftedPressed = {};
    AbandonTeach();
}

template <class T>
Handle<T> ScreenTeach::ShownWindow(const char* name) {
    const UIWindow* shown = UICore::Ins().CurrentOpenUI();
    Handle<T> window = shown && shown->winName == name ? shown->UIIns.As<T>() : nullptr;
    if (!window) GiveUp();
    return window;
}

void ScreenTeach::StartOverDisplay(bool buttonReady) {
    // A lifted button that is not there would leave the player under the mask with nothing to press. Behind another
    // lesson, such as the shop's tip that lets the player walk on, it waits for that one's end.
    if (IsGameUIShown() && !UICore::Ins().CurrentPopup() && buttonReady && !TeachCore::Ins().CurTeaching()) {
        GameUITeach::StartTeach();
    } else {
        TeachCore::Ins().AddTeach(TeachNameText(teachName()));
    }
}

void ScreenTeach::ShowPrompt() const {
    ShowTemplate();
    AddTeachCanvas(TeachUITemplate()->GetObject(), true, kTeachCanvasOrder + 1);
}

void ScreenTeach::ShowOnly(int index) const {
    const SceneObject& prompt = TeachUITemplate()->GetObject();
    for (int child = 0; child < prompt.ChildCount(); ++child) ShowChild(child, child == index);
}

void ScreenTeach::FrameButton(int index, const SceneObject& button, const SceneObject& group) {
    Layout::RebuildNow();
    UiRect::Of(Child(index)).SetSize(UiRect::Of(group).Size() + Vector2(kFrameMargin));
    PointAt(Child(index), group);
    PointAt(Hand(index), button);
}

void ScreenTeach::PointHandAt(int index, const SceneObject& target) {
    Layout::RebuildNow();
    PointAt(Hand(index), target);
}

bool ScreenTeach::IsRoleButtonShown() {
    const GameUI* display = IsGameUIShown() ? &TheGameUI() : nullptr;
    const UIBtnBase* role = display && display->menu ? display->menu->roleBtn.Get() : nullptr;
    return role && role->GetObject().IsActiveInHierarchy();
}

bool ScreenTeach::IsCharacterWindowShown() {
    const UIWindow* shown = UICore::Ins().CurrentOpenUI();
    return shown && shown->winName == PlayerUI::kName;
}

void ScreenTeach::LiftRoleButton(Action<> pressed) {
    UIBtnBase& role = Must(Menu(TheGameUI()).roleBtn, "role button");
    // The bar may have faded while the player walked.
    Menu(TheGameUI()).TweenTopBtn(true, true);
    Mask().OpenMask();
    ShowPrompt();
    ShowOnly(0);
    FrameButton(0, role.GetObject(), Must(role.GetObject().Parent(), "top bar's row"));
    Lift(role, std::move(pressed));
}

void ScreenTeach::LiftCharacterTab(int child, int tab, Action<> pressed) {
    playerUI = ShownWindow<PlayerUI>(PlayerUI::kName);
    if (!playerUI) return;
    PlayerUIToggle& toggle = Must(playerUI->Toggle(tab), "character window's tab");
    ShowOnly(child);
    PointHandAt(child, toggle.GetObject());
    Lift(Must(toggle.SelfBtn(), "character window's tab button"), std::move(pressed));
}

Handle<ArmorUIAssistant> ScreenTeach::LiftFirstPiece(int child) {
    const ArmorNode* page = CharacterPage<ArmorNode>(PlayerUI::Armour);
    if (!page) return nullptr;
    ArmorUIAssistant& panel = Must(page->Panel(), "armour view");
    panel.GuideEquip();
    if (panel.Items().empty()) {
        GiveUp();
        return nullptr;
    }
    UIArmorItem& first = Must(panel.Items().front(), "first armour piece");
    ShowOnly(child);
    PointHandAt(child, first.GetObject());
    Lift(Must(first.SelfBtn(), "armour piece's button"), {});
    return page->Panel();
}

template <class T>
T* ScreenTeach::CharacterPage(int tab) {
    playerUI = ShownWindow<PlayerUI>(PlayerUI::kName);
    if (!playerUI) return nullptr;
    if (playerUI->CurShowIdx() != tab) {
        GiveUp();
        return nullptr;
    }
    const Handle<SceneObject> page = playerUI->Page(tab);
    T* view = page ? page->GetComponent<T>().Get() : nullptr;
    // A build without the page leaves its tab empty.
    if (!view) GiveUp();
    return view;
}

// The weapon draw.

void ArsenalTeach::StartTeach() {
    // Until the lesson is learnt, a ticket in the bag is what earns the supply button; without one there is nothing
    // to draw, and the lesson waits for the next ticket.
    if (BagCore::Ins().GetItemNum(ItemId::DrawTicket) <= 0) return;
    const GameUI* display = IsGameUIShown() ? &TheGameUI() : nullptr;
    StartOverDisplay(display && display->menu && CanOpenPanel(*display->menu, display->menu->suplyBtn));
}

void ArsenalTeach::RegisterStep() {
    ScreenTeach::RegisterStep();
    StepQueue.push_back({this, &ArsenalTeach::Step1Teach});
    StepQueue.push_back({this, &ArsenalTeach::Step2Teach});
    StepQueue.push_back({this, &ArsenalTeach::Step3Teach});
}

UIBtnBase& ArsenalTeach::SupplyButton() {
    return Must(Menu(TheGameUI()).suplyBtn, "supply button");
}

void ArsenalTeach::Step1Teach() {
    TrackCore::Ins().Tracking(Track::Arsenal);
    Pause();
    // The supply button is in the panel of further buttons.
    SupplyButton().GetObject().SetActive(true);
    Menu(TheGameUI()).OnClickMoreBtn();
    TeachCore::Ins().RemoveTeach(TeachNameText(teachName()));
    Mask().OpenMask();
    ShowPrompt();
    ShowOnly(0);
    OnFirstButton(Child(0), {this, &ArsenalTeach::NextStep});
}

void ArsenalTeach::Step2Teach() {
    UIBtnBase& supply = SupplyButton();
    ShowOnly(1);
    // The panel's column holds every further button, so the frame is the supply button's own.
    FrameButton(1, supply.GetObject(), supply.GetObject());
    Lift(supply, {});
}

void ArsenalTeach::Step3Teach() {
    drawWeaponUI = ShownWindow<DrawWeaponUI>(DrawWeaponUI::kName);
    if (!drawWeaponUI) return;
    UIBtnBase& one = Must(drawWeaponUI->OneBtn(), "single draw button");
    ShowOnly(2);
    PointHandAt(2, one.GetObject());
    // The draw records the lesson by itself; the finish records it again.
    Lift(one, {this, &ArsenalTeach::Resume});
}

// Putting on armour.

void EquipTeach::StartTeach() {
    StartOverDisplay(IsRoleButtonShown());
}

void EquipTeach::RegisterStep() {
    ScreenTeach::RegisterStep();
    StepQueue.push_back({this, &EquipTeach::ClickPlayerBtn});
    StepQueue.push_back({this, &EquipTeach::ClickEquipBtn});
    StepQueue.push_back({this, &EquipTeach::ClickEquipItem});
    StepQueue.push_back({this, &EquipTeach::ClickEquipTeach});
}

void EquipTeach::ClickPlayerBtn() {
    Pause();
    TeachCore::Ins().RemoveTeach(TeachNameText(teachName()));
    // The character window holds the game by itself once it is open.
    LiftRoleButton({this, &EquipTeach::Resume});
}

void EquipTeach::ClickEquipBtn() {
    LiftCharacterTab(1, PlayerUI::Armour);
}

void EquipTeach::ClickEquipItem() {
    armorUIAssistant = LiftFirstPiece(2);
}

void EquipTeach::ClickEquipTeach() {
    ArmorUIAssistant& panel = Must(armorUIAssistant, "armour view");
    UIBtnBase& equip = Must(Must(panel.CurSelectItem(), "chosen piece's card").EquipButton(), "equip button");
    ShowOnly(3);
    PointHandAt(3, equip.GetObject());
    // Putting the piece on records the lesson by itself; the finish records it again. A piece that is worn already
    // has no equip button, and the lesson comes again with the next new piece.
    Lift(equip, {});
}

// The armour tab.

void EquipLvUpTeach::StartTeach() {
    if (IsCharacterWindowShown()) ScreenTeach::StartTeach();
}

void EquipLvUpTeach::RegisterStep() {
    ScreenTeach::RegisterStep();
    StepQueue.push_back({this, &EquipLvUpTeach::ClickEquipBtn});
    StepQueue.push_back({this, &EquipLvUpTeach::ClickEquipItem});
}

void EquipLvUpTeach::ClickEquipBtn() {
    TrackCore::Ins().Tracking(Track::EquipLvUp);
    Mask().OpenMask();
    ShowPrompt();
    LiftCharacterTab(0, PlayerUI::Armour);
}

void EquipLvUpTeach::ClickEquipItem() {
    armorUIAssistant = LiftFirstPiece(1);
}

// Raising a weapon's level.

void WeaponLvUpTeach::StartTeach() {
    // Refused, it comes again at the next showing of the window, by which time the fights may have paid for it.
    if (IsCharacterWindowShown() && CanPayTheUpgrade()) ScreenTeach::StartTeach();
}

bool WeaponLvUpTeach::CanPayTheUpgrade() {
    const WeaponCore::Weapon pistol = WeaponCore::Ins().GetWeaponData(WeaponId::TutorialPistol);
    return pistol && pistol->Level() > 0 && !pistol->IsMaxLevel() && WeaponCore::CanPayLevelUp(*pistol);
}

void WeaponLvUpTeach::RegisterStep() {
    ScreenTeach::RegisterStep();
    StepQueue.push_back({this, &WeaponLvUpTeach::ClickWeaponTeach});
    StepQueue.push_back({this, &WeaponLvUpTeach::ClickLvUpTeach});
}

void WeaponLvUpTeach::ClickWeaponTeach() {
    TrackCore::Ins().Tracking(Track::WeaponLvUp);
    Mask().OpenMask();
    ShowPrompt();
    LiftCharacterTab(0, PlayerUI::Weapons);
}

void WeaponLvUpTeach::ClickLvUpTeach() {
    WeaponNode* page = CharacterPage<WeaponNode>(PlayerUI::Weapons);
    if (!page) return;
    weaponUpUI = page;
    page->DoTeach();
    const WeaponPanel::Weapon chosen = page->Selected();
    // Only the first pistol is taught; without it the lesson comes again at the next showing of the window.
    if (!chosen || chosen->config.ID != WeaponId::TutorialPistol) return GiveUp();
    UIBtnBase& upgrade = Must(page->LvUpButton(), "upgrade button");
    ShowOnly(1);
    PointHandAt(1, upgrade.GetObject());
    Lift(upgrade, {});
}

// The talents tab.

void TalentTeach::StartTeach() {
    StartOverDisplay(IsRoleButtonShown());
}

void TalentTeach::RegisterStep() {
    ScreenTeach::RegisterStep();
    StepQueue.push_back({this, &TalentTeach::Step1Teach});
    StepQueue.push_back({this, &TalentTeach::Step2Teach});
}

void TalentTeach::Step1Teach() {
    TrackCore::Ins().Tracking(Track::Talent);
    Pause();
    TeachCore::Ins().RemoveTeach(TeachNameText(teachName()));
    LiftRoleButton({});
}

void TalentTeach::Step2Teach() {
    // The tab's own click has shown the talents by the time the hold is let go.
    LiftCharacterTab(1, PlayerUI::Talents, {this, &TalentTeach::Resume});
}

// Crafting.

void SynthesisTeach::StartTeach() {
    const GameUI* display = IsGameUIShown() ? &TheGameUI() : nullptr;
    StartOverDisplay(display && display->menu && !SynthesisCore::Ins().SynthesisList().empty() &&
                     CanOpenPanel(*display->menu, display->menu->composeBtn));
}

void SynthesisTeach::RegisterStep() {
    ScreenTeach::RegisterStep();
    StepQueue.push_back({this, &SynthesisTeach::Step1Teach});
    StepQueue.push_back({this, &SynthesisTeach::Step2Teach});
    StepQueue.push_back({this, &SynthesisTeach::Step3Teach});
}

UIBtnBase& SynthesisTeach::ComposeButton() {
    return Must(Menu(TheGameUI()).composeBtn, "compose button");
}

void SynthesisTeach::Step1Teach() {
    TrackCore::Ins().Tracking(Track::Synthesis);
    Pause();
    TeachCore::Ins().RemoveTeach(TeachNameText(teachName()));
    UIBtnBase& compose = ComposeButton();
    // The compose button is in the panel of further buttons.
    compose.GetObject().SetActive(true);
    Menu(TheGameUI()).OnClickMoreBtn();
    Mask().OpenMask();
    ShowPrompt();
    ShowOnly(0);
    FrameButton(0, compose.GetObject(), compose.GetObject());
    Lift(compose, {});
}

void SynthesisTeach::Step2Teach() {
    synthesisUI = ShownWindow<SynthesisUI>(SynthesisUI::kName);
    if (!synthesisUI) return;
    Resume();
    AsyncMgr::WaitSomeSecond(kGuideDelay, {this, &SynthesisTeach::OnGuideReady});
}

void SynthesisTeach::OnGuideReady() {
    // The player cannot have closed the window under the mask, but the window may have closed itself.
    const UIWindow* shown = UICore::Ins().CurrentOpenUI();
    if (!synthesisUI || !shown || shown->winName != SynthesisUI::kName) return GiveUp();
    guideObj = synthesisUI->getGuideItem();
    if (!guideObj) return FinishTeach();
    const Handle<PlayerUIToggle> guide = guideObj->GetComponent<PlayerUIToggle>();
    ShowOnly(1);
    PointAt(*Hand(1).ChildAt(0), *guideObj);
    Lift(Must(Must(guide, "guide item").SelfBtn(), "guide item's button"), {});
}

void SynthesisTeach::Step3Teach() {
    UIBtnBase& make = Must(Must(synthesisUI, "crafting window").SynthesisButton(), "make button");
    ShowOnly(2);
    PointHandAt(2, make.GetObject());
    Lift(make, {});
}

}  // namespace nf
