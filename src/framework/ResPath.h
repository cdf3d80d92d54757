// The fixed asset paths and atlas names. "{0}" is for Format(): an id or a name.
#pragma once

namespace nf::ResPath {

// Data.
inline constexpr const char* LangConfigPath = "Configs/SO/LanguageConfig";
// A prefix ending in a slash, not a full path: it has no placeholder, so a name has to be
// appended. The next one is alike.
inline constexpr const char* GameConfigSOPath = "Configs/SO/";
inline constexpr const char* GameConfigPath = "Configs/ExcelConfig/";
inline constexpr const char* LevelTipPath = "LevelTip/LevelTip";
// Lies in the folder of GameConfigSOPath, so moving that folder means changing both.
inline constexpr const char* MapInfoSO = "Configs/SO/MapInfo";

// Templates of the world.
inline constexpr const char* GearResPath = "Prefab/GearProp/Gear/{0}";
inline constexpr const char* PropResPath = "Prefab/GearProp/Prop/{0}";
inline constexpr const char* EnemyResPath = "Prefab/Enemy/{0}";
inline constexpr const char* NPCResPath = "Prefab/NPC/{0}";
inline constexpr const char* ParticlePath = "Effect/EnemyEffect/{0}";
inline constexpr const char* ParticleWeaponPath = "Effect/Weapon/{0}";
inline constexpr const char* ParticlePlayerPath = "Effect/Player/{0}";
inline constexpr const char* LevelPath = "LevelPrefabs/{0}";
// The same text that ParticlePath gives for "Body_Blood", so ResSandbox records one path whichever
// constant is used.
inline constexpr const char* AmmoHitBodyPath = "Effect/EnemyEffect/Body_Blood";
inline constexpr const char* AmmoHitBodyPeacefulPath = "Effect/EnemyEffect/Body_Blood_Peace";
// A full path without a placeholder, like the three after it.
inline constexpr const char* PlayerTemplatePath = "Prefab/Player/Player";
inline constexpr const char* PlayerBoatTemplatePath = "Prefab/Player/Player_Boat";
inline constexpr const char* AlertIndicatorPath = "Prefab/UIIndicator/AlertIndicator";
// GearResPath gives this same text for "DropReward", so the two have to move together.
inline constexpr const char* DropRewardPath = "Prefab/GearProp/Gear/DropReward";
inline constexpr const char* WeaponPath = "Prefab/Weapons/{0}";
// WeaponPath gives this same text for "RPGMissle". The spelling is part of the path and has to
// match the asset's.
inline constexpr const char* RPGMisslePath = "Prefab/Weapons/RPGMissle";
// These four are full paths in one folder and differ only in their endings, so the choice between
// them is made by constant and not with Format().
inline constexpr const char* HurtFly_Crit = "Prefab/HurtFloat/HurtFly_Crit";
inline constexpr const char* HurtFly_Normal = "Prefab/HurtFloat/HurtFly_Normal";
inline constexpr const char* HurtFly_HitWeak = "Prefab/HurtFloat/HurtFly_HitWeak";
inline constexpr const char* HurtFly_LessDamage = "Prefab/HurtFloat/HurtFly_LessDamage";
inline constexpr const char* TeachTemplatePath = "Prefab/Teach/{0}";

// Templates of the interface.
inline constexpr const char* BagItemPath = "UI/BagUI/BagItem";
inline constexpr const char* WeaponTogglePath = "UI/WeaponUpUI/WeaponToggle";
inline constexpr const char* InteractBtnPath = "UI/GameUI/GameUIInteractBtn";
inline constexpr const char* AssBtnPath = "UI/GameUI/GameUIAssBtn";
inline constexpr const char* DrawResultItemPath = "UI/DrawWeaponUI/DrawResultItem";
inline constexpr const char* ChallengeItemPath = "UI/ChallengeEnterUI/ChallengeItem";
inline constexpr const char* FlyFontItemPath = "UI/GameUI/FlyFont";
inline constexpr const char* FlyRespawnTipPath = "UI/GameUI/RespawnTip";
// This and the next two share a folder, which has to be changed in all three.
inline constexpr const char* TalentTypeNodePath = "UI/PlayerUI/Talent/TalentTypeNode";
inline constexpr const char* TalentItemPath = "UI/PlayerUI/Talent/TalentItem";
inline constexpr const char* TalentLinePath = "UI/PlayerUI/Talent/TalentLine";
inline constexpr const char* UIArmorItemPath = "UI/ArmorUpUI/UIArmorItem";
inline constexpr const char* ArmorExtraEntryPath = "UI/ArmorUpUI/ExtraEntryObj";
inline constexpr const char* MallRewardItemPath = "UI/MallUI/RewardItem";
// A different template from MallRewardItemPath's, in folder and in name, so a change to one does
// not reach the other.
inline constexpr const char* CommonPopupRewardItemPath = "UI/Popup/PopUpRewardItem";
// A full path like its neighbours, although the constant's name lacks their ending; so is the next
// one.
inline constexpr const char* OneDrawGameLink = "UI/OneDrawGameUI/OneDrawGameLink";
inline constexpr const char* OneDrawGameNode = "UI/OneDrawGameUI/OneDrawGameNode";
inline constexpr const char* MapIconPath = "UI/MapUI/MapIcon";
inline constexpr const char* MapDoorPath = "UI/MapUI/MapDoor";
inline constexpr const char* PopupTeachPath = "UI/PopupTeachUI/PopupTeachUI";
inline constexpr const char* RankItemPath = "UI/RankUI/RankItem";

// Pictures and atlases.
inline constexpr const char* WeaponAtlas = "WeaponAtlas";
// Atlas constants are bare names, not paths. ResSandbox::LoadSpriteSync() takes one as its atlas
// argument and gets the path to record from AssetMgr::AtlasPath().
inline constexpr const char* ArmorAtlas = "ArmorAtlas";
inline constexpr const char* ArmorTipAtlas = "ArmorTipAtlas";
inline constexpr const char* TalentAtlas = "TalentAtlas";
inline constexpr const char* DrawWeaponAtlas = "DrawWeaponAtlas";
inline constexpr const char* MallAtlas = "MallAtlas";
// Picture paths carry the file extension, unlike the template paths above, so the id goes in
// without one: 3 gives "Images/Maps/3.png".
inline constexpr const char* MapImgPath = "Images/Maps/{0}.png";
// The zero before the placeholder is fixed text, not padding: 1 gives "img_loading01.png", but 10
// would give "img_loading010.png".
inline constexpr const char* LoadingBgPath = "Images/Loading/img_loading0{0}.png";
inline constexpr const char* TeachPicPath = "Images/Teach/{0}.png";

}  // namespace nf::ResPath
