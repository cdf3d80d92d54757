// The pooled buttons that follow things in the world: one for each look point on offer, and one for each enemy that
// can be assassinated.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class EnemyBase;
class Image;
class LookPoint;
class Text;
class UIBtnBase;
struct Sprite;
enum class InteractStyle;

/// A ring on a usable thing, which becomes a button once the player is near enough and looks at it.
class GameUIInteractBtn : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(Handle<LookPoint> point);
    void OnInteract();
    /// Shows the point's message for a few seconds, unless it is showing.
    void ShowInteractTips();
    void HideInteractTips();
    /// Follows its thing on the screen, as a ring or a button; its holder then moves it clear of the others.
    void Place();
    /// The box of the label that names what the button does.
    const SceneObject* Label() const;
    /// The picture on the button while it offers a thing of this style.
    const std::shared_ptr<Sprite>& IconOf(InteractStyle style) const;

    Handle<LookPoint> lookPoint;
    Handle<UIBtnBase> selfBtn;

private:
    void OnCreated() override;
    void OnDisabled() override;
    Task ShowMessage();

    Handle<SceneObject> circle, circleFill;
    Handle<Image> selfImg;
    /// Each lies in a box, its parent.
    Handle<Text> tips, interactTips;
    std::vector<std::shared_ptr<Sprite>> btnSprites;

    TaskHandle message = 0;
};

/// A mark on an unwary enemy, which becomes a button within reach.
class GameUIAssBtn : public Component {
public:
    void Describe(Fields& fields) override;

    /// `ratio` is the player's distance as a share of the reach of an assassination.
    void SetTarget(Handle<EnemyBase> enemy, float ratio);
    const Handle<EnemyBase>& Target() const { return targetEnemy; }
    Handle<Transform> GetAssPoint() const;
    /// Follows its enemy on the screen; its holder then moves it clear of the others.
    void Follow();

    Handle<UIBtnBase> assBtn;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClick();

    Handle<SceneObject> point;

    Handle<EnemyBase> targetEnemy;
    float ratio = 1;
};

/// On the object that holds them all.
class GameUIPrompts : public Component {
public:
    void Init();

    /// In the order in which they came.
    const std::vector<Handle<GameUIInteractBtn>>& InteractBtnsCache() const { return interactBtns; }
    /// One for each enemy that is open to an assassination, within reach or not.
    const std::vector<Handle<GameUIAssBtn>>& AssBtnsCache() const { return assBtns; }
    /// The first that is within reach. Empty if none is.
    Handle<GameUIAssBtn> GetFirstShowAssBtn() const;

private:
    /// Places every button over its thing, and then moves those that would cover the display's own buttons, or one
    /// another's, by as little as clears them: the one nearest the middle of the screen first.
    void OnLateUpdate(float) override;
    void OnShowLookPoint(Handle<LookPoint> point);
    void OnHideLookPoint(Handle<LookPoint> point);
    void OnShowAssBtn(Handle<EnemyBase> enemy, float ratio);
    void OnHideAssBtn(Handle<EnemyBase> enemy);

    std::vector<Handle<GameUIInteractBtn>> interactBtns;
    std::vector<Handle<GameUIAssBtn>> assBtns;
};

}  // namespace nf
