// Choosing a weapon: the wheel, which holds the game still, its slots, and the button that asks for it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace nf {

class GameUIWeaponSlot;
class Image;
class PlayerWeaponBase;
class Text;
class UIBtnBase;
class WeaponData;
struct Sprite;
enum class WeaponDetailType;
enum class WeaponType;

class GameUIWeaponWheel : public Component {
public:
    void Describe(Fields& fields) override;

    /// Holds the game still while it is seen: once, however often it is shown.
    void Show();
    void Hide() { GetObject().SetActive(false); }
    bool IsShown() const { return GetObject().IsActiveSelf(); }
    /// With the display that a window took away while the wheel was up: up again, holding the game, as the player
    /// left it. Not in another place than the one it was left in.
    void ComeBack();

    Handle<UIBtnBase> bgButton;
    std::vector<Handle<GameUIWeaponSlot>> weaponSlot;
    /// From quality 2.
    std::vector<std::shared_ptr<Sprite>> qualitySprites;

private:
    void OnCreated() override;
    void OnDisabled() override;
    /// The wheel is drawn under the lessons' layer, which must not show a passing tip over it.
    static void CoverTheLesson(bool covered);

    bool holding = false;
    /// The revive point of the level in which a window covered the wheel, or none.
    std::optional<int> coveredAt;
};

class GameUIWeaponSlot : public Component {
public:
    void Describe(Fields& fields) override;

    /// Draws the weapon that is equipped in its slot.
    void Init(Handle<GameUIWeaponWheel> wheel);
    void OnClickSlot();

    WeaponType slotType{};
    Handle<UIBtnBase> btn;

private:
    void OnCreated() override;
    void SetData(const WeaponData& weapon);

    Handle<Text> weaponName, ammoCount, ammoCountCapacity;
    Handle<Image> weaponPic, weaponQualityImg;
    Handle<SceneObject> selectImg;
    /// The mark of the slot's kind, for an empty slot only: it would show through a weapon's picture.
    Handle<SceneObject> kindMark;
    /// The icons of the other slots are dimmed to this.
    Color unselectedTint{0.55f, 0.55f, 0.55f};

    Handle<GameUIWeaponWheel> owner;
};

/// Shows the weapon in hand.
class GameUIWheelBtn : public Component {
public:
    void Describe(Fields& fields) override;

    void Refresh();
    void OnClickWheel();

    Handle<UIBtnBase> selfBtn;

private:
    void OnCreated() override;
    void OnEnabled() override { Refresh(); }

    struct WheelImg {
        void Describe(Fields& fields);

        WeaponDetailType type{};
        std::shared_ptr<Sprite> sprite;
    };

    Handle<Image> weaponImg;
    std::vector<WheelImg> weaponImgs;
};

/// The crosshair: its shape follows the weapon while aiming, it kicks with each shot, and marks hits and kills.
class GameUIAimer : public Component {
public:
    static constexpr float kHitSeconds = 0.5f;

    void Describe(Fields& fields) override;

    void OnAim(bool aim);
    void TweenAimer(float diffuse);
    void OnHitEnemy(bool enemyDead);
    void OnEquipWeapon(Handle<PlayerWeaponBase> weapon);
    size_t Shape() const { return shape; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void SetShape(size_t index);
    Task ShowHit(bool enemyDead);

    Handle<Image> aimer;
    Handle<SceneObject> hitReact, hitDeadReact;
    /// By the table in Shape().
    std::vector<std::shared_ptr<Sprite>> aimerSprites;

    size_t shape = 0;
    TaskHandle hitHandle = 0;
    Tween kick;
};

}  // namespace nf
