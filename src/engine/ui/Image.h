// Draws a sprite, a texture or a plain colour in its rectangle.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace nf {

enum class ImageType {
    Simple,  ///< Stretched; if the sprite has a border, sliced so that the border is not.
    Tiled,
    Filled,  ///< Cut off at the fill amount.
};

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Graphic {
public:
    void Describe(Fields& fields) override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    /// Shows a whole texture, such as one that a camera draws into.
    void SetTexture(std::shared_ptr<Texture> texture);
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    ImageType Type() const { return type; }
    void SetType(ImageType value);
    FillMethod GetFillMethod() const { return fillMethod; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    /// Whether slicing draws the middle.
    bool FillsCenter() const { return fillCenter; }

    Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    float PreferredSize(Axis axis) override { return sprite ? sprite->size[axis] : 0; }

protected:
    /// The lines that cut the rectangle into nine cells, from the bottom left, and the uv at each.
    struct Slices {
        std::array<Vector2, 4> lines, uvs;
    };

    /// Needs a sprite.
    Slices Slice() const;
    /// Adds the cells that are not empty.
    void AddSlices(UiMesh& mesh, const Slices& slices) const;
    void BuildMesh(UiMesh& mesh) override;

private:
    Rect DrawnArea() const;
    void AddTiles(UiMesh& mesh) const;
    void AddLinearFill(UiMesh& mesh, Rect area, Rect uv) const;
    void AddRadialFill(UiMesh& mesh, const Rect& area, const Rect& uv) const;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool keepAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    /// A fill runs from the left, from the bottom, or clockwise from the top; reversed, the other way.
    bool fillReversed = false;
};

}  // namespace nf
