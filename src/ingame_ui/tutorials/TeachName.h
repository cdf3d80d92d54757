// The ids of the tutorials, as the server stores them, and the kinds of tutorial. Names travel in events as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nf {

enum class TeachName {
    xxxxx = 0,  ///< No tutorial: the name of the popup tutorial.
    MoveRotateTeach = 1,
    RuningTeach = 3,  ///< Until it is done the display stays in walk-only mode.
    CrouchTeach = 4,  ///< Once done the display shows the crouch button.
    MeleeAttackTeach = 5,
    AssMonsterTeach = 6,
    TakePillTeach = 8,
    TipTeach = 9,    ///< Until it is done the display hides the hint button.
    ShotTeach = 11,  ///< Until it is done no redeem code is sent.
    TalentTeach = 12,
    ArsenalTeach = 13,
    WeaponSelectTeach = 14,
    EquipTeach = 15,
    EquipLvUpTeach = 16,
    WeaponLvUpTeach = 17,
    SynthesisTeach = 18,
    OneDrawGameTeach = 19,
    FireCrouchTeach = 20,
    ShopFreeBulletTeach = 21,
    AssTeach = 100,
    BagTeach = 101,
    PopupTeach = 200,  ///< The manager's key of the popup tutorial.
    UnLockStep2 = 300,
    KaiChangTimeline = 1000,  ///< A flag: the opening cutscenes have been seen.
    // Popups.
    GuardBarTeach = 1001,
    SelectDifficultTeach = 1002,
    PopupRunTeach = 1003,  ///< Once done the display shows the shop, ranking, achievement and sign-in buttons.
    ExhaustedTeach = 1004,
    HurtTypeTeach = 1005,
};

/// Fixed and Text tutorials load a prompt template "Prefab/Teach/Name"; a popup loads none.
enum class TeachType { Fixed, Text, Popup };

/// "MoveRotateTeach". A value without a name gives its number.
std::string TeachNameText(TeachName name);
/// By exact name only.
std::optional<TeachName> ParseTeachName(std::string_view text);

}  // namespace nf
