// The heads-up display: the window that stays open in a level. It switches between the normal, the walk-only and the
// boat layout; each of its other concerns is a component of its own. The world tells it what changed through events.
#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "framework/ui/UIWindowView.h"

namespace nf {

class CanvasGroup;
class GameUIAmmo;
class GameUIAssBtn;
class GameUIBoatControl;
class GameUIBoatRotateSlider;
class GameUIControls;
class GameUIExpBar;
class GameUIHpBarCtrl;
class GameUIMenu;
class GameUIObjective;
class GameUIPrompts;
class GameUIScreenEffects;
class GameUIWeaponWheel;
class LevelPoint;
class UIBtnBase;

class GameUI : public UIWindowView {
public:
    static constexpr const char* kName = "GameUI";

    /// Shown or not. Empty until it is first opened.
    static Handle<GameUI> Get();
    /// Whether the point lies in an area where the player may only walk.
    static bool IsInBedRoomArea(const LevelPoint& point);

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs&) override;

    /// Leaves only the stick, the look and the prompts, and with `needSetting` a way to the settings.
    void OnlyWalk(bool needSetting);
    /// Does nothing in the boat or during a cutscene.
    void CancelOnlyWalk();
    bool IsOnlyWalk() const { return isOnlyWalk; }
    /// Walking into a walk-only room puts the weapon away, and walking out of it takes it out again.
    void FollowRoom();

    /// Shows the buttons that the player has a use for.
    void RefreshBtns();
    /// Plays the gain, and stores the server's new level and experience in the player's attributes.
    void GetExp(int curLevel, int gainExp, int curExp);
    /// Crouches, unless the player already does.
    void DOCrouch();
    /// Takes the message off every interaction prompt.
    void HideInteractTips();
    void DebuffFire(bool on);
    void DebuffPoison(bool on);
    void DebuffParalysis(bool on);

    Handle<GameUIControls> controls;
    Handle<GameUIMenu> menu;
    Handle<GameUIObjective> objective;
    Handle<GameUIPrompts> prompts;
    Handle<GameUIWeaponWheel> weaponWheel;
    Handle<GameUIBoatControl> boatControl;
    Handle<GameUIBoatRotateSlider> boatSliderControl;
    Handle<UIBtnBase> timelineJumpBtn;
    Handle<SceneObject> TopBtns;
    /// Holds the objective and the hint button.
    Handle<SceneObject> helpPanel;

    /// The layout for the room that the player stands in, or before they stand in any, for the current revive point's
    /// area: full, or walking only with the weapon put away.
    void ChooseLayout();
    /// Everything that a cutscene or a talk hides: what is shown with the display's controls belongs below it.
    SceneObject& NormalArea() const;
    /// Something of the display's own, beside its buttons, that the use and strike buttons must keep clear of.
    void KeepPromptsClearOf(Handle<SceneObject> part) { keptClear.push_back(part); }
    /// The screen rectangles of the display's fixed buttons and parts that are shown now: the use and strike buttons
    /// go where they cover none of them.
    std::vector<Rect> FixedRects() const;

private:
    void ShowFullLayout(bool shown);
    void WalkOnlyHere();
    void ShowBoatLayout(bool inBoat);
    void HideNormalArea();
    void ShowNormalArea();
    void OnLoadingEnd();
    void RestInBedroom();

    Handle<GameUIAmmo> ammo;
    Handle<GameUIExpBar> expBar;
    Handle<GameUIScreenEffects> screenEffects;
    Handle<GameUIHpBarCtrl> EmemyArea;
    Handle<SceneObject> playerArea, CtrlBtns, CtrlFuncBtns, CenterArea, TopBtnOnlySetting, BoatArea;
    /// Everything that a cutscene or a talk hides.
    Handle<CanvasGroup> NormalCG;

    bool isOnlyWalk = false;
    /// The readouts that a thumb does not press but an eye must still read: the health and stamina bars, the
    /// objective.
    std::vector<Handle<SceneObject>> readouts;
    std::vector<Handle<SceneObject>> keptClear;
};

}  // namespace nf
