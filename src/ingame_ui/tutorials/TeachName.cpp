/*
 * Translates tutorial names to text and back through one table, so that trigger events, the
 * waiting list and the prompt template paths share a spelling.
 */
#include "ingame_ui/tutorials/TeachName.h"

#include <array>
#include <utility>

namespace nf {
namespace {

using enum TeachName;

// The text is part of the template path and of the trigger, so changing one here changes what both
// must match. The size is written out: a new entry needs the count raised with it, or the array
// does not compile.
constexpr std::array<std::pair<TeachName, std::string_view>, 29> kNames{{
    {xxxxx, "xxxxx"},
    {MoveRotateTeach, "MoveRotateTeach"},
    {RuningTeach, "RuningTeach"},
    {CrouchTeach, "CrouchTeach"},
    {MeleeAttackTeach, "MeleeAttackTeach"},
    {AssMonsterTeach, "AssMonsterTeach"},
    {TakePillTeach, "TakePillTeach"},
    {TipTeach, "TipTeach"},
    {ShotTeach, "ShotTeach"},
    {TalentTeach, "TalentTeach"},
    {ArsenalTeach, "ArsenalTeach"},
    {WeaponSelectTeach, "WeaponSelectTeach"},
    {EquipTeach, "EquipTeach"},
    {EquipLvUpTeach, "EquipLvUpTeach"},
    {WeaponLvUpTeach, "WeaponLvUpTeach"},
    {SynthesisTeach, "SynthesisTeach"},
    {OneDrawGameTeach, "OneDrawGameTeach"},
    {FireCrouchTeach, "FireCrouchTeach"},
    {ShopFreeBulletTeach, "ShopFreeBulletTeach"},
    {AssTeach, "AssTeach"},
    {BagTeach, "BagTeach"},
    {PopupTeach, "PopupTeach"},
    {UnLockStep2, "UnLockStep2"},
    {KaiChangTimeline, "KaiChangTimeline"},
    {GuardBarTeach, "GuardBarTeach"},
    {SelectDifficultTeach, "SelectDifficultTeach"},
    {PopupRunTeach, "PopupRunTeach"},
    {ExhaustedTeach, "ExhaustedTeach"},
    {HurtTypeTeach, "HurtTypeTeach"},
}};

}  // namespace

std::string TeachNameText(TeachName name) {
    for (const auto& [value, text] : kNames) {
        if (value == name) return std::string(text);
    }
    // A value outside the table becomes its number, so 100 gives "100", which ParseTeachName does
    // not turn back.
    return std::to_string(static_cast<int>(name));
}

std::optional<TeachName> ParseTeachName(std::string_view text) {
    for (const auto& [value, name] : kNames) {
        // The match is exact, including case.
        if (name == text) return value;
    }
    return std::nullopt;
}

}  // namespace nf
