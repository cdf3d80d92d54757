// Choosing a weapon: the wheel, which holds the game still, its slots, and the button that asks for it.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace nf {

class GameUIWeaponSlot;
class Image;
class Text;
class UIBtnBase;
class WeaponData;
struct Sprite;
enum class WeaponType;

class GameUIWeaponWheel : public Component {
public:
    void Describe(Fields& fields) override;

    void Show();
    void Hide() { GetObject().SetActive(false); }
    bool IsShown() const { return GetObject().IsActiveSelf(); }

    Handle<UIBtnBase> bgButton;
    std::vector<Handle<GameUIWeaponSlot>> weaponSlot;
    /// From quality 2.
    std::vector<std::shared_ptr<Sprite>> qualitySprites;

private:
    void OnCreated() override;
    void OnDisabled() override;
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

    Handle<Image> weaponImg;
};

}  // namespace nf
