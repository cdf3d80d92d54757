/*
 * Builds one piece of a body as a tube of rings, with a picture wrapped round it. The constructor
 * places the rings and shares their points among bones, and only then lays out the picture, since
 * its size and the place of each pixel are measured on the finished rings. Push moves the points
 * alone, so Paint and Tear keep acting where the skin lay before. Triangles joins the rings as
 * they stand when it is called.
 */
#include "bake/characters/Loft.h"

namespace nf::bake {
namespace {

constexpr float kPixelsPerMetre = 190;
/// Pixels that repeat a picture's edge, so that filtering picks up nothing of its neighbours in the atlas.
constexpr int kMargin = 3;
constexpr int kLargestPicture = 500;

// Blends two flat slices of noise, one step of z apart, each with its own seed. The shift by 1024
// keeps coordinates above 0 for points down to -1024, so that the cast to int rounds down.
float Noise3(Vector3 point, uint32_t seed) {
    constexpr int kPeriod = 4096;
    point += kPeriod / 4;
    const auto slice = [&](int z) { return Noise(point, glm::ivec2(kPeriod), seed + z * 7919); };
    const int z = static_cast<int>(point.z);
    return glm::mix(slice(z), slice(z + 1), glm::smoothstep(0.0f, 1.0f, point.z - z));
}

float Clouds(Vector3 point, uint32_t seed) {
    return Noise3(point, seed) * 0.65f + Noise3(point * 2.7f, seed + 1) * 0.35f;
}

/// Gives `share` of a vertex to another bone.
void ShareWith(Vertex& vertex, int slot, int bone, float share) {
    // The others shrink first, so the sum is kept as long as the slot was empty: 0.5, 0.5, 0, 0
    // with a share of 0.4 for slot 2 becomes 0.3, 0.3, 0.4, 0.
    vertex.weights *= 1 - share;
    vertex.joints[slot] = bone;
    vertex.weights[slot] = share;
}

}  // namespace

Brush::Brush(const Line& line)
    : mirrored(line.Is("mirror")),
      radius(line.Get("radius", Vector3(0.05f))),
      unturn(glm::conjugate(FromEuler(line.Get("turn", Vector3())))),
      boxed(line.Is("box")),
      soft(line.Get("soft", line.word == "push" ? 1 : 0.3f)),
      ragged(line.Get("ragged", 0.0f)),
      veins(line.Get("veins", 0.0f)),
      grain(line.Get("grain", Vector3(30))),
      seed(RoundToInt(line.Get("seed", 0.0f))) {
    if (radius.x <= 0 || radius.y <= 0 || radius.z <= 0 || soft <= 0) Fail("radius= and soft= must be above 0");
    if (const Value* range = line.Find("cut")) cut = range->Pair();
    if (const Value* at = line.Find("at")) {
        const int count = std::clamp(RoundToInt(line.Get("repeat", 1.0f)), 1, 100);
        for (int i = 0; i < count; ++i) centres.push_back(at->Triple() + line.Get("step", Vector3()) * float(i));
    }
    // The line's text is mixed in, so that brushes with different names get different noise from
    // the same seed=. From 0, "ab" gives 97 * 31 + 98 = 3105.
    for (const char letter : line.values.empty() ? line.word : line.At(0).text) seed = seed * 31 + letter;
}

bool Brush::MayTouch(const Bounds& box) const {
    // A turned brush may point its longest reach anywhere, so each axis gets the length of the
    // whole radius. The ragged edge can lie outside the radius by its share.
    const Vector3 reach = (unturn == Quaternion() ? radius : Vector3(glm::length(radius))) * (1 + ragged);
    const Bounds widened{box.min - reach, box.max + reach};
    return centres.empty() || std::ranges::any_of(centres, [&](Vector3 centre) {
               return widened.Contains(centre) || (mirrored && widened.Contains(PlaceOnSide(centre, Side::Left)));
           });
}

float Brush::ShapeAt(Vector3 point) const {
    if (centres.empty()) return 1;
    const Vector3 folded{mirrored ? std::abs(point.x) : point.x, point.y, point.z};
    float reach = std::numeric_limits<float>::max();
    for (const Vector3& centre : centres) {
        const Vector3 offset = glm::abs(unturn * (folded - centre) / radius);
        reach = std::min(reach, boxed ? std::max({offset.x, offset.y, offset.z}) : glm::length(offset));
    }
    // Noise shifts the edge by at most `ragged` either way, so beyond this nothing can be covered,
    // and the noise need not be worked out.
    if (reach >= 1 + ragged) return 0;
    if (ragged > 0) reach += (Clouds(point * grain, seed + 2) - 0.5f) * 2 * ragged;
    // With soft 0.3 the cover is whole up to 0.7 of the radius, half at 0.85 and gone at 1. A soft
    // of 0 would leave the fade no width, which is why the constructor refuses it.
    return 1 - glm::smoothstep(1 - soft, 1.0f, reach);
}

float Brush::CoverAt(Vector3 point) const {
    const float shape = ShapeAt(point);
    if (shape == 0 || (!cut && veins <= 0)) return shape;
    const float noise = Clouds(point * grain, seed);
    // A cut drops the noise below its range and fades in across it. Veins follow the line where
    // the noise is 0.5: with veins 0.1, a noise of 0.55 gives half. If both are set, the cut wins.
    return shape * (cut ? glm::smoothstep(cut->x, cut->y, noise) : 1 - Clamp01(std::abs(noise - 0.5f) / veins));
}

Loft::Loft(const Line& line, const Rig& rig, Side side)
    : name(line.At(0).text.substr(0, line.At(0).text.find('*'))),
      sides(std::clamp(RoundToInt(line.Get("sides", 8.0f)), 3, 64)) {
    if (line.children.size() < 2) Fail("a loft needs two rings");
    const Vector3 run = line.children.back().At(0).Triple() - line.children.front().At(0).Triple();
    const Vector3 along = Normalized(line.Get("along", run));
    if (along == Vector3()) Fail("the first and the last ring lie in one place: say along=");
    for (const Line& ring : line.children) ring.Interpret([&] { AddRing(ring, line, rig, side, along); });
    LayOutPicture(kPixelsPerMetre * line.Get("detail", 1.0f), line.At(1).Colour());
}

void Loft::AddRing(const Line& ring, const Line& loft, const Rig& rig, Side side, Vector3 along) {
    if (ring.word != "ring") Fail("{} cannot stand here", ring.word);
    // A ring's front is forwards where the loft stands, and upwards where it lies.
    const Vector3 right = Normalized(ProjectOnPlane(std::abs(along.x) < 0.9f ? kRight : kForward, along));
    const Vector3 normal = glm::cross(right, along);
    const Vector3 front = normal.y + normal.z < 0 ? -normal : normal;
    // Turning the front round reverses the order of the points as seen from outside, and so does
    // mirroring to the left; both together cancel out.
    insideOut = (front != normal) != (side == Side::Left);

    const std::vector<float> sizes = ring.At(1).Numbers();
    Vector3 radii{sizes[0], sizes[std::min<size_t>(1, sizes.size() - 1)], sizes.back()};
    // A ring of radius 0 closes the skin to a point, and must not be opened by `grow`.
    if (radii.x > 0) radii += loft.Get("grow", 0.0f);
    const Vector3 centre = ring.At(0).Triple() + loft.Get("at", Vector3());
    const float roundness = 1 - 0.8f * loft.Get("square", 0.0f), focus = loft.Get("focus", 0.0f);
    const auto boneOf = [&](const std::string& bone) { return rig.BoneNamed(OnSide(bone, side)); };

    Vertex shared;
    shared.joints.fill(boneOf(ring.At(2).text));
    if (ring.values.size() > 3) ShareWith(shared, 1, boneOf(ring.At(3).text), ring.Get("share", 0.5f));
    const Value* frontBone = ring.Find("front");
    const Value* legs = ring.Find("drapes");

    std::vector<Vertex>& points = rings.emplace_back();
    for (int i = 0; i <= sides; ++i) {
        const float around = 2.0f * i / sides - 1;
        // Runs from -pi to pi, so the seam lies at the back and the front is in the middle. Focus
        // draws points to the front: with 8 sides, point 2 lies at -90 degrees, or at -22.5 with
        // focus 1.
        const float angle = kPi * glm::mix(around, around * around * around, focus);
        const auto squared = [&](float value) { return std::copysign(std::pow(std::abs(value), roundness), value); };
        // The sine of pi is not quite 0 in floats, and a small power would enlarge the remainder.
        // The first and last points must coincide to close the skin.
        const float x = i % sides == 0 ? 0 : squared(std::sin(angle)), z = squared(std::cos(angle));
        Vertex& vertex = points.emplace_back(shared);
        vertex.position = PlaceOnSide(centre + right * (x * radii.x) + front * (z * (z > 0 ? radii.y : radii.z)), side);
        if (frontBone) ShareWith(vertex, 2, boneOf(frontBone->text), glm::smoothstep(-0.2f, 0.7f, z));
        if (legs) {
            const float share = ring.Get("share", 0.5f), toRight = glm::smoothstep(-0.6f, 0.6f, x);
            vertex.joints[2] = rig.BoneNamed(OnSide(legs->text, Side::Right));
            vertex.joints[3] = rig.BoneNamed(OnSide(legs->text, Side::Left));
            // Overwrites what was shared before, so the ring's second and front bones no longer
            // count. In the middle, with a share of 0.5, the weights are 0.5, 0, 0.25, 0.25.
            vertex.weights = {1 - share, 0, share * toRight, share * (1 - toRight)};
        }
    }
}

void Loft::LayOutPicture(float pixelsPerMetre, Color color) {
    // The rings are spaced as they are along the skin, and the sides so that the narrowest still has its detail.
    std::vector<float> distances{0};
    float girth = 0;
    for (size_t ring = 0; ring < rings.size(); ++ring) {
        // The gap starts above 0 so that the distances rise even between rings in one place; the
        // layout below divides by them.
        float around = 0, gap = 1e-4f;
        for (int i = 0; i < sides; ++i) {
            around += glm::distance(rings[ring][i].position, rings[ring][i + 1].position);
            if (ring > 0) gap += glm::distance(rings[ring][i].position, rings[ring - 1][i].position) / sides;
        }
        girth = std::max(girth, around);
        if (ring > 0) distances.push_back(distances.back() + gap);
    }
    const auto pixels = [&](float metres) {
        return std::clamp(CeilToInt(metres * pixelsPerMetre), 4, kLargestPicture);
    };
    const int width = pixels(girth), height = pixels(distances.back());
    picture = {width + 2 * kMargin, height + 2 * kMargin};
    picture.pixels.assign(picture.width * picture.height, color);
    for (size_t ring = 0; ring < rings.size(); ++ring) {
        for (int i = 0; i <= sides; ++i) {
            rings[ring][i].uv =
                Vector2(float(i) / sides * width, distances[ring] / distances.back() * height) + 1.0f * kMargin;
        }
    }

    for (int y = 0; y < picture.height; ++y) {
        const float distance = Clamp01((y + 0.5f - kMargin) / height) * distances.back();
        // The first distance is 0 and the last is left out of the search, so `next` and the ring
        // before it both exist, also for the rows of the margin.
        const size_t next = std::upper_bound(distances.begin(), distances.end() - 1, distance) - distances.begin();
        const float t = InverseLerp(distances[next - 1], distances[next], distance);
        const auto pointAt = [&](int i) { return Lerp(rings[next - 1][i].position, rings[next][i].position, t); };
        Bounds& box = rowBounds.emplace_back(pointAt(0), pointAt(0));
        for (int x = 0; x < picture.width; ++x) {
            const float around = Repeat((x + 0.5f - kMargin) / width, 1) * sides;
            const int i = std::min(static_cast<int>(around), sides - 1);
            const Vector3 place = pixelPlaces.emplace_back(Lerp(pointAt(i), pointAt(i + 1), around - i));
            box = {glm::min(box.min, place), glm::max(box.max, place)};
        }
    }
}

void Loft::Push(const Brush& brush, Vector3 way) {
    for (auto& ring : rings) {
        for (Vertex& vertex : ring) {
            const Side side = brush.mirrored && vertex.position.x < 0 ? Side::Left : Side::Right;
            // The cover is read where the point is now, so a push builds on the ones before it.
            vertex.position += PlaceOnSide(way, side) * brush.CoverAt(vertex.position);
        }
    }
}

void Loft::Stroke(const Brush& brush, const std::function<void(Color&, float)>& apply) {
    for (int y = 0; y < picture.height; ++y) {
        if (!brush.MayTouch(rowBounds[y])) continue;
        for (int i = y * picture.width; i < (y + 1) * picture.width; ++i) {
            if (const float cover = brush.CoverAt(pixelPlaces[i]); cover > 0) apply(picture.pixels[i], cover);
        }
    }
}

void Loft::Paint(const Brush& brush, Color color) {
    // The pixel keeps its own alpha, so paint does not close a tear; the colour's alpha weakens
    // the stroke instead.
    Stroke(brush, [&](Color& pixel, float cover) { pixel = Lerp(pixel, color.WithAlpha(pixel.a), color.a * cover); });
}

void Loft::Tear(const Brush& brush) {
    Stroke(brush, [](Color& pixel, float cover) { pixel.a *= 1 - cover; });
}

Mesh Loft::Triangles() const {
    Mesh mesh;
    for (const auto& ring : rings) mesh.vertices.insert(mesh.vertices.end(), ring.begin(), ring.end());
    const uint32_t row = sides + 1;
    const auto addFace = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (insideOut) std::swap(b, c);
        const Vector3 corner = mesh.vertices[a].position;
        const Vector3 normal = glm::cross(mesh.vertices[b].position - corner, mesh.vertices[c].position - corner);
        if (glm::length(normal) < 1e-9f) return;
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
        // Left unnormalised, so larger faces weigh more in the shared normal.
        for (const uint32_t index : {a, b, c}) mesh.vertices[index].normal += normal;
    };
    for (uint32_t i = 0; i + row < mesh.vertices.size(); ++i) {
        if (i % row + 1 == row) continue;
        // The diagonals mirror about the front, so that a face is shaded alike on both sides.
        const bool leftHalf = i % row < row / 2;
        addFace(i, i + 1, i + row + leftHalf);
        addFace(i + !leftHalf, i + row + 1, i + row);
    }
    for (size_t first = 0; first < mesh.vertices.size(); first += row) {
        Vertex &start = mesh.vertices[first], &end = mesh.vertices[first + sides];
        // Without this sum the seam would show as a crease, since each copy has met the faces of
        // one side only.
        start.normal = end.normal = start.normal + end.normal;
    }
    for (Vertex& vertex : mesh.vertices)
        vertex.normal = vertex.normal == Vector3() ? kUp : glm::normalize(vertex.normal);
    return mesh;
}

}  // namespace nf::bake
