/*
 * Turns tagged UTF-8 text into characters with one style each. The reader walks the text once,
 * taking either a tag, which changes the current style, or a run of plain text, which is appended
 * in that style. Sizes and colours nest as stacks, while link and underline are single values. A
 * tag that cannot be applied changes nothing and is kept as text.
 */
#include "engine/ui/Markup.h"

#include <charconv>

#include "engine/ui/Utf8.h"

namespace nf {
namespace {

constexpr float kLargestSize = 400;

std::optional<Color> ParseColor(std::string_view value) {
    constexpr std::pair<std::string_view, unsigned> kNamed[] = {
        {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"green", 0x00FF00}, {"yellow", 0xFFEB04}, {"grey", 0x808080}};
    for (const auto& [name, rgb] : kNamed) {
        if (name == value) return Color::Hex(rgb);
    }
    return Color::Parse(value);
}

std::optional<float> ParseSize(std::string_view value, float fontSize) {
    const bool relative = value.ends_with('%');
    const char* end = value.data() + value.size() - relative;
    float number = 0;
    // The number must fill the whole value up to a percent sign. An empty or unreadable one leaves
    // 0 and is refused, and the negated test also turns away NaN. With a font size of 20, "150%"
    // gives 30.
    if (std::from_chars(value.data(), end, number).ptr != end || !(number > 0)) return std::nullopt;
    return std::min(relative ? fontSize * number / 100 : number, kLargestSize);
}

class MarkupReader {
public:
    explicit MarkupReader(float fontSize) : sizes{fontSize} {}

    StyledText Read(std::string_view text) {
        while (!text.empty()) {
            const size_t close = text.starts_with('<') ? text.find('>') : text.npos;
            if (close != text.npos && Apply(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else {
                // The search starts at 1 so that a refused '<' is itself taken as text and the
                // loop moves on. In "< 2 <u>x" the first run is "< 2 ", and the tag after it still
                // works.
                const std::string_view run = text.substr(0, text.find('<', 1));
                Append(run);
                text.remove_prefix(run.size());
            }
        }
        return std::move(result);
    }

private:
    void Append(std::string_view run) {
        result.characters += DecodeUtf8(run);
        // Resizing to the decoded length, not the byte count, styles just the new characters and
        // leaves earlier ones as they were.
        result.styles.resize(result.characters.size(), {sizes.back(), colors.back(), link, underline});
    }

    /// False if it is not a tag after all.
    bool Apply(std::string_view tag) {
        if (tag.find('=') != tag.npos) return Open(tag.substr(0, tag.find('=')), tag.substr(tag.find('=') + 1));
        if (tag == "/color") {
            // The bottom entry stays, so back() is valid even after a surplus closing tag, which
            // is swallowed without effect.
            if (colors.size() > 1) colors.pop_back();
        } else if (tag == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
        } else if (tag == "/link") {
            link = -1;
        } else if (tag == "u" || tag == "/u") {
            underline = tag == "u";
        } else if (tag == "br") {
            Append("\n");
        } else {
            return false;
        }
        return true;
    }

    bool Open(std::string_view name, std::string_view value) {
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (name == "link") {
            link = std::ssize(result.links);
            result.links.emplace_back(value);
        } else if (name == "color" && ParseColor(value)) {
            colors.push_back(ParseColor(value));
        } else if (name == "size" && ParseSize(value, sizes.front())) {
            // Percentages refer to the base size, not to the enclosing tag: 50% inside 200% is
            // half the base.
            sizes.push_back(*ParseSize(value, sizes.front()));
        } else {
            return false;
        }
        return true;
    }

    StyledText result;
    std::vector<float> sizes;
    std::vector<std::optional<Color>> colors{std::nullopt};
    int link = -1;
    bool underline = false;
};

}  // namespace

StyledText PlainText(std::string_view text, float fontSize) {
    StyledText plain{DecodeUtf8(text)};
    plain.styles.resize(plain.characters.size(), {fontSize});
    return plain;
}

StyledText ParseMarkup(std::string_view text, float fontSize) {
    return MarkupReader(fontSize).Read(text);
}

}  // namespace nf
