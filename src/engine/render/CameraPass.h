// Draws what one camera sees into the framebuffer that is bound: solid things front to back, the small before the
// scenery and the whole before the holed, then decals, then whatever is transparent, back to front.
#pragma once

#include <GLES3/gl3.h>

#include <deque>
#include <optional>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/render/SurfaceShader.h"

namespace nf {

/// Switches GL to the way of blending.
void ApplyBlend(Blend blend);

/// Hands what has been drawn to the renderer. A software renderer's threads shade only what they have been handed,
/// while the thread that calls GL bins the rest into tiles. Each piece costs them a pass over the tiles and holds
/// memory of its own, and one handed over while they are still busy with the last only waits behind it; so a frame is
/// handed over whenever they have finished what they had, and not before.
class HandOver {
public:
    HandOver() = default;
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    ~HandOver();

    void Now();
    /// Hands over if the renderer has done all that it was handed, and answers whether it did.
    bool IfIdle();

private:
    /// Passed once the renderer has done the last piece handed over.
    GLsync last = nullptr;
};

class CameraPass {
public:
    /// `scratch` carries the triangles that last only for this view.
    CameraPass(const Camera& camera, MeshBuffers& scratch, HandOver& handOver);

    /// Culls, clears and draws everything.
    void Draw();

    // Or in steps, for a camera whose picture is overlaid by another's: Collect() culls and sorts, Clear() starts the
    // picture, and the solids and then what lies on or shows through them are drawn within `depthRange`, a part of
    // the depth buffer's range, so that an overlay drawn in a nearer part hides whatever lies behind it.
    void Collect();
    void Clear() const;
    void DrawSolids(Vector2 depthRange);
    void DrawBlended(Vector2 depthRange);

private:
    /// The dynamic lights of one subject, as the shader takes them.
    struct Lamps {
        void Add(const Light& light);
        bool HasSpot() const;

        int count = 0;
        std::array<Vector4, kMostLights> places, cones;
        std::array<Vector3, kMostLights> colors;
    };

    /// A renderer in view.
    struct Subject {
        Geometry geometry;
        LightProbe probe;
        Lamps lamps;
        /// The pixels, x, y, width and height, outside which nothing of it can show, where it is seen only through
        /// openings; nothing where it may show anywhere.
        std::optional<glm::ivec4> scissor;
    };

    /// A holed solid (cut out, or dissolving) decides which of its pixels it keeps only as it shades them, so it is
    /// drawn after the whole ones: the pixels that they hide are then left out before they are shaded.
    enum class Stage { Solid, Holed, Scenery, Decals, Transparent, End };
    /// Items are drawn in this order: by stage, then by the stage's distance, then by the distance to the middle, which
    /// orders the things whose boxes hold the eye, such as a crowd around the player.
    using Place = std::tuple<Stage, float, float>;

    struct Item {
        const Subject* subject;
        const Material* material;
        size_t part;
    };

    void Collect(Renderer& renderer, const Bounds& bounds, Rect window);
    /// The pixels of the viewport that a part of the screen, from -1 to 1, covers; nothing for the whole viewport.
    std::optional<glm::ivec4> Scissor(Rect window) const;
    /// Draws the items of the stages from `first` up to, not including, `end`.
    void DrawStages(Stage first, Stage end, Vector2 depthRange);
    bool IsLostInFog(const Bounds& bounds) const;
    Lamps ChooseLamps(const Bounds& bounds, int layer) const;
    void DrawItem(const Item& item);
    void ApplyState(const Item& item) const;
    void SetSurface(Shader& shader, const Material& material) const;
    static void SetLight(Shader& shader, const Material& material, const Subject& subject);
    static void SetPose(Shader& shader, const Geometry& geometry);

    const Camera& camera;
    MeshBuffers& scratch;
    HandOver& handOver;
    const Viewpoint viewpoint;
    const bool isPreview;
    const Air air;
    Matrix worldToClip;
    /// Of worldToClip, once collected.
    Frustum frustum{Matrix(1)};
    /// x, y, width and height, in pixels of the target.
    glm::ivec4 viewport{};
    std::deque<Subject> subjects;
    std::multimap<Place, Item> items;
    /// The vertices of the skinned part being drawn.
    std::vector<PosedVertex> posed;
    /// Its triangles that face the eye.
    std::vector<uint32_t> facing;
};

}  // namespace nf
