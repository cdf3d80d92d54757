#include "engine/render/CameraPass.h"

#include <GLES3/gl3.h>

#include <limits>

#include "engine/core/Time.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"

namespace nf {
namespace {

constexpr int kMostLightsOnLow = 2;
/// A directional light is a point light this many metres away.
constexpr float kSunDistance = 1e4f;
/// The share of a spot's angle that is fully lit.
constexpr float kSpotCore = 0.4f;
/// The cone of a lamp that shines all round: 1 in every direction.
constexpr Vector4 kRound{0, 0, 0, 1};
/// Below this, a dissolve shows nothing, and the surface keeps the faster shader.
constexpr float kLeastDissolve = 0.04f;
/// Metres along its longest side from which a solid thing counts as scenery: a room, a stretch of wall or floor, a
/// static batch. Its box holds the eye or comes close to it, so by its distance it would be drawn first, and then every
/// body and prop in front of it would cover pixels already shaded. Drawn after the smaller solids, it finds them in the
/// depth buffer, and what they hide of it is never shaded. Solids hide one another alike in either order.
constexpr float kLeastScenery = 6;
constexpr Rect kWholeScreen{Vector2(-1), Vector2(1)};

Vector3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

float Effect(const Material& material, const std::string& driver) {
    return driver.empty() ? 0 : material.GetFloat(driver);
}

/// Whether some of its pixels may be left out as they are shaded, by a cut-out or a dissolve: only then are they
/// known to hide what lies behind them.
bool Discards(const Material& material) {
    return material.blend == Blend::Cutout || Effect(material, material.dissolve) > kLeastDissolve;
}

bool IsHidden(const Material& material) {
    return Effect(material, material.dissolve) >= 1 ||
           (!material.ghost.empty() && material.GetFloat(material.ghost) <= 0);
}

void SetCapability(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

}  // namespace

void ApplyBlend(Blend blend) {
    SetCapability(GL_BLEND, blend == Blend::Alpha || blend == Blend::Additive);
    glBlendFuncSeparate(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

HandOver::~HandOver() {
    if (last) glDeleteSync(last);
}

void HandOver::Now() {
    if (last) glDeleteSync(last);
    last = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

bool HandOver::IfIdle() {
    if (last && glClientWaitSync(last, 0, 0) == GL_TIMEOUT_EXPIRED) return false;
    Now();
    return true;
}

void CameraPass::Lamps::Add(const Light& light) {
    const Transform& transform = light.GetTransform();
    places[count] = light.kind == LightKind::Directional
                        ? Vector4(-transform.Forward() * kSunDistance, 0)
                        : Vector4(transform.Position(), 1 / (light.range * light.range));
    cones[count] = kRound;
    if (light.kind == LightKind::Spot) {
        const float half = light.spotAngle * kDegToRad / 2, edge = std::cos(half);
        cones[count] = Vector4(-transform.Forward(), -edge) / (std::cos(half * kSpotCore) - edge);
    }
    colors[count++] = Rgb(light.color) * light.Brightness();
}

bool CameraPass::Lamps::HasSpot() const {
    return std::any_of(cones.begin(), cones.begin() + count, [](const Vector4& cone) { return cone != kRound; });
}

CameraPass::CameraPass(const Camera& camera, MeshBuffers& scratch, HandOver& handOver)
    : camera(camera),
      scratch(scratch),
      handOver(handOver),
      viewpoint{camera.GetTransform().Position(), camera.GetTransform().Rotation()},
      isPreview(camera.clear == CameraClear::Color),
      air(isPreview ? Air() : Atmosphere::Current()),
      worldToClip(camera.WorldToClip()) {
    // Upside down for GL, so that the texture's first row is its top.
    if (camera.target) worldToClip = ComposeMatrix({}, {}, {1, -1, 1}) * worldToClip;
}

void CameraPass::Draw() {
    Collect();
    Clear();
    DrawSolids({0, 1});
    DrawBlended({0, 1});
}

void CameraPass::Collect() {
    frustum = Frustum(worldToClip);
    std::vector<RoomMap::Sight> sights;
    if (camera.clear == CameraClear::Fog) {
        for (const auto& map : RenderScene::Get().roomMaps) sights.emplace_back(*map, viewpoint.position, worldToClip);
    }
    glGetIntegerv(GL_VIEWPORT, &viewport.x);
    for (const auto& renderer : RenderScene::Get().renderers) {
        if (!camera.cullingMask.Has(renderer->GetObject().Layer())) continue;
        const Bounds bounds = renderer->WorldBounds();
        const auto maySee = [&](const RoomMap::Sight& sight) { return sight.MaySee(bounds); };
        if (!frustum.Touches(bounds) || !std::ranges::all_of(sights, maySee)) continue;
        // What shows only through each map's openings shows only where all of them let it.
        Rect window = kWholeScreen;
        for (const RoomMap::Sight& sight : sights) {
            const Rect through = sight.Window(bounds);
            window = {glm::max(window.min, through.min), glm::min(window.max, through.max)};
        }
        Guarded([&] { return renderer->Label(); }, [&] { Collect(*renderer, bounds, window); });
    }
}

std::optional<glm::ivec4> CameraPass::Scissor(Rect window) const {
    const glm::ivec2 corner(viewport.x, viewport.y), far = corner + glm::ivec2(viewport.z, viewport.w);
    const Vector2 size(viewport.z, viewport.w);
    // Rounded outwards: every pixel that the window touches is kept.
    const glm::ivec2 from = glm::max(corner + glm::ivec2(glm::floor((window.min + 1.0f) / 2.0f * size)), corner);
    const glm::ivec2 to = glm::min(corner + glm::ivec2(glm::ceil((window.max + 1.0f) / 2.0f * size)), far);
    if (from == corner && to == far) return std::nullopt;
    return glm::ivec4(from, glm::max(to - from, 0));
}

void CameraPass::DrawSolids(Vector2 depthRange) {
    DrawStages(Stage::Solid, Stage::Decals, depthRange);
}

void CameraPass::DrawBlended(Vector2 depthRange) {
    DrawStages(Stage::Decals, Stage::End, depthRange);
}

void CameraPass::DrawStages(Stage first, Stage end, Vector2 depthRange) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthRangef(depthRange.x, depthRange.y);
    glPolygonOffset(-1, -2);
    const auto from = items.lower_bound(Place(first, -std::numeric_limits<float>::infinity(), 0));
    const auto to = items.lower_bound(Place(end, -std::numeric_limits<float>::infinity(), 0));
    int sinceHandOver = 0;
    for (auto item = from; item != to; ++item) {
        // A software renderer's threads start on what has been drawn only when it is handed to them, and its calling
        // thread, which turns the draw calls into binned triangles, would otherwise wait for them at the frame's end
        // while they waited for it before. Handed over as soon as they are idle, the bodies are shaded while the rest
        // is still being binned, and the rooms while the decals and the interface are. Two draws at least go into
        // each piece, so that the pieces are worth their pass over the tiles.
        if (++sinceHandOver > 2 && handOver.IfIdle()) sinceHandOver = 1;
        DrawItem(item->second);
    }
    for (const GLenum capability : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_POLYGON_OFFSET_FILL, GL_SCISSOR_TEST})
        glDisable(capability);
    glDepthRangef(0, 1);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void CameraPass::Clear() const {
    const Color color = isPreview ? camera.background : air.fogColor;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
            (camera.clear == CameraClear::Depth ? 0 : GL_COLOR_BUFFER_BIT));
}

bool CameraPass::IsLostInFog(const Bounds& bounds) const {
    const Vector3 forward = viewpoint.rotation * kForward;
    const float nearest =
        glm::dot(bounds.Center() - viewpoint.position, forward) - glm::dot(bounds.Size() / 2.0f, glm::abs(forward));
    return air.fogEnd > 0 && nearest > air.fogEnd;
}

void CameraPass::Collect(Renderer& renderer, const Bounds& bounds, Rect window) {
    const std::vector<Material>& materials = renderer.Materials();
    if (IsLostInFog(bounds) && std::ranges::all_of(materials, &Material::fog)) return;
    Subject& subject = subjects.emplace_back();
    renderer.Build(viewpoint, subject.geometry);
    const Mesh* mesh = subject.geometry.mesh;
    const size_t partCount = mesh ? mesh->Parts().size() : !subject.geometry.loose.indices.empty();
    if (partCount == 0) return;
    subject.probe = isPreview ? LightProbe::FromAbove(air.ambient) : LightVolume::LightAt(bounds.Center());
    subject.lamps = ChooseLamps(bounds, renderer.GetObject().Layer());
    subject.scissor = Scissor(window);

    const float toCentre = glm::distance(bounds.Center(), viewpoint.position);
    const float nearest = DistanceTo(bounds, viewpoint.position);
    const Vector3 size = bounds.Size();
    const bool isScenery = std::max({size.x, size.y, size.z}) > kLeastScenery;
    for (size_t i = 0; i < materials.size(); ++i) {
        const Material& material = materials[i];
        if (IsHidden(material)) continue;
        const Place place = material.decal             ? Place(Stage::Decals, 0, 0)
                            : material.IsTransparent() ? Place(Stage::Transparent, -toCentre, 0)
                            : isScenery                ? Place(Stage::Scenery, nearest, toCentre)
                            : Discards(material)       ? Place(Stage::Holed, nearest, toCentre)
                                                       : Place(Stage::Solid, nearest, toCentre);
        for (size_t part = 0; part < partCount; ++part) {
            if (part == i || i >= partCount) items.emplace(place, Item{&subject, &material, part});
        }
    }
}

CameraPass::Lamps CameraPass::ChooseLamps(const Bounds& bounds, int layer) const {
    std::multimap<float, const Light*, std::greater<>> reaching;
    for (const auto& light : RenderScene::Get().lights) {
        if (!light->layers.Has(layer)) continue;
        float strength = light->Brightness();
        if (light->kind != LightKind::Directional) {
            strength *= 1 - DistanceTo(bounds, light->GetTransform().Position()) / light->range;
        }
        if (strength > 0) reaching.emplace(strength, light.Get());
    }
    const int most = Graphics::Quality() == QualityLevel::Low ? kMostLightsOnLow : kMostLights;
    Lamps lamps;
    for (const auto& [strength, light] : reaching) {
        if (lamps.count < most) lamps.Add(*light);
    }
    return lamps;
}

void CameraPass::DrawItem(const Item& item) {
    const Material& material = *item.material;
    const Geometry& geometry = item.subject->geometry;
    const bool baked = geometry.mesh && geometry.mesh->Parts()[item.part].baked;
    const Lamps& lamps = item.subject->lamps;
    const bool hasLamps = !material.unlit && lamps.count > 0;
    const bool perPixel = Graphics::Quality() == QualityLevel::High &&
                          Graphics::MaximumShaderLod() >= Graphics::kPixelLitLod && !material.IsTransparent();
    Shader& shader = SurfaceShader({
        .textured = material.texture != nullptr,
        .probe = !material.unlit && !baked,
        .vertexLights = hasLamps && !perPixel,
        .pixelLights = hasLamps && perPixel ? lamps.count : 0,
        .spots = hasLamps && perPixel && lamps.HasSpot(),
        .discards = Discards(material),
        .dissolves = Discards(material) && Effect(material, material.dissolve) > 0,
        .rim = !material.ghost.empty() || Effect(material, material.frost) > 0,
    });
    shader.Use();
    shader.Set("worldToClip", worldToClip);
    SetPose(shader, geometry);
    SetLight(shader, material, *item.subject);
    SetSurface(shader, material);
    ApplyState(item);
    if (!geometry.mesh) {
        scratch.Fill(geometry.loose);
        return scratch.Draw();
    }
    MeshBuffers& buffers = geometry.mesh->Buffers(item.part);
    if (geometry.joints.empty()) {
        return buffers.Draw(
            [&](const Bounds& stretch) { return frustum.Touches(TransformBounds(stretch, geometry.placement)); });
    }
    // A software renderer runs the vertex stage on the thread that calls GL, where four joints blended at each vertex,
    // each gathered from the uniforms lane by lane, cost a crowd more than posing its vertices here does. Once they
    // are posed, the triangles that face away are known here too, and it is spared their vertices and their setup.
    const MeshPart& part = geometry.mesh->Parts()[item.part];
    Pose(part.vertices, geometry.joints, posed);
    if (material.twoSided) return buffers.Draw(posed, part.indices);
    KeepFacing(posed, part.indices, viewpoint.position, glm::determinant(geometry.placement) < 0, facing);
    buffers.Draw(posed, facing);
}

void CameraPass::SetPose(Shader& shader, const Geometry& geometry) {
    // A skinned part's vertices are posed in the world before they are drawn.
    shader.Set("localToWorld", geometry.joints.empty() ? geometry.placement : Matrix(1));
}

void CameraPass::SetLight(Shader& shader, const Material& material, const Subject& subject) {
    shader.Set("emission", Rgb(material.emission) + (material.unlit ? 1.0f : 0.0f));
    shader.Set("bakedScale", material.unlit ? 0.0f : kLightRange);
    shader.Set("probe", subject.probe.sides);
    if (subject.lamps.count == 0) return;
    shader.Set("lightCount", subject.lamps.count);
    shader.Set("lightPlaces", subject.lamps.places);
    shader.Set("lightCones", subject.lamps.cones);
    shader.Set("lightColors", subject.lamps.colors);
}

void CameraPass::SetSurface(Shader& shader, const Material& material) const {
    shader.Set("color", material.color);
    if (material.texture) {
        material.texture->Bind(0, Texture::Sampling::Tiled);
        const float seconds = material.clock.empty() ? float(Time::Now()) : material.GetFloat(material.clock);
        shader.Set("uvTransform", Vector4(material.tiling, glm::fract(material.scroll * seconds)));
    }
    const bool foggy = material.fog && air.fogEnd > air.fogStart;
    shader.Set("fogRamp", foggy ? Vector2(1, -air.fogStart) / (air.fogEnd - air.fogStart) : Vector2(0));
    shader.Set("fogColor", material.blend == Blend::Additive ? Vector3(0) : Rgb(air.fogColor));
    shader.Set("leastAlpha", material.IsTransparent() ? 0.0f : 1.0f);
    shader.Set("cutoff", material.blend == Blend::Cutout ? 0.5f : 0.0f);
    shader.Set("dissolve", Effect(material, material.dissolve));
    shader.Set("dissolveEdge", Rgb(material.dissolveEdge));
    shader.Set("frost", Effect(material, material.frost));
    shader.Set("ghost", material.ghost.empty() ? -1.0f : material.GetFloat(material.ghost));
    shader.Set("eye", viewpoint.position);
}

void CameraPass::ApplyState(const Item& item) const {
    const Material& material = *item.material;
    const Geometry& geometry = item.subject->geometry;
    ApplyBlend(material.blend);
    glDepthMask(!material.IsTransparent());
    SetCapability(GL_POLYGON_OFFSET_FILL, material.decal);
    SetCapability(GL_CULL_FACE, !material.twoSided);
    // A software renderer then never visits the pixels around the openings, where the walls in front hide it.
    const std::optional<glm::ivec4>& scissor = item.subject->scissor;
    SetCapability(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
    // In a left-handed world the front of a triangle is seen clockwise, unless something mirrors it.
    const bool mirrored = (glm::determinant(geometry.placement) < 0) != (camera.target != nullptr);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

}  // namespace nf
