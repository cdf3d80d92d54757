/*
 * Rasterises a model on the processor. PortraitStudio::Draw poses the model's surfaces to fit the
 * area, draws them into a SampleGrid with 3 by 3 samples a pixel, and averages that down to a
 * Bitmap. Opaque surfaces go first and fill the depths; transparent ones follow and only test
 * against them. Decoded textures stay with the studio for later pictures.
 */
#include "bake/sprites/Portrait.h"

#include "bake/Bake.h"

namespace nf::bake {
namespace {

/// Samples along each side of a pixel.
constexpr int kSamples = 3;
/// In samples: how much nearer a decal counts than the surface that it lies on.
constexpr float kDecalBias = 1;

/// Turns the surfaces to face a viewer who looks along +z, and moves them into the area, where y runs downwards.
/// Normals keep y up.
Surfaces Pose(const Surfaces& model, Vector3 view, const Rect& area) {
    Surfaces posed;
    // The inverse of the viewer's rotation brings the model into the viewer's space.
    Append(posed, model, glm::mat4_cast(glm::conjugate(FromEuler({view.y, view.x, view.z}))));
    Mesh all;
    for (const auto& [material, mesh] : posed) all.Append(mesh);
    if (all.vertices.empty()) Fail("the model has nothing to draw");

    const Bounds extent = all.Extent();
    // The smaller ratio wins, so the model keeps its proportions: 2 by 1 units in 300 by 300
    // samples give ratios of 150 and 300, and a scale of 150. The lower limit keeps a flat model
    // from dividing by zero.
    const Vector2 fit = area.Size() / glm::max(Vector2(extent.Size()), 1e-4f);
    // Depth is scaled too, which puts it in samples, the unit of kDecalBias.
    const Vector3 scale = Vector3(1, -1, 1) * std::min(fit.x, fit.y);
    for (auto& [material, mesh] : posed) {
        for (Vertex& vertex : mesh.vertices) {
            vertex.position = (vertex.position - extent.Center()) * scale + Vector3(area.Center(), 0);
        }
    }
    return posed;
}

bool IsTransparent(const Finish& finish) {
    return finish.blend == Blend::Alpha || finish.blend == Blend::Additive;
}

Vector4 ToVector(Color color) {
    return {color.r, color.g, color.b, color.a};
}

/// Brighter than the game's rooms, and with a sheen, so that dark steel reads on a dark panel.
Vector3 Light(Vector3 albedo, Vector3 normal) {
    const Vector3 key = Normalized(Vector3(-0.35f, 0.7f, -0.6f)), halfway = Normalized(key - kForward);
    // A surface square to the light gets 0.62 + 0.95 = 1.57 times its albedo, so the caller must
    // limit the result to 1.
    const float diffuse = 0.62f + 0.95f * std::max(glm::dot(normal, key), 0.0f);
    const float sheen = 0.3f * std::pow(std::max(glm::dot(normal, halfway), 0.0f), 12.0f);
    const float rim = 0.16f * std::pow(1 - std::abs(normal.z), 2.0f);
    return albedo * diffuse + sheen + rim * Vector3(0.8f, 0.95f, 1);
}

/// Colours are multiplied by their opacity.
class SampleGrid {
public:
    explicit SampleGrid(glm::ivec2 size) : size(size), colors(size.x * size.y), depths(size.x * size.y, INFINITY) {}

    void Draw(const Mesh& mesh, const Finish& finish, const Bitmap* texture) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto corner = [&](size_t n) { return mesh.vertices[mesh.indices[i + n]]; };
            Fill({corner(0), corner(1), corner(2)}, finish, texture);
        }
    }

    // Averages each block of samples and takes the opacity back out of the colour. Four opaque red
    // samples of nine sum to (4, 0, 0, 4), which gives pure red at 4/9 opacity.
    Bitmap Resolve() const {
        Bitmap picture(size.x / kSamples, size.y / kSamples);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                Vector4 sum;
                for (int i = 0; i < kSamples * kSamples; ++i) {
                    sum += colors[(y * kSamples + i / kSamples) * size.x + x * kSamples + i % kSamples];
                }
                // Dividing by the opacity of a clear pixel would be 0 / 0.
                if (sum.a == 0) continue;
                picture.Set(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / (kSamples * kSamples)});
            }
        }
        return picture;
    }

private:
    using Triangle = std::array<Vertex, 3>;

    void Fill(const Triangle& triangle, const Finish& finish, const Bitmap* texture) {
        const Vector2 a = triangle[0].position, b = triangle[1].position, c = triangle[2].position;
        const glm::mat2 edges(b - a, c - a);
        const float winding = glm::determinant(edges);
        // Slivers have no usable inverse. Front faces have a positive determinant once Pose has
        // flipped y; others count only if the finish is two-sided.
        if (std::abs(winding) < 1e-6f || (winding < 0 && !finish.twoSided)) return;
        const glm::mat2 toShares = glm::inverse(edges);
        const glm::ivec2 from = glm::max(glm::min(a, glm::min(b, c)), 0.0f);
        const glm::ivec2 to = glm::min(glm::max(a, glm::max(b, c)), Vector2(size - 1));
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                // Solves for the shares of b and c at the sample's middle; a has the rest.
                const Vector2 shares = toShares * (Vector2(x, y) + 0.5f - a);
                if (shares.x < 0 || shares.y < 0 || shares.x + shares.y > 1) continue;
                Shade(y * size.x + x, Between(triangle, shares), finish, texture);
            }
        }
    }

    // Plain weights are exact because there is no perspective. Shares of (0.25, 0.5) weigh the
    // corners 0.25, 0.25 and 0.5.
    static Vertex Between(const Triangle& triangle, Vector2 shares) {
        const auto mix = [&](auto field) {
            return triangle[0].*field * (1 - shares.x - shares.y) + triangle[1].*field * shares.x +
                   triangle[2].*field * shares.y;
        };
        return {mix(&Vertex::position), mix(&Vertex::normal), mix(&Vertex::uv), mix(&Vertex::color)};
    }

    void Shade(int index, const Vertex& point, const Finish& finish, const Bitmap* texture) {
        // Equal depth passes, so of two opaque surfaces in one plane the later one wins.
        if (point.position.z - (finish.decal ? kDecalBias : 0) > depths[index]) return;
        Vector4 albedo = point.color * ToVector(finish.color);
        if (texture) {
            // fract can round a tiny negative coordinate up to 1, which would give a texel past
            // the edge; the remainder wraps it to 0.
            const glm::ivec2 texel = glm::fract(point.uv) * Vector2(texture->width, texture->height);
            albedo *= ToVector(texture->At(texel.x % texture->width, texel.y % texture->height));
        }
        // Returns before the depth is written, so that what lies behind shows through the hole.
        if (finish.blend == Blend::Cutout && albedo.a < 0.5f) return;
        const Vector3 lit = glm::min(finish.glows ? Vector3(albedo) : Light(albedo, Normalized(point.normal)), 1.0f);
        if (IsTransparent(finish)) {
            // Mixing towards an opaque colour keeps the sample multiplied by its opacity: alpha
            // 0.4 over a clear one stores 0.4 of the colour and 0.4 opacity.
            colors[index] = glm::mix(colors[index], Vector4(lit, 1), albedo.a);
        } else {
            colors[index] = Vector4(lit, 1);
            depths[index] = point.position.z;
        }
    }

    glm::ivec2 size;
    std::vector<Vector4> colors;
    std::vector<float> depths;
};

}  // namespace

Bitmap PortraitStudio::Draw(const Sitter& sitter, glm::ivec2 size, const Rect& area) {
    const Assembly model = library.Model(sitter.model).Flattened();
    const Surfaces posed = Pose(model.surfaces, sitter.view, {area.min * float{kSamples}, area.max * float{kSamples}});

    SampleGrid grid(size * kSamples);
    for (const bool transparent : {false, true}) {
        for (const auto& [material, mesh] : posed) {
            const Finish& finish = library.MaterialNamed(material);
            if (IsTransparent(finish) == transparent) grid.Draw(mesh, finish, TextureOf(finish));
        }
    }
    return grid.Resolve();
}

const Bitmap* PortraitStudio::TextureOf(const Finish& finish) {
    if (finish.texture.empty()) return nullptr;
    // Elements of a std::map stay where they are, so pointers handed out earlier remain valid as
    // textures are added.
    const auto [found, isNew] = textures.try_emplace(finish.texture);
    if (isNew) {
        found->second =
            Bitmap::Decode(job.ReadAsset(fmt::format("Textures/{}{}", finish.texture, Texture::kExtension)));
    }
    return &found->second;
}

}  // namespace nf::bake
