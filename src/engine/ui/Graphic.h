// The base of everything that the interface draws. A custom shape derives from it and fills a mesh.
#pragma once

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRect.h"

namespace nf {

class Texture;

/// An object has at most one. A subclass that overrides OnEnabled() or OnDisabled() calls its base.
class Graphic : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Validate() override;

    Color GetColor() const { return color; }
    void SetColor(Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }
    /// Multiplies the mesh's colours. A control shows its state through it.
    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }

    /// Whether its rectangle stops touches, however transparent it is. Off by default.
    bool IsTouchable() const { return touchable; }
    void SetTouchable(bool value) { touchable = value; }
    /// Adds its light to what is behind, in place of covering it.
    bool IsAdditive() const { return additive; }

    /// The mesh is built again before it is next drawn. Changes of size and colour need no call.
    void MarkMeshDirty() { meshDirty = true; }
    /// Up to date, with the object's mesh effects applied.
    const UiMesh& GetMesh();
    /// What the mesh's uv refer to. Null draws plain colour.
    virtual Texture* MainTexture() const { return nullptr; }
    /// The size that a fitting rectangle takes. The height is asked for once the width is set.
    virtual float PreferredSize(Axis) { return 0; }

protected:
    /// `mesh` is empty. Vertices carry the whole colour, GetColor() included.
    virtual void BuildMesh(UiMesh& mesh) = 0;
    /// Asked before the mesh is used again: false once something that it was built from has changed without a call to
    /// MarkMeshDirty(), as what other objects show.
    virtual bool MeshIsCurrent() { return true; }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Color color;
    Color tint;
    bool touchable = false;
    bool additive = false;

    UiMesh mesh;
    Rect meshArea;
    bool meshDirty = true;
};

/// Rewrites the mesh of the graphic on its object each time that is built. A Text has four vertices for each visible
/// character, in reading order.
class MeshEffect : public UiComponent {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

protected:
    void OnEnabled() override { MarkMeshDirty(); }
    void OnDisabled() override { MarkMeshDirty(); }
    void MarkMeshDirty();
};

/// A dark copy behind a graphic, which keeps it readable over the scene.
class DropShadow : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void ModifyMesh(UiMesh& mesh) override;

private:
    Color color{0, 0, 0, 0.8f};
    Vector2 offset{2, -2};
};

/// Shades a graphic from one colour at the top of its mesh to another at the bottom, over its own colours.
class ColorGradient : public MeshEffect {
public:
    void Describe(Fields& fields) override;
    void ModifyMesh(UiMesh& mesh) override;

    void SetColors(Color topColor, Color bottomColor);

private:
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
};

}  // namespace nf
