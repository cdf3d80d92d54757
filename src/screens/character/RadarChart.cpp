/*
 * Draws a fan of triangles around the centre, then a separate strip for the outline. The ratio
 * list needs its length, from SetRadarChart or the fields, before SetRatioList is called, since
 * that writes only into places that exist. It then marks the mesh dirty, and BuildMesh reads the
 * stored ratios.
 */
#include "screens/character/RadarChart.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/Sprite.h"

namespace nf {
namespace {

/// As an 8-bit colour would hold it: each channel clamped, scaled to 255 and rounded half to even.
Color Quantised(Color color) {
    const auto channel = [](float value) { return std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255) / 255; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace

void RadarChart::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("m_Sprite", m_Sprite);
    fields.Optional("m_Radius", m_Radius);
    fields.Optional("m_SideCount", m_SideCount);
    fields.Optional("m_RatioList", m_RatioList);
    fields.Optional("m_OutlineWidth", m_OutlineWidth);
    fields.Optional("m_OutlineColor", m_OutlineColor);
}

int RadarChart::SideCount() {
    m_SideCount = std::min(m_SideCount, kMaxSides);
    if (m_SideCount < 4) m_SideCount = 3;
    return m_SideCount;
}

Texture* RadarChart::MainTexture() const {
    return m_Sprite ? m_Sprite->texture.get() : nullptr;
}

void RadarChart::SetRadarChart() {
    GetRect().SetSizeDelta(Vector2(2 * m_Radius));
    InitRatioList();
}

// Only grows the list: with three sides {0.5} becomes {0.5, 1, 1}, while a longer list keeps its
// extra ratios.
void RadarChart::InitRatioList() {
    const size_t sides = SideCount();
    if (m_RatioList.size() < sides) m_RatioList.resize(sides, 1.0f);
}

void RadarChart::SetRatioList(const std::vector<float>& ratioList) {
    for (size_t i = 0; i < m_RatioList.size() && i < ratioList.size(); ++i) m_RatioList[i] = ratioList[i];
    MarkMeshDirty();
    if (OnRatioValueChanged) OnRatioValueChanged();
}

void RadarChart::BuildMesh(UiMesh& mesh) {
    const int sides = SideCount();
    const Color fill = Quantised(GetColor());
    const Color outline = Quantised(m_OutlineColor);
    // A sprite of an atlas covers only part of its texture.
    const Rect uv = m_Sprite ? m_Sprite->uv : Rect{{0, 0}, {1, 1}};
    const auto uvAt = [&](Vector2 unit) { return uv.min + (uv.max - uv.min) * unit; };

    mesh.AddVertex({0, 0}, fill, uvAt({0.5f, 0.5f}));
    std::vector<Vector2> corners;
    corners.reserve(sides);
    for (int i = 0; i < sides; ++i) {
        // With three sides, radius 100 and ratio 1, corner 1 lies at 120 degrees: (86.6, -50),
        // right of and below the centre.
        const float angle = static_cast<float>(i) * (360.0f / static_cast<float>(sides)) * kDegToRad;
        const float ratio = static_cast<size_t>(i) < m_RatioList.size() ? m_RatioList[i] : 1.0f;
        const Vector2 corner(std::sin(angle) * m_Radius * ratio, std::cos(angle) * m_Radius * ratio);
        corners.push_back(corner);
        // The texture point ignores the ratio, so a corner drawn inwards squeezes the picture
        // instead of cropping it.
        mesh.AddVertex(corner, fill, uvAt({std::sin(angle) * 0.5f + 0.5f, std::cos(angle) * 0.5f + 0.5f}));
    }
    for (int i = 1; i < sides; ++i) mesh.AddTriangle(0, i, i + 1);
    mesh.AddTriangle(0, sides, 1);

    if (m_OutlineWidth <= 0) return;
    // The fill took vertices 0 to sides. From base on, corner i has its outer vertex at base + 2i
    // and its inner one right after it.
    const int base = sides + 1;
    for (int i = 0; i < sides; ++i) {
        const Vector2 previous = corners[(i + sides - 1) % sides], next = corners[(i + 1) % sides];
        const Vector2 in = Normalized(corners[i] - previous), out = Normalized(next - corners[i]);
        // A quarter turn to the left points outwards because the corners run clockwise. The width
        // is measured along this line, so the band is thinner across its edges: 5 gives 2.5 on an
        // even triangle.
        const Vector2 normal = Normalized(Vector2(-(in.y + out.y), in.x + out.x));
        mesh.AddVertex(corners[i] + normal * m_OutlineWidth, outline);
        mesh.AddVertex(corners[i], outline);
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        mesh.AddTriangle(base + 2 * i, base + 2 * i + 1, base + 2 * j);
        mesh.AddTriangle(base + 2 * j, base + 2 * i + 1, base + 2 * j + 1);
    }
}

}  // namespace nf
