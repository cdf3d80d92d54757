/*
 * Builds the quads or triangles that show a sprite, or a plain colour, in a rectangle. BuildMesh
 * picks one way by type, sprite and border, and each way pairs a piece of the area with the
 * matching piece of the sprite's uv. Setters mark the mesh dirty themselves, as GetMesh notices
 * only a change of the rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Layout.h"

namespace nf {
namespace {

Vector2 PointIn(const Rect& rect, Vector2 fraction) {
    return rect.min + rect.Size() * fraction;
}

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("sprite", sprite);
    fields.Optional("type", type);
    fields.Optional("keepAspect", keepAspect);
    fields.Optional("fillCenter", fillCenter);
    fields.Optional("fillMethod", fillMethod);
    fields.Optional("fillAmount", fillAmount);
    fields.Optional("fillReversed", fillReversed);
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    MarkMeshDirty();
    // PreferredSize follows the sprite, so a layout that fits this rectangle has to run again.
    Layout::MarkDirty(GetRect());
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    SetSprite(texture ? Sprite::Whole(std::move(texture)) : nullptr);
}

void Image::SetNativeSize() {
    if (sprite) GetRect().SetSize(sprite->size);
}

void Image::SetType(ImageType value) {
    type = value;
    MarkMeshDirty();
}

void Image::SetFillAmount(float value) {
    value = Clamp01(value);
    if (std::exchange(fillAmount, value) != value) MarkMeshDirty();
}

void Image::BuildMesh(UiMesh& mesh) {
    const Rect area = DrawnArea();
    if (area.Size().x <= 0 || area.Size().y <= 0) return;
    const Rect uv = sprite ? sprite->uv : Rect();
    // Tested before the sprite is, so a plain colour can be filled too. Tiled without a sprite
    // falls through to the single quad.
    if (type == ImageType::Filled) {
        if (fillAmount <= 0) return;
        return fillMethod == FillMethod::Radial ? AddRadialFill(mesh, area, uv) : AddLinearFill(mesh, area, uv);
    }
    if (sprite && type == ImageType::Tiled) return AddTiles(mesh);
    if (sprite && sprite->HasBorder()) return AddSlices(mesh, Slice());
    mesh.AddQuad(area, GetColor(), uv);
}

Rect Image::DrawnArea() const {
    const Rect area = GetRect().LocalRect();
    if (!keepAspect || !sprite) return area;
    // The smaller ratio wins, so the sprite fits on both axes. A 50 by 50 sprite in 200 by 100 has
    // ratios 4 and 2, and is drawn 100 by 100 in the middle. Tiles and slices do not use this and
    // cover the whole rectangle.
    const Vector2 ratio = area.Size() / sprite->size;
    const Vector2 half = sprite->size * (std::min(ratio.x, ratio.y) / 2);
    return {area.Center() - half, area.Center() + half};
}

Image::Slices Image::Slice() const {
    const Rect area = GetRect().LocalRect();
    const Vector2 low(sprite->border.x, sprite->border.y), high(sprite->border.z, sprite->border.w);
    // Borders that would overlap shrink alike.
    const Vector2 squeeze = glm::min(area.Size() / glm::max(low + high, 1.0f), 1.0f);
    const Rect inner = sprite->InnerUv();
    return {{area.min, area.min + low * squeeze, area.max - high * squeeze, area.max},
            {sprite->uv.min, inner.min, inner.max, sprite->uv.max}};
}

void Image::AddSlices(UiMesh& mesh, const Slices& slices) const {
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const auto cell = [&](const std::array<Vector2, 4>& at) {
                return Rect{{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}};
            };
            const Rect area = cell(slices.lines);
            const bool wanted = fillCenter || x != 1 || y != 1;
            if (wanted && area.Size().x > 0 && area.Size().y > 0) mesh.AddQuad(area, GetColor(), cell(slices.uvs));
        }
    }
}

void Image::AddTiles(UiMesh& mesh) const {
    const Rect area = GetRect().LocalRect();
    for (float y = area.min.y; y < area.max.y; y += sprite->size.y) {
        for (float x = area.min.x; x < area.max.x; x += sprite->size.x) {
            // The last tile of a row or column is cut at the edge and its uv in proportion. A
            // sprite 64 wide in a width of 150 gives tiles of 64, 64 and 22, the last showing
            // 22/64 of the sprite.
            const Rect tile{{x, y}, glm::min(Vector2(x, y) + sprite->size, area.max)};
            mesh.AddQuad(tile, GetColor(), {sprite->uv.min, PointIn(sprite->uv, tile.Size() / sprite->size)});
        }
    }
}

void Image::AddLinearFill(UiMesh& mesh, Rect area, Rect uv) const {
    const Axis axis = fillMethod == FillMethod::Horizontal ? kAxisX : kAxisY;
    for (Rect* rect : {&area, &uv}) {
        // Area and uv lose the same share, so the sprite is cut and not squashed: at 0.25 a width
        // of 200 loses 150.
        const float cut = rect->Size()[axis] * (1 - fillAmount);
        if (fillReversed) {
            rect->min[axis] += cut;
        } else {
            rect->max[axis] -= cut;
        }
    }
    mesh.AddQuad(area, GetColor(), uv);
}

void Image::AddRadialFill(UiMesh& mesh, const Rect& area, const Rect& uv) const {
    // A fan from the middle, with a spoke at every corner and edge's middle that the sweep passes.
    constexpr float kSpokes = 8;
    const auto addSpoke = [&](float turn) {
        const Vector2 direction(std::sin(turn * 2 * kPi) * (fillReversed ? -1 : 1), std::cos(turn * 2 * kPi));
        // Dividing by the larger component pushes the direction out from the circle to the border
        // of a unit square. A turn of 1/8 gives about (0.71, 0.71) and so the point (1, 1), the
        // top right corner.
        const Vector2 edge = 0.5f + direction * 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
        return mesh.AddVertex(PointIn(area, edge), GetColor(), PointIn(uv, edge));
    };
    const int middle = mesh.AddVertex(area.Center(), GetColor(), uv.Center());
    addSpoke(0);
    // The last spoke stops at the fill amount: 0.3 gives three, at 0.125, 0.25 and 0.3. Spokes are
    // added one after another, so `end - 1` is the one before.
    for (int spoke = 1; spoke <= CeilToInt(fillAmount * kSpokes); ++spoke) {
        const int end = addSpoke(std::min(spoke / kSpokes, fillAmount));
        mesh.AddTriangle(middle, end - 1, end);
    }
}

}  // namespace nf
