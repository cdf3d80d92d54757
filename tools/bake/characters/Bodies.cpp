/*
 * Bakes each ".body" description into one texture and one skinned model with pieces for severed
 * limbs. BodyBuilder reads the rig and its kits, then works through the lines in order, expanding
 * kits and collecting lofts and bone shapes. Write() packs the lofts' pictures into an atlas and
 * their triangles into two surfaces, reshapes those to the body's build, and assembles the nodes.
 * Until the very end vertices name their joints by bone index in the rig, which Reshape() and
 * PieceOf() rely on.
 */
#include "bake/Bake.h"
#include "bake/characters/Characters.h"
#include "bake/characters/Loft.h"

namespace nf::bake {
namespace {

/// The body's two surfaces: the whole skin, drawn from outside only, and the parts that something has torn holes in,
/// which are cut out where torn and seen from inside through the holes. Most of a body is whole, and a renderer
/// without a GPU draws a whole surface at a fraction of a holed one's cost.
constexpr const char* kWhole = "Body";
constexpr const char* kHoled = "Torn";
/// Below this opacity a texel of a holed surface is not drawn.
constexpr float kHoleOpacity = 0.5f;
// In texels. No loft's picture may be wider, since Pack() copies whole rows into the atlas.
constexpr int kAtlasWidth = 512;
// Stops kits that use each other in a circle. The body's own lines are at depth 0, so nine nested
// uses pass and the tenth fails.
constexpr int kDeepestUse = 8;

/// What "$name" stands for.
using Variables = std::map<std::string, Value>;

// Only a value that is "$name" as a whole is replaced. The result is not looked up again, as
// With() stores values already resolved.
Value Resolved(const Value& value, const Variables& variables) {
    if (!value.text.starts_with('$')) return value;
    const auto found = variables.find(value.text.substr(1));
    if (found == variables.end()) Fail("{} has no value", value.text);
    return found->second;
}

Line Substituted(Line line, const Variables& variables) {
    for (Value& value : line.values) value = Resolved(value, variables);
    for (auto& [key, value] : line.options) value = Resolved(value, variables);
    for (Line& child : line.children) child = Substituted(child, variables);
    return line;
}

/// Adds the line's options, or with `asDefaults` only those that have no value yet.
Variables With(Variables variables, const Line& line, bool asDefaults = false) {
    // Each option is resolved against the set built so far, so it may refer to one handled before
    // it, and "$name" under its own name still gets the outer value.
    for (const auto& [key, unread] : line.options) {
        if (!asDefaults || !variables.contains(key)) variables[key] = Resolved(line.Need(key), variables);
    }
    return variables;
}

class BodyBuilder {
public:
    // A shape starts as the identity, which leaves a bone's flesh as the rig has it. `rig` has to
    // be declared before `shapes`, whose size comes from it.
    BodyBuilder(Job& job, const Line& body) : rig(job, body.At(0).text), shapes(rig.bones.size(), glm::mat3(1)) {
        const std::string kitFile = "characters/" + body.At(0).text + ".kit";
        // Read through the job, so a change to the kit bakes again every body that uses this rig.
        kits = Line::Parse(job.Read(kitFile), kitFile);
        AddAll(body.children, With({}, body), 0);
    }

    void Write(Job& job, const std::string& name) {
        Surfaces surfaces;
        // Has to come before Assemble(), which takes the surfaces that this fills.
        const Painting atlas = Pack(surfaces);
        job.Write("Textures/Characters/" + name + ".png", EncodePng(atlas));
        const std::string texture = "Characters/" + name;
        WriteModel(
            job, "Models/Characters/" + name, Assemble(std::move(surfaces)),
            {{kWhole, {.texture = texture}}, {kHoled, {.texture = texture, .blend = Blend::Cutout, .twoSided = true}}});
    }

private:
    void AddAll(const std::vector<Line>& lines, const Variables& variables, int depth) {
        for (const Line& written : lines) {
            const Line line = Substituted(written, variables);
            line.Interpret([&] { line.word == "use" ? Use(line, variables, depth) : Add(line); });
        }
    }

    void Use(const Line& line, const Variables& variables, int depth) {
        const std::string& name = line.At(0).text;
        const auto kit =
            std::ranges::find_if(kits, [&](const Line& candidate) { return candidate.At(0).text == name; });
        if (kit == kits.end()) Fail("there is no kit {}", name);
        if (depth > kDeepestUse) Fail("{} uses itself", name);
        // The options of the use line win, then the variables already in force, and the kit's own
        // options fill what is left. With width=2 on the kit, "width=3" on the use line gives 3;
        // without it, a width set by the body still beats the 2.
        AddAll(kit->children, With(With(variables, line), *kit, true), depth + 1);
    }

    void Add(const Line& line) {
        if (line.word == "loft") {
            ForSidesOf(line.Is("both") ? "*" : line.At(0).text,
                       [&](Side side) { lofts.emplace_back(line, rig, side); });
        } else if (line.word == "shape") {
            // Shapes take effect only in Reshape(), so this line may stand before or after the
            // lofts it alters. A second one for the same bone replaces the first.
            ForSidesOf(line.At(0).text, [&](Side side) {
                const Quaternion turn = FromEuler(AnglesOnSide(line.Get("turn", Vector3()), side));
                shapes[rig.BoneNamed(OnSide(line.At(0).text, side))] =
                    ComposeMatrix({}, turn, line.Get("scale", Vector3(1)));
            });
        } else if (line.word == "paint" || line.word == "tear" || line.word == "push") {
            ApplyBrush(line);
        } else {
            Fail("{} cannot stand here", line.word);
        }
    }

    void ApplyBrush(const Line& line) {
        const Brush brush(line);
        const std::string targets = line.Get("on", "");
        // Only lofts that already exist are touched, so a brush must follow the lofts it is meant
        // for. It works on them as the rig has them, before any shape applies.
        for (Loft& loft : lofts) {
            // The added commas make whole names match: "Arm" is not found in "Forearm,Leg". Spaces
            // around the commas would prevent a match. Without "on", every loft so far is meant.
            if (!targets.empty() && ("," + targets + ",").find("," + loft.name + ",") == targets.npos) continue;
            if (line.word == "paint") loft.Paint(brush, line.At(0).Colour());
            if (line.word == "push") loft.Push(brush, line.At(0).Triple());
            if (line.word == "tear") loft.Tear(brush);
        }
    }

    /// Shelves the lofts' pictures, tallest first, and gathers their triangles to match, each loft's into the surface
    /// that its picture calls for.
    Painting Pack(Surfaces& surfaces) const {
        // Lofts of equal height keep their order, so the same body gives the same atlas.
        std::multimap<int, const Loft*, std::greater<>> byHeight;
        for (const Loft& loft : lofts) byHeight.emplace(loft.picture.height, &loft);
        Painting atlas{kAtlasWidth};
        // Starting at the right edge makes the first picture open the first shelf.
        glm::ivec2 corner{kAtlasWidth, 0};
        for (const auto& [height, loft] : byHeight) {
            const Painting& picture = loft->picture;
            // Pictures of 300x100, 200x80 and 100x60 go to x = 0, x = 300 and, as 500 + 100
            // exceeds 512, to a new shelf 100 texels further on. The first picture on a shelf is
            // its tallest, so its height is enough for the rest.
            if (corner.x + picture.width > kAtlasWidth) {
                corner = {0, atlas.height};
                atlas.height += height;
                atlas.pixels.resize(kAtlasWidth * atlas.height, Color::Hex(0x403830));
            }
            for (int y = 0; y < height; ++y) {
                std::copy_n(&picture.pixels[y * picture.width], picture.width,
                            &atlas.pixels[(corner.y + y) * kAtlasWidth + corner.x]);
            }
            Mesh triangles = loft->Triangles();
            // Still in texels: the division by the atlas size must wait until the last shelf has
            // settled its height.
            for (Vertex& vertex : triangles.vertices) vertex.uv += corner;
            // A single texel below the limit sends the whole loft to the holed surface.
            const bool holed = std::ranges::any_of(picture.pixels, [](Color pixel) { return pixel.a < kHoleOpacity; });
            surfaces[holed ? kHoled : kWhole].Append(triangles);
            corner.x += picture.width;
        }
        if (surfaces.empty()) Fail("the body has no lofts");
        for (auto& [material, mesh] : surfaces) {
            for (Vertex& vertex : mesh.vertices) vertex.uv /= Vector2(atlas.width, atlas.height);
        }
        return atlas;
    }

    /// Gives the surfaces their build and posture, and returns where that puts the bones.
    std::vector<Vector3> Reshape(Surfaces& surfaces) const {
        std::vector<Vector3> places;
        // Places a point by its offset from the bone, scaled and turned by the bone's shape. With
        // a bone that stays at height 1 and a scale of 2, a point at 1.5 lands at 2.
        const auto moved = [&](Vector3 point, int bone) {
            return bone < 0 ? point : places[bone] + shapes[bone] * (point - rig.bones[bone].position);
        };
        // Reads the parent's new place, so the rig must list parents before their children.
        for (const Rig::Bone& bone : rig.bones) places.push_back(moved(bone.position, bone.parent));
        for (auto& [material, mesh] : surfaces) {
            for (Vertex& vertex : mesh.vertices) {
                Vector3 position, normal;
                for (int i = 0; i < 4; ++i) {
                    position += moved(vertex.position, vertex.joints[i]) * vertex.weights[i];
                    // The inverse transpose keeps normals upright on the surface under uneven
                    // scaling. It needs a shape that can be inverted, so no scale may be 0.
                    normal +=
                        glm::transpose(glm::inverse(shapes[vertex.joints[i]])) * vertex.normal * vertex.weights[i];
                }
                vertex.position = position;
                vertex.normal = Normalized(normal);
            }
        }
        return places;
    }

    /// The triangles that go with a bone when it is severed, about its joint.
    Mesh PieceOf(const Mesh& mesh, int bone, Vector3 joint) const {
        const auto goes = [&](uint32_t index) {
            const Vertex& vertex = mesh.vertices[index];
            float share = 0;
            for (int i = 0; i < 4; ++i) share += rig.IsBelow(vertex.joints[i], bone) ? vertex.weights[i] : 0;
            // Below one half, so that vertices shared evenly across the joint go along. A triangle
            // goes only if all three corners do.
            return share > 0.4f;
        };
        Mesh piece;
        std::map<uint32_t, uint32_t> copies;
        for (size_t first = 0; first < mesh.indices.size(); first += 3) {
            const auto corners = std::span(mesh.indices).subspan(first, 3);
            if (!std::ranges::all_of(corners, goes)) continue;
            for (const uint32_t corner : corners) {
                // Copies each vertex once: corners 7, 8, 9 and 9, 8, 10 become 0, 1, 2 and 2, 1,
                // 3.
                const auto [copy, isNew] = copies.try_emplace(corner, piece.vertices.size());
                if (isNew) piece.vertices.emplace_back(mesh.vertices[corner]).position -= joint;
                piece.indices.push_back(copy->second);
            }
        }
        return piece;
    }

    ModelFile Assemble(Surfaces surfaces) const {
        const std::vector<Vector3> places = Reshape(surfaces);
        ModelFile file;
        // Bones, nodes and joints are numbered apart, because parts get no node and pieces add
        // extra ones. If bone 1 of three is severable, its piece is node 2 and bone 2 becomes node
        // 3.
        std::vector<int> nodeOf(rig.bones.size()), jointOf(rig.bones.size());
        for (int i = 0; i < std::ssize(rig.bones); ++i) {
            const Rig::Bone& bone = rig.bones[i];
            if (bone.kind == Rig::Bone::Kind::Part) continue;
            nodeOf[i] = std::ssize(file.nodes);
            jointOf[i] = std::ssize(file.joints);
            const bool top = bone.parent < 0;
            file.nodes.push_back({bone.name, top ? -1 : nodeOf[bone.parent],
                                  places[i] - (top ? Vector3() : places[bone.parent]),
                                  FromEuler(rig.controls[bone.turn].rest)});
            if (bone.kind == Rig::Bone::Kind::Joint) file.joints.push_back(nodeOf[i]);
            if (!bone.severable) continue;
            Surfaces piece;
            for (const auto& [material, mesh] : surfaces) piece[material] = PieceOf(mesh, i, places[i]);
            // Hangs from the bone's node, which is why PieceOf() measures from the joint, and
            // starts inactive.
            file.nodes.push_back({.name = bone.name + "Piece",
                                  .parent = nodeOf[i],
                                  .surfaces = std::move(piece),
                                  .extras = Json::Map({{"active", Json::Bool(false)}})});
        }
        // Only now may joint numbers replace bone numbers, since PieceOf() above asks the rig
        // about bones.
        for (auto& [material, mesh] : surfaces) {
            for (Vertex& vertex : mesh.vertices) {
                for (uint8_t& joint : vertex.joints) joint = jointOf[joint];
            }
        }
        file.nodes.push_back({.name = "Skin", .surfaces = std::move(surfaces), .skinned = true});
        return file;
    }

    Rig rig;
    std::vector<Line> kits;
    std::vector<Loft> lofts;
    /// For each bone, how the flesh around it is scaled and turned. Its children move along, but keep their own.
    std::vector<glm::mat3> shapes;
};

}  // namespace

void BakeBodies(Bake& bake) {
    for (const std::string& source : bake.List("characters")) {
        // Kits lie in the same folder and get no job of their own.
        if (!source.ends_with(".body")) continue;
        bake.Add(source, [source](Job& job) {
            const std::vector<Line> lines = Line::Parse(job.Read(source), source);
            if (lines.size() != 1 || lines[0].word != "body")
                Fail("the file holds one line, \"body RIG\", and those below it");
            lines[0].Interpret([&] { BodyBuilder(job, lines[0]).Write(job, StemBelow(source, "characters")); });
        });
    }
}

}  // namespace nf::bake
