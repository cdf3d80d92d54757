// The lessons that take the player from a button of the heads-up display into a screen and through its first use: the
// weapon draw, putting on armour, the armour tab, raising a weapon's level, the talents tab and crafting.
#pragma once

#include "ingame_ui/tutorials/GameUITeaches.h"

namespace nf {

class ArmorUIAssistant;
class Button;
class DrawWeaponUI;
class PlayerUI;
class PlayerUIToggle;
class SynthesisUI;
class WeaponNode;

/// What the lessons into screens share. A step lifts one control at a time above the mask and waits for its press;
/// the control's own click runs first, so a button that opens a window has opened it when the next step begins.
class ScreenTeach : public GameUITeach {
public:
    /// Whether a step has lifted a button and waits for its press: a button of the display or of a screen, which no
    /// key stands for.
    bool WaitsForAPress() const { return static_cast<bool>(lifted); }

protected:
    /// Draws the button above the mask and waits for its press, after which its canvas and listener go and `pressed`
    /// runs. A button that the player cannot see or press is not waited for: the lesson ends unrecorded at once, to
    /// come again with its trigger, rather than hold the player under the mask with nothing to press.
    void Lift(Button& button, Action<> pressed);
    /// The window of that name if it is the one shown. Otherwise empty, and the lesson has ended unrecorded: no step
    /// points into a window that is closed or was never opened.
    template <class T>
    Handle<T> ShownWindow(const char* name);
    /// Starts only over the display with no popup, and with the button that the first step lifts ready; otherwise the
    /// name waits its turn.
    void StartOverDisplay(bool buttonReady);
    /// Ends the run unrecorded, letting go of the lifted button.
    void GiveUp();
    /// Activates the prompt, drawn above the lifted controls so that its hands stay in sight on large buttons.
    void ShowPrompt() const;
    /// Shows child `index` of the prompt and hides the others.
    void ShowOnly(int index) const;
    /// Frames the group with child `index`, and points the child's hand at the button in it.
    void FrameButton(int index, const SceneObject& button, const SceneObject& group);
    /// Puts the hand of child `index` on the target, whose layout is brought up to date first.
    void PointHandAt(int index, const SceneObject& target);
    static bool IsCharacterWindowShown();
    /// Over the display, which shows its role button.
    bool IsRoleButtonShown();
    /// Opens the mask over the display and lifts its role button, framing the bar with child 0.
    void LiftRoleButton(Action<> pressed);
    /// Lifts a tab of the character window and points at it with child `child`; the lesson ends unrecorded unless
    /// that window is the one shown.
    void LiftCharacterTab(int child, int tab, Action<> pressed = {});
    /// Lifts the first slot of the grid of the character window's armour page, which must be shown, after choosing
    /// the first type with pieces. Empty when the lesson could not go on.
    Handle<ArmorUIAssistant> LiftFirstPiece(int child);
    /// The view of the character window's page while its tab is shown. Otherwise null, and the lesson has ended
    /// unrecorded.
    template <class T>
    T* CharacterPage(int tab);

    Handle<PlayerUI> playerUI;

private:
    void OnLiftedPress();

    Handle<Button> lifted;
    Action<> liftedPressed;
};

/// From the supply button to the first draw of a weapon. It holds the game from its first step until the draw.
class ArsenalTeach : public ScreenTeach {
public:
    TeachName teachName() const override { return TeachName::ArsenalTeach; }
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void Step2Teach();
    void Step3Teach();
    UIBtnBase& SupplyButton();

    Handle<DrawWeaponUI> drawWeaponUI;
};

/// From the role button to putting on a new armour piece. It holds the game until the character window opens.
class EquipTeach : public ScreenTeach {
public:
    TeachName teachName() const override { return TeachName::EquipTeach; }
    void StartTeach() override;
    void RegisterStep() override;

private:
    void ClickPlayerBtn();
    void ClickEquipBtn();
    void ClickEquipItem();
    void ClickEquipTeach();

    Handle<ArmorUIAssistant> armorUIAssistant;
};

/// Inside the character window: the armour tab and its first piece. The window holds the game by itself.
class EquipLvUpTeach : public ScreenTeach {
public:
    TeachName teachName() const override { return TeachName::EquipLvUpTeach; }
    /// Only while the character window is shown; the workbench's trigger is not heard.
    void StartTeach() override;
    void RegisterStep() override;
    void ClickToggleBtn() {}

private:
    void ClickEquipBtn();
    void ClickEquipItem();

    Handle<ArmorUIAssistant> armorUIAssistant;
};

/// Inside the character window: the weapons tab and the upgrade of the first pistol. The window holds the game.
class WeaponLvUpTeach : public ScreenTeach {
public:
    TeachName teachName() const override { return TeachName::WeaponLvUpTeach; }
    /// Only while the character window is shown, and only once the bag holds the price of the pistol's next level:
    /// a lesson that asked for an upgrade that cannot be paid would end in the shop. The workbench's trigger is not
    /// heard.
    void StartTeach() override;
    void RegisterStep() override;

private:
    static bool CanPayTheUpgrade();
    void ClickWeaponTeach();
    void ClickLvUpTeach();

    Handle<WeaponNode> weaponUpUI;
};

/// From the role button to the talents tab of the character window. It holds the game from its first step until the
/// tab is pressed.
class TalentTeach : public ScreenTeach {
public:
    TeachName teachName() const override { return TeachName::TalentTeach; }
    /// Only over the display with no popup and its role button shown; otherwise it waits its turn.
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void Step2Teach();
};

/// From the compose button to making the first formula that can be made. It holds the game until the crafting window
/// opens.
class SynthesisTeach : public ScreenTeach {
public:
    /// Real seconds that the crafting window takes to lay out its formulas before the lesson points at one.
    static constexpr float kGuideDelay = 0.2f;

    TeachName teachName() const override { return TeachName::SynthesisTeach; }
    void StartTeach() override;
    void RegisterStep() override;

private:
    void Step1Teach();
    void Step2Teach();
    void OnGuideReady();
    void Step3Teach();
    UIBtnBase& ComposeButton();

    Handle<SynthesisUI> synthesisUI;
    Handle<SceneObject> guideObj;
};

}  // namespace nf
