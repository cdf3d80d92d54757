// Reads the tags of Text.h. Whatever is no such tag stays in the text as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace nf {

struct CharacterStyle {
    float size;
    std::optional<Color> color;
    int link = -1;  ///< Indexes StyledText::links.
    bool underline = false;
};

struct StyledText {
    std::u32string characters;
    std::vector<CharacterStyle> styles;  ///< One for each character.
    std::vector<std::string> links;
};

StyledText PlainText(std::string_view text, float fontSize);
StyledText ParseMarkup(std::string_view text, float fontSize);

}  // namespace nf
