// Texts made of pictures, and texts with extra room between their characters.
#pragma once

#include <map>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace nf {

/// Shows one child image for each character that it has a sprite for. The object's layout places them.
class SpriteFont : public Component {
public:
    void Describe(Fields& fields) override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);

private:
    std::map<std::string, std::shared_ptr<Sprite>> datas;
    /// An object with an Image, copied for each character. It must not be a child of the font.
    Handle<SceneObject> imgObj;

    std::string text;
};

class TextSpacing : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void ModifyMesh(UiMesh& mesh) override;

private:
    Vector2 spacing;  ///< Between characters, and between lines.
};

}  // namespace nf
