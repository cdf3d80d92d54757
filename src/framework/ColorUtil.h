// The colours that several screens share.
#pragma once

#include <optional>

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

/// The name colour of a weapon or armour piece of quality 1 (common) to 5; none for any other number.
inline constexpr std::optional<Color> QualityColor(int quality) {
    switch (quality) {
        case 1: return Color::Hex(0xFFFFFF);
        case 2: return Color::Hex(0x3973E5);
        case 3: return Color::Hex(0x8A39E5);
        case 4: return Color::Hex(0xF29C24);
        case 5: return Color::Hex(0xE53939);
        default: return std::nullopt;
    }
}

}  // namespace nf::ColorUtil
