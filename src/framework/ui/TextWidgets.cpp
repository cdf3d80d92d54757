#include "framework/ui/TextWidgets.h"

#include "engine/ui/Image.h"
#include "framework/ExtendUtil.h"

namespace nf {
namespace {

constexpr size_t kVerticesPerCharacter = 4;
/// A character that does not begin this far to the right of its line's first one begins a new line.
constexpr float kLineStartTolerance = 10;

/// The first code point of a UTF-8 text that is not empty.
std::string_view FirstCharacter(std::string_view text) {
    size_t length = 1;
    while (length < text.size() && (text[length] & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

}  // namespace

void SpriteFont::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("datas", datas);
    fields.Required("imgObj", imgObj);
}

void SpriteFont::SetText(std::string value) {
    text = std::move(value);
    ExtendUtil::ClearChildImmediate(GetObject());
    for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(FirstCharacter(rest).size())) {
        const auto entry = datas.find(std::string(FirstCharacter(rest)));
        if (entry == datas.end()) continue;
        const Handle<SceneObject> copy = imgObj->Clone(GetObject());
        ExtendUtil::ResetAll(*copy);
        copy->SetActive(true);
        Image& image = *copy->GetComponent<Image>();
        image.SetSprite(entry->second);
        image.SetNativeSize();
    }
}

void TextSpacing::Describe(Fields& fields) {
    MeshEffect::Describe(fields);
    fields.Optional("spacing", spacing);
}

void TextSpacing::ModifyMesh(UiMesh& mesh) {
    float lineStart = 0;
    int line = -1;
    int column = 0;
    for (size_t first = 0; first + kVerticesPerCharacter <= mesh.vertices.size(); first += kVerticesPerCharacter) {
        const std::span character = std::span(mesh.vertices).subspan(first, kVerticesPerCharacter);
        // A quad begins at its bottom left.
        const float left = character.front().position.x;
        if (line < 0 || left - lineStart <= kLineStartTolerance) {
            lineStart = left;
            ++line;
            column = 0;
        }
        for (UiVertex& vertex : character) vertex.position += spacing * Vector2(column, -line);
        ++column;
    }
}

}  // namespace nf
