/*
 * Drives the bar and its panel from one table, Entries(), which ties a button to a window, to the
 * test that earns it and, for some, to a special way of opening. Init() wires the clicks and
 * starts with the panel off; RefreshBtns() applies the tests to what is shown and has to run again
 * when their answers change. The bar's delayed fade and its fades for the panel share topBtnSeq,
 * so the latest call wins, while morePanelSeq belongs to the panel.
 */
#include "ingame_ui/GameUIMenu.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTween.h"
#include "framework/SceneCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "ingame_ui/tutorials/TeachCore.h"
#include "level/LevelCore.h"
#include "services/BagCore.h"
#include "services/BattlePassCore.h"
#include "services/MailCore.h"
#include "services/MallCore.h"
#include "services/RankCore.h"
#include "services/SignInCore.h"
#include "services/SynthesisCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

// Shared by the panel and the bar, so that one comes in over the same time as the other goes out.
constexpr float kFadeSeconds = 0.3f;
/// The bar and the stick fade away this long after the stick is first pushed, over as long again.
constexpr float kMoveFadeDelay = 0.5f, kMoveFadeSeconds = 0.5f;
constexpr int kSupplyItem = 50103;
constexpr int kSettingFeedbackPage = 6;

bool Always() {
    return true;
}

bool HasBagEntries() {
    return !BagCore::Ins().GetBagList().empty();
}

bool OwnsPistol() {
    return WeaponCore::Ins().IsWeaponOwned(WeaponType::Pistol);
}

// One of these items is enough; the whole set is not needed.
bool HasMap() {
    constexpr std::array kMapItems{50419, 50420, 50421, 50422, 50423};
    return std::ranges::any_of(kMapItems, [](int id) { return BagCore::Ins().GetItemNum(id) > 0; });
}

bool ShopOpened() {
    return TeachCore::Ins().IsTeachComplete(TeachName::PopupRunTeach);
}

bool CanSignIn() {
    return !SignInCore::Ins().IsSignedToday() && ShopOpened();
}

// Either is enough: a player who holds the item gets in before the lesson is complete.
bool CanDrawWeapons() {
    return TeachCore::Ins().IsTeachComplete(TeachName::ArsenalTeach) || BagCore::Ins().GetItemNum(kSupplyItem) > 0;
}

bool CanCraft() {
    return !SynthesisCore::Ins().SynthesisList().empty();
}

bool BeginnerGiftOnOffer() {
    return MallCore::Ins().IsFirstGiftShow();
}

// The beginner's gift goes first; while it is on offer, the trial gift is held back.
bool TrialGiftOnOffer() {
    return !BeginnerGiftOnOffer() && MallCore::Ins().IsTrialGiftShow();
}

bool MailShown() {
    return MailCore::Ins().IsShowMailBtn();
}

void OpenFeedback() {
    UICore::Ins().Open("SettingUI", UIArgs(kSettingFeedbackPage));
}

void OpenMail() {
    MailCore::Ins().OpenMailUI();
}

void OpenRank() {
    RankCore::Ins().OpenRankUI();
}

void OpenPass() {
    BattlePassCore::Ins().OpenBattlePassUI();
}

}  // namespace

void GameUIMenu::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("roleBtn", roleBtn);
    fields.Optional("mapBtn", mapBtn);
    fields.Optional("bagBtn", bagBtn);
    fields.Optional("shopBtn", shopBtn);
    fields.Required("moreBtn", moreBtn);
    fields.Optional("signInBtn", signInBtn);
    fields.Optional("beginnerBtn", beginnerBtn);
    fields.Optional("newPlayerPackBtn", newPlayerPackBtn);
    fields.Required("settingBtn", settingBtn);
    fields.Optional("achieveBtn", achieveBtn);
    fields.Optional("composeBtn", composeBtn);
    fields.Optional("suplyBtn", suplyBtn);
    fields.Optional("mailBtn", mailBtn);
    fields.Optional("feedBtn", feedBtn);
    fields.Optional("rankBtn", rankBtn);
    fields.Optional("onlyMoreBtn", onlyMoreBtn);
    fields.Required("closeMoreBtn", closeMoreBtn);
    fields.Required("topBtnsCG", topBtnsCG);
    fields.Required("joysticCG", joysticCG);
    fields.Required("morePanelCG", morePanelCG);
}

// Built anew on each call from the handles as they stand. Optional buttons may be null here, so
// callers skip those before touching them. The tests are stored as functions, not as results, so
// an answer is that of the moment it is asked for.
std::vector<GameUIMenu::Entry> GameUIMenu::Entries() const {
    return {
        {roleBtn, "PlayerUI", &OwnsPistol},
        {mapBtn, "MapUI", &HasMap},
        {bagBtn, "BagUI", &HasBagEntries},
        {shopBtn, "MallUI", &ShopOpened},
        {settingBtn, "SettingUI", &Always},
        {feedBtn, "SettingUI", &Always, &OpenFeedback},
        {suplyBtn, "DrawWeaponUI", &CanDrawWeapons},
        {signInBtn, "SignInUI", &CanSignIn},
        {beginnerBtn, "BeginnerGiftUI", &BeginnerGiftOnOffer},
        {newPlayerPackBtn, "NewPlayerPackUI", &TrialGiftOnOffer},
        {composeBtn, "SynthesisUI", &CanCraft},
        {mailBtn, "MailUI", &MailShown, &OpenMail},
        {rankBtn, "RankUI", &ShopOpened, &OpenRank},
        {achieveBtn, "BattlePassUI", &ShopOpened, &OpenPass},
    };
}

void GameUIMenu::Init() {
    for (const Entry& entry : Entries()) {
        if (!entry.button) continue;
        // Entries() is asked afresh at each click, so that a button that has lost its use since does nothing.
        const std::string window = entry.window;
        // The name is captured as a std::string, so the comparison inside goes by characters and
        // not by the address of a literal.
        entry.button->AddListener({this, [this, window] {
                                       for (const Entry& current : Entries()) {
                                           if (current.window == window && current.isEarned()) {
                                               if (current.open) {
                                                   current.open();
                                               } else {
                                                   UICore::Ins().Open(current.window);
                                               }
                                               return;
                                           }
                                       }
                                   }});
    }
    moreBtn->AddListener({this, &GameUIMenu::OnClickMoreBtn});
    if (onlyMoreBtn) onlyMoreBtn->AddListener({this, &GameUIMenu::OnClickMoreBtn});
    closeMoreBtn->AddListener({this, &GameUIMenu::CloseMorePanel});
    // Agrees with isPanelOpen, which starts false: CloseMorePanel() does nothing until the panel
    // has been opened.
    morePanelCG->GetObject().SetActive(false);
}

void GameUIMenu::RefreshBtns() {
    for (const Entry& entry : Entries()) {
        if (!entry.button) continue;
        // A window that the package lacks would leave the player on an empty screen.
        const bool present = Assets::Exists<Template>("UI/" + std::string(entry.window) + "/" + entry.window);
        // Both must hold. For "BagUI" the template looked up above is "UI/BagUI/BagUI".
        entry.button->GetObject().SetActive(present && entry.isEarned());
    }
    // In the bedroom, in a challenge or in a wreck an earned map button stays visible but takes no
    // clicks. This is worked out at the refresh, so a change of place needs another one.
    if (mapBtn) {
        LevelCore& level = LevelCore::Ins();
        mapBtn->SetCanClick(!level.IsInBedroom() && !level.IsInChallenge() && !SceneCore::Ins().IsInWreck());
    }
}

void GameUIMenu::TweenTopBtn(bool show, bool force) {
    // A fade still running would go on changing the alpha that is set below.
    topBtnSeq.Kill();
    const float alpha = show ? 1 : 0;
    // Without `force` the change begins after 0.5 s and is complete after 1 s.
    if (force) {
        topBtnsCG->SetAlpha(alpha);
        joysticCG->SetAlpha(alpha);
        return;
    }
    // Real time: the display's own fades go on while a window or a lesson holds the game.
    topBtnSeq = Tween::Sequence(this)
                    .AppendInterval(kMoveFadeDelay)
                    .Append(UiTween::Fade(topBtnsCG, alpha, kMoveFadeSeconds))
                    .Join(UiTween::Fade(joysticCG, alpha, kMoveFadeSeconds))
                    .Unscaled();
}

void GameUIMenu::OnClickMoreBtn() {
    FadeBar(0);
    // A closing fade ends by deactivating the panel, so it is stopped before the panel is
    // activated again.
    morePanelSeq.Kill();
    morePanelCG->GetObject().SetActive(true);
    isPanelOpen = true;
    morePanelSeq = UiTween::Fade(morePanelCG, 1, kFadeSeconds).Unscaled();
}

bool GameUIMenu::CanOpenMorePanel() const {
    const auto reachable = [](const Handle<UIBtnBase>& opener) {
        // Only activity counts, that of the parents included: a bar faded to alpha 0 still passes,
        // one that is switched off does not.
        return opener && opener->GetObject().IsActiveInHierarchy();
    };
    return reachable(moreBtn) || reachable(onlyMoreBtn);
}

void GameUIMenu::CloseMorePanel() {
    // The flag falls as the closing fade starts, not as it ends, so a second close within those
    // 0.3 s is ignored instead of starting the fades over.
    if (!isPanelOpen) return;
    isPanelOpen = false;
    FadeBar(1);
    morePanelSeq.Kill();
    morePanelSeq =
        UiTween::Fade(morePanelCG, 0, kFadeSeconds).Unscaled().OnComplete({this, [this] {
                                                                               morePanelCG->GetObject().SetActive(
                                                                                   false);
                                                                           }});
}

// Changes the bar alone, not the stick. Killing the shared tween also cancels a delayed fade of
// TweenTopBtn() that has not finished.
void GameUIMenu::FadeBar(float alpha) {
    topBtnSeq.Kill();
    topBtnSeq = UiTween::Fade(topBtnsCG, alpha, kFadeSeconds).Unscaled();
}

}  // namespace nf
