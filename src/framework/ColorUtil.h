// The colours that several screens share.
#pragma once

#include "engine/core/Maths.h"

namespace nf::ColorUtil {

/// The label of a button that cannot be pressed, and of a yellow one that can.
inline constexpr Color DisabledBtnTxtColor = Color::Hex(0x191B20);
inline constexpr Color YellowBtnTxtColor = Color::Hex(0xB2450D);
/// A cost that the player cannot pay, and one that they can.
inline constexpr Color TxtColorRed = Color::Hex(0xBD1717);
inline constexpr Color TxtColorBlack = Color::Hex(0x333840);
inline constexpr Color CommonGrayColor = Color::Hex(0xCACBCC);
inline constexpr Color TransparentBlack{0, 0, 0, 0};
inline constexpr Color TransparentWhite{1, 1, 1, 0};
/// The tint of an unlocked part of the map.
inline constexpr Color MapRedMask{1, 0, 0, 0.192f};

}  // namespace nf::ColorUtil
