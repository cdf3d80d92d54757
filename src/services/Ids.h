// The items, weapons and shop goods that have rules of their own.
#pragma once

namespace nf {

namespace ItemId {
inline constexpr int Silver = 50101;
inline constexpr int Gold = 50102;
inline constexpr int DrawTicket = 50103;
inline constexpr int TalentPoint = 50104;
inline constexpr int ArmorMaterial = 50105;
inline constexpr int Pill = 50201;
/// The five floors' maps follow one another, in the order of their red dots.
inline constexpr int FirstMap = 50419;
inline constexpr int LastMap = 50423;
/// Marks the wreck on the island's map.
inline constexpr int SeaChart = 50449;
}  // namespace ItemId

namespace WeaponId {
inline constexpr int TutorialPistol = 1010201;
inline constexpr int TutorialMelee = 1050201;
/// Comes at level 10.
inline constexpr int HonedMelee = 1050501;
inline constexpr int Cutlass = 1050502;
inline constexpr int Bottle = 1070101;
}  // namespace WeaponId

namespace GoodsId {
inline constexpr int MonthCard = 402010011;
inline constexpr int LifeCard = 402010021;
inline constexpr int AdvancedPass = 402010031;
inline constexpr int AdvancedPassPlus = 402010041;
inline constexpr int FreeGift = 406010011;
inline constexpr int FirstGift = 406010161;
inline constexpr int FirstGiftFollowUp = 406010171;
inline constexpr int TrialGift = 406010181;
inline constexpr int TrialGiftFollowUp = 406010191;
}  // namespace GoodsId

/// The text id of a weapon's or an armour piece's quality.
constexpr int QualityTextId(int quality) {
    return 104023 + (quality >= 2 && quality <= 5 ? quality : 1);
}

}  // namespace nf
