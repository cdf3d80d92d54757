// Every weapon's record, owned or not, and which weapon of each type is equipped.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Delegate.h"
#include "framework/CoreComponent.h"
#include "protocol/Forward.h"
#include "services/WeaponData.h"

namespace nf {

class WeaponCore : public CoreComponent<WeaponCore> {
public:
    using Weapon = std::shared_ptr<WeaponData>;

    /// The order in which the slots are gone through.
    static constexpr std::array kSlotOrder = {WeaponType::Pistol,     WeaponType::Rifle,         WeaponType::Shotgun,
                                              WeaponType::Injecter,   WeaponType::SpecialWeapon, WeaponType::Thrower,
                                              WeaponType::MeleeWeapon};

    /// The red dot that marks new weapons of the type, if the type has one.
    static std::optional<protos::E_RedPoint> NewWeaponDot(WeaponType type);

    Task Init() override;
    void OnGetWeaponData(const protos::LoginResp& login);

    /// In the table's order.
    const std::vector<Weapon>& WeaponDatas() const { return weaponDatas; }
    /// Throws if the weapon table lacks the id.
    Weapon GetWeaponData(int id) const;
    /// The owned ones.
    std::vector<Weapon> GetWeaponDatasByType(WeaponType type) const;
    bool IsWeaponOwned(WeaponType type) const { return !GetWeaponDatasByType(type).empty(); }

    /// The equipped weapon of the type, or null.
    Weapon WeaponSlot(WeaponType type) const;
    bool IsWeaponEquiped(const WeaponData& weapon) const {
        return WeaponSlot(weapon.config.WeaponType).get() == &weapon;
    }
    /// Anything but a melee weapon.
    bool IsEquipOneGun() const { return weaponSlot.size() > (IsEquipMeleeWeapon() ? 1u : 0u); }
    bool IsEquipMeleeWeapon() const { return weaponSlot.contains(WeaponType::MeleeWeapon); }
    /// Neither the melee weapon nor the thrown one counts.
    int GetWeaponEquipCnt() const;

    /// With `sync` the game waits for the server, and the player then takes the weapon up.
    void EquipWeapon(Weapon weapon, bool sync);
    /// Grants a weapon, and equips it if its slot is empty. Without `sync`, the server has granted it already.
    void GetWeapon(int id, bool sync, Action<> done = {});

    /// What the weapon's next level costs. A level is paid in silver whatever item its row names, as the server charges
    /// it.
    static int64_t LevelUpPrice(const WeaponData& weapon);
    /// Whether the bag holds the silver for the weapon's next level.
    static bool CanPayLevelUp(const WeaponData& weapon);

    /// Finds the weapons that the workbench could improve.
    void CheckRedPoint();

    /// The weapon whose parts are paid with the item, or null.
    static const WeaponConfig* GetWeaponCfgByItemId(int itemId);
    /// A text id.
    static int GetWeaponTypeDesc(WeaponType type);
    /// The click of an empty gun, if there is nothing to reload it with.
    void PlayKongCangAudio() const;

    /// The one that the weapon screens select first.
    Weapon curWeaponData;
    /// The draw's pity counters, for qualities 4 and 3.
    int legendaryCount = 0, epicCount = 0;
    /// The types that can level up or activate a part, and the weapons that can activate a part.
    std::vector<WeaponType> WeaponTypeRedPointList;
    std::vector<int> WeaponIdRedPointList;
    /// The upgrade screen clears it, and the workbench's dot then stays off until a restart.
    bool isCheckWeaponLvUpRedPoint = true;

private:
    void OnEquipReply(const protos::EquipWeaponResp& reply, const Weapon& previous, const Weapon& weapon);
    void AddWeapon(const Weapon& weapon);
    void FindAffordableParts(WeaponType type);
    void HoldGame();
    void ReleaseGame();

    std::vector<Weapon> weaponDatas;
    std::map<WeaponType, Weapon> weaponSlot;  ///< Only the filled ones.
};

}  // namespace nf
