// The events of the bus, each with the arguments that it carries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace nf {

class EnemyBase;
class GearBase;
class LookPoint;
class MeleeBase;
class NPCBase;
class PlayerWeaponBase;
class PropBase;
class WeaponData;
enum class EGameStatus;
enum class EnterFightWay;
enum class HurtPlayerEffectType;
enum class PlayerBuffType;
enum class ScreenOrientation;
enum class TeachName;

template <class... Args>
struct EventName {
    std::string_view name;
};

namespace EventKey {

// The application and the framework.
inline constexpr EventName<EGameStatus> GameStatusChange{"GameStatusChange"};
inline constexpr EventName<const std::string&> GlobalTip{"GlobalTip"};  ///< One of GlobalTips.
inline constexpr EventName<const std::string&> OpenUI{"OpenUI"};        ///< A window's name, at its first opening only.
inline constexpr EventName<const std::string&> CloseUI{"CloseUI"};      ///< A window's name.
inline constexpr EventName<const std::vector<int>&> OnRedDotsUpdate{
    "OnRedDotsUpdate"};  ///< The ids that a reply carried.
inline constexpr EventName<ScreenOrientation> ScreenOrientationChange{"ScreenOrientationChange"};
inline constexpr EventName<> TimePause{"TimePause"};
inline constexpr EventName<> TimeResume{"TimeResume"};
inline constexpr EventName<> OnApplicationPause{"OnApplicationPause"};
inline constexpr EventName<> OnApplicationResume{"OnApplicationResume"};
inline constexpr EventName<> QualityChange{"QualityChange"};
inline constexpr EventName<> OnQualityChange{"OnQualityChange"};
inline constexpr EventName<> OnAimAssistModeChange{"OnAimAssistModeChange"};
inline constexpr EventName<> LoadingEnd{"LoadingEnd"};

// The account.
inline constexpr EventName<const std::string&> OnLoginError{"OnLoginError"};  ///< The platform's error code.
inline constexpr EventName<> OnLoginSuccess{"OnLoginSuccess"};
inline constexpr EventName<> OnBindSuccess{"OnBindSuccess"};
inline constexpr EventName<> OnNicknameChange{"OnNicknameChange"};
inline constexpr EventName<> OnCtrlBtnSettingSave{"OnCtrlBtnSettingSave"};

// Items, armour, talents and weapons.
inline constexpr EventName<int> OnArmorEquip{"OnArmorEquip"};          ///< The armour's id.
inline constexpr EventName<int> OnArmorUnEquip{"OnArmorUnEquip"};      ///< The armour's id.
inline constexpr EventName<int> OnArmorLevelUp{"OnArmorLevelUp"};      ///< The armour's id.
inline constexpr EventName<int> OnArmorLockState{"OnArmorLockState"};  ///< The armour's id.
inline constexpr EventName<int> OnTalentActived{"OnTalentActived"};    ///< The talent's id.
inline constexpr EventName<WeaponData&> OnWeaponPartLevelUp{"OnWeaponPartLevelUp"};
inline constexpr EventName<> OnItemRefresh{"OnItemRefresh"};
inline constexpr EventName<> OnDiamondChange{"OnDiamondChange"};
inline constexpr EventName<> OnGetBullet{"OnGetBullet"};
inline constexpr EventName<> OnArmorDecompose{"OnArmorDecompose"};
inline constexpr EventName<> OnArmorUnlockedSlots{"OnArmorUnlockedSlots"};
inline constexpr EventName<> OnTalentReset{"OnTalentReset"};
inline constexpr EventName<> OnSynthesisSuccess{"OnSynthesisSuccess"};

// The shop and the rewards.
inline constexpr EventName<int> OnBuySuccess{"OnBuySuccess"};  ///< The goods' id.
inline constexpr EventName<int> OnDrawWeapon{"OnDrawWeapon"};  ///< The highest quality drawn, at least 2.
inline constexpr EventName<int> SwitchToggle{"SwitchToggle"};  ///< The shop's tab.
inline constexpr EventName<> OnQuickShopPickSuccess{"OnQuickShopPickSuccess"};
inline constexpr EventName<> OnSkipAni{"OnSkipAni"};
inline constexpr EventName<> ShowDrawResult{"ShowDrawResult"};
inline constexpr EventName<> OnBattlePassTaskGet{"OnBattlePassTaskGet"};
inline constexpr EventName<> OnBattlePassRewardGet{"OnBattlePassRewardGet"};
inline constexpr EventName<> OnRefreshBattlePassUI{"OnRefreshBattlePassUI"};
inline constexpr EventName<> OnDelMail{"OnDelMail"};
inline constexpr EventName<> OnMailRefresh{"OnMailRefresh"};
inline constexpr EventName<> OnClickZan{"OnClickZan"};
inline constexpr EventName<> OnChallengeSweep{"OnChallengeSweep"};

// The level.
inline constexpr EventName<int> OnLevelFileLoaded{"OnLevelFileLoaded"};                  ///< The level's id.
inline constexpr EventName<int> OnLevelUnitParentLoadOver{"OnLevelUnitParentLoadOver"};  ///< The level's id.
inline constexpr EventName<Handle<PropBase>> OnPickUpProp{"OnPickUpProp"};
inline constexpr EventName<Handle<GearBase>> OnInteractGear{"OnInteractGear"};
inline constexpr EventName<Handle<NPCBase>> OnInteractNPC{"OnInteractNPC"};
inline constexpr EventName<Handle<LookPoint>> ShowUIInteractNode{"ShowUIInteractNode"};
inline constexpr EventName<Handle<LookPoint>> HideUIInteractNode{"HideUIInteractNode"};
inline constexpr EventName<> OnAddProgress{"OnAddProgress"};
inline constexpr EventName<> OnEnterBoat{"OnEnterBoat"};
inline constexpr EventName<> OnLeaveBoat{"OnLeaveBoat"};
/// The player has stepped into a level area's enter volume, or out of the last of one.
inline constexpr EventName<> OnPlayerChangeRoom{"OnPlayerChangeRoom"};

// The player.
inline constexpr EventName<bool> OnAim{"OnAim"};                     ///< Whether the player is aiming.
inline constexpr EventName<float> OnFire{"OnFire"};                  ///< The weapon's spread.
inline constexpr EventName<bool> OnHitEnemy{"OnHitEnemy"};           ///< Whether the hit killed.
inline constexpr EventName<int> OnHolyCntChange{"OnHolyCntChange"};  ///< 1 or 0.
inline constexpr EventName<Handle<PlayerWeaponBase>> OnEquipWeapon{"OnEquipWeapon"};
inline constexpr EventName<Handle<MeleeBase>> OnEquipMeleeWeapon{"OnEquipMeleeWeapon"};
inline constexpr EventName<PlayerBuffType> OnPlayerBuffAdd{"OnPlayerBuffAdd"};
inline constexpr EventName<PlayerBuffType> OnPlayerBuffRemove{"OnPlayerBuffRemove"};
inline constexpr EventName<HurtPlayerEffectType> OnPlayerGetHurt{"OnPlayerGetHurt"};
inline constexpr EventName<> OnPlayerBuffRemoveAll{"OnPlayerBuffRemoveAll"};
inline constexpr EventName<> OnChangedAmmo{"OnChangedAmmo"};
inline constexpr EventName<> OnPlayerTakePill{"OnPlayerTakePill"};
inline constexpr EventName<> OnPlayerHpMaxChange{"OnPlayerHpMaxChange"};
inline constexpr EventName<> OnPlayerEnduranceMaxChange{"OnPlayerEnduranceMaxChange"};

// Enemies.
inline constexpr EventName<Handle<EnemyBase>, EnterFightWay> OnEnemyEnterFight{"OnEnemyEnterFight"};
inline constexpr EventName<Handle<EnemyBase>> OnEnemyExitFight{"OnEnemyExitFight"};
inline constexpr EventName<Handle<EnemyBase>> OnEnemyDead{"OnEnemyDead"};
/// With the damage as a share of its full hit points.
inline constexpr EventName<Handle<EnemyBase>, float> OnEnemyHurt{"OnEnemyHurt"};
/// With its distance as a share of the reach of an assassination.
inline constexpr EventName<Handle<EnemyBase>, float> OnShowAssPointUI{"OnShowAssPointUI"};
inline constexpr EventName<Handle<EnemyBase>> OnHideAssPointUI{"OnHideAssPointUI"};

// The heads-up display and the tutorials.
inline constexpr EventName<const std::string&> TeachEvent{"TeachEvent"};  ///< A tutorial's name, or a trigger.
inline constexpr EventName<const std::string&> PopupTeachEvent{"PopupTeachEvent"};  ///< A popup tutorial's key.
inline constexpr EventName<TeachName> OnTeachStart{"OnTeachStart"};
inline constexpr EventName<TeachName> OnTeachComplete{"OnTeachComplete"};
inline constexpr EventName<> OnHideGameUI{"OnHideGameUI"};
inline constexpr EventName<> OnShowGameUI{"OnShowGameUI"};
inline constexpr EventName<> OnHideTimelineBtn{"OnHideTimelineBtn"};
inline constexpr EventName<> OnShowTimelineBtn{"OnShowTimelineBtn"};
inline constexpr EventName<> OnRefreshGameUITarget{"OnRefreshGameUITarget"};
inline constexpr EventName<> OnRefreshBtn{"OnRefreshBtn"};
inline constexpr EventName<> OnRefreshMailBtn{"OnRefreshMailBtn"};
inline constexpr EventName<> OnRefreshChallengeBtn{"OnRefreshChallengeBtn"};

}  // namespace EventKey

/// What EventKey::GlobalTip can say.
namespace GlobalTips {

inline constexpr const char* TimeOutReLogin = "TimeOutReLogin";
inline constexpr const char* RepeatLogin = "RepeatLogin";
inline constexpr const char* TokenExpire = "TokenExpire";

}  // namespace GlobalTips
}  // namespace nf
