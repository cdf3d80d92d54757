/*
 * Builds models from text and writes each as a glTF file. A Library reads the common materials
 * first, then opens model files as they are needed and caches both their lines and the finished
 * models. Add and Make call each other down the tree of lines: Make builds what a line describes,
 * and Add tints it, boxes it and appends its copies to the assembly above. A "use" line goes back
 * through Library::Model, so models can be nested across files. Parts stay separate all the way
 * and become nodes of their own, while other geometry merges by material.
 */
#include "bake/models/Library.h"

#include "bake/Bake.h"
#include "bake/models/Shapes.h"
#include "bake/textures/Lettering.h"

namespace nf::bake {
namespace {

constexpr const char* kMaterialsFile = "materials.txt";

// `read` picks how each value is understood: &Value::Pair gives 2D points and &Value::Triple gives
// 3D ones.
template <class Point>
std::vector<Point> PointsOf(const Line& line, Point (Value::*read)() const) {
    std::vector<Point> points;
    for (const Value& value : line.values) points.push_back((value.*read)());
    return points;
}

/// Turns a shape that stands along y to lie along the line's `axis`.
Mesh AlongAxis(const Mesh& mesh, const Line& line) {
    const std::string axis = line.Get("axis", "y");
    if (axis != "x" && axis != "y" && axis != "z") Fail("axis= is x, y or z");
    Mesh turned;
    // A turn of -90 degrees about z lays +y along +x, and 90 about x lays it along +z. For "y" all
    // the angles are 0.
    turned.Append(mesh, glm::mat4_cast(FromEuler({axis == "z" ? 90 : 0, 0, axis == "x" ? -90 : 0})));
    return turned;
}

/// An outline is drawn as (x, y) for the axis z, as (z, y) for x, and as (x, z) for y.
Mesh Extrude(const Line& line) {
    const Matrix turn = [axis = line.Get("axis", "z")] {
        if (axis != "x" && axis != "y" && axis != "z") Fail("axis= is x, y or z");
        return glm::mat4_cast(FromEuler({axis == "y" ? 90 : 0, axis == "x" ? -90 : 0, 0}));
    }();
    Mesh mesh;
    mesh.Append(shapes::Extrusion(PointsOf(line, &Value::Pair), line.Need("depth").Number(), line.Get("bevel", 0.0f)),
                turn);
    return mesh;
}

// Revolves a six-sided section around y. With a radius of 2 and a thickness of 0.5 the ring
// reaches from 1.5 to 2.5.
Mesh Torus(float radius, float thickness, int sides) {
    constexpr int kSection = 6;
    std::vector<Vector2> profile;
    // Seven points for six sides: the last repeats the first, which closes the section.
    for (int i = 0; i <= kSection; ++i) {
        const float angle = 2 * kPi * i / kSection;
        profile.push_back(Vector2(radius, 0) + Vector2(std::cos(angle), std::sin(angle)) * thickness);
    }
    return shapes::Lathe(profile, sides);
}

// `sides` takes the usual number for a shape unless the line gives its own. "cylinder" is tested
// last, so that any unknown word fails there.
Mesh ShapeOf(const Line& line) {
    const auto sides = [&](float usual) { return RoundToInt(line.Get("sides", usual)); };
    const std::string& shape = line.word;
    if (shape == "box") return shapes::Box(line.At(0).Triple(), line.Get("bevel", 0.0f));
    if (shape == "sphere") return shapes::Sphere(line.At(0).Number(), sides(8));
    if (shape == "lathe") return AlongAxis(shapes::Lathe(PointsOf(line, &Value::Pair), sides(10)), line);
    if (shape == "ring") return AlongAxis(Torus(line.At(0).Number(), line.At(1).Number(), sides(12)), line);
    if (shape == "extrude") return Extrude(line);
    if (shape == "tube") return shapes::Tube(PointsOf(line, &Value::Triple), line.Need("radius").Number(), sides(6));
    if (shape == "panel") return shapes::Panel(line.At(0).Pair());
    if (shape == "text") return lettering::Write(line.At(0).text, line.At(1).Number());
    if (shape != "cylinder") Fail("there is no shape called {}", shape);
    const Vector2 radii = line.At(0).Pair();
    return AlongAxis(shapes::Cylinder(radii.x, radii.y, line.At(1).Number(), sides(8)), line);
}

/// Where the line's copies go, as `repeat`, `around` and `mirror` ask.
std::vector<Matrix> CopiesOf(const Line& line, const Matrix& placement) {
    // Each step replaces every copy so far by `count` moved ones, so the counts multiply: repeat=3
    // with mirror=x gives 6. The moves go on the left of the placement, so they follow the axes of
    // the assembly above and not the line's own turn.
    std::vector<Matrix> copies{placement};
    const auto multiply = [&](int count, const auto& move) {
        if (count < 1 || count > 1000) Fail("{} copies are not possible", count);
        for (const Matrix& copy : std::exchange(copies, {})) {
            for (int i = 0; i < count; ++i) copies.push_back(move(i) * copy);
        }
    };
    if (const Value* repeat = line.Find("repeat")) {
        const Vector3 step = line.Need("step").Triple();
        // The first step is 0, so the original place is kept.
        multiply(RoundToInt(repeat->Number()), [&](float i) { return ComposeMatrix(step * i, {}, Vector3(1)); });
    }
    for (const auto& [key, axis] : {std::pair("aroundx", kRight), {"aroundy", kUp}, {"aroundz", kForward}}) {
        const int count = RoundToInt(line.Get(key, 1.0f));
        // Copies go around the origin of the assembly above, not around the shape: a count of 4
        // puts them at 0, 90, 180 and 270 degrees. The usual count of 1 leaves everything as it
        // is.
        multiply(count, [&](float i) { return glm::mat4_cast(AngleAxis(360 * i / count, axis)); });
    }
    // Each letter doubles the copies, keeping the unmirrored ones, so "xz" gives four.
    for (const char axis : line.Get("mirror", "")) {
        if (axis < 'x' || axis > 'z') Fail("mirror= takes the letters x, y and z");
        multiply(2, [&](int i) {
            Matrix flip(1);
            flip[axis - 'x'][axis - 'x'] = i ? -1 : 1;
            return flip;
        });
    }
    return copies;
}

Matrix PlacementOf(const Line& line) {
    const Vector3 scale = line.Get("scale", Vector3(1));
    // A flattened axis could leave LookRotation without a direction when Append places a part.
    // Negative scales are accepted, and mirror.
    if (scale.x * scale.y * scale.z == 0) Fail("scale= cannot be 0");
    const Value* turn = line.Find("turn");
    // A single number is a turn about the vertical: turn=90 means the angles 0, 90, 0.
    const bool onlyYaw = turn && turn->Numbers().size() == 1;
    const Vector3 angles = onlyYaw ? kUp * turn->Number() : line.Get("turn", Vector3());
    return ComposeMatrix(line.Get("at", Vector3()), FromEuler(angles), scale);
}

}  // namespace

void Assembly::Append(const Assembly& other, const Matrix& placement) {
    // The namespace is needed because the member of the same name hides the free function.
    bake::Append(surfaces, other.surfaces, placement);
    for (const Matrix& solid : other.solids) solids.push_back(placement * solid);
    for (Lamp lamp : other.lamps) {
        // The 1 lets the placement move the position. The direction goes through the 3x3 part,
        // which has no movement, and is normalised because scaling changes its length.
        lamp.position = placement * Vector4(lamp.position, 1);
        lamp.direction = Normalized(glm::mat3(placement) * lamp.direction);
        lamps.push_back(lamp);
    }
    for (const Assembly& part : other.parts) {
        // A part only moves and turns; any scaling or mirroring goes into what it holds.
        const Matrix whole = placement * ComposeMatrix(part.position, part.rotation, Vector3(1));
        // Column 3 is where the part ends up, and columns 2 and 1 are its forward and up
        // directions.
        Assembly moved{part.name, whole[3], LookRotation(whole[2], whole[1])};
        // What the rigid frame cannot hold is passed on to the contents. With a placement at x = 1
        // scaled by 2, a part at x = 3 lands at 1 + 2 * 3 = 7, and its meshes, solids and lamps
        // take the scale of 2.
        moved.Append(part, glm::inverse(ComposeMatrix(moved.position, moved.rotation, Vector3(1))) * whole);
        parts.push_back(std::move(moved));
    }
}

void Assembly::Tint(Color color) {
    for (auto& [material, mesh] : surfaces) mesh.Tint(color);
    // Lamps have no alpha, so the tint's is ignored for them.
    for (Lamp& lamp : lamps) lamp.color *= Vector3(color.r, color.g, color.b);
    for (Assembly& part : parts) part.Tint(color);
}

// Returns a nameless copy in this assembly's own space and leaves the original alone. The parts
// are flattened before they are appended, so the result has none.
Assembly Assembly::Flattened() const {
    Assembly flat{.surfaces = surfaces, .solids = solids, .lamps = lamps};
    for (const Assembly& part : parts) {
        flat.Append(part.Flattened(), ComposeMatrix(part.position, part.rotation, Vector3(1)));
    }
    return flat;
}

void Assembly::AddParts(ModelFile& file, int parent) const {
    for (const Assembly& part : parts) {
        file.nodes.push_back({part.name, parent, part.position, part.rotation, part.surfaces});
        // The part was just added, so the last index is its own. Its children follow it, which
        // keeps the rule that a parent comes first.
        part.AddParts(file, std::ssize(file.nodes) - 1);
    }
}

Library::Library(Job& job) : job(job) {
    for (const Line& line : Line::Parse(job.Read(kMaterialsFile), kMaterialsFile)) AddMaterial(line);
}

// Splits at the last slash: "a/b/C" is the model C in the file a/b. A repeated request gets the
// cached model.
const Assembly& Library::Model(const std::string& path) {
    if (const auto found = built.find(path); found != built.end()) return found->second;
    const size_t slash = path.rfind('/');
    if (slash == path.npos) Fail("a model is named as File/Name, not as {}", path);
    const std::string file = path.substr(0, slash), name = path.substr(slash + 1);
    for (const Line& line : Open(file)) {
        if (line.word != "model" || line.At(0).text != name) continue;
        // Finished models were returned above, so a path that is already in `building` has been
        // started but not completed. That is how A using B using A ends in an error instead of
        // endless recursion.
        if (!building.insert(path).second) Fail("{} uses itself", path);
        Assembly model{name};
        // Goes through Add and not straight to Make, so that options such as `turn`, `tint` or
        // `solid` work on the model's own line too.
        Add(model, line, file);
        return built[path] = std::move(model);
    }
    Fail("there is no model {}", path);
}

std::vector<std::string> Library::ModelsIn(const std::string& file) {
    std::vector<std::string> paths;
    for (const Line& line : Open(file)) {
        if (line.word == "model") paths.push_back(file + "/" + line.At(0).text);
    }
    return paths;
}

void Library::Add(Assembly& assembly, const Line& line, const std::string& file, const std::string& material) {
    line.Interpret([&] {
        // The line's own `mat` wins and is handed down to its children. Otherwise it inherits from
        // the line above, except that text takes Lettering.
        Assembly made = Make(line, file, line.Get("mat", line.word == "text" ? "Lettering" : material));
        made.Tint(line.Get("tint", Color()));
        if (line.Is("solid")) {
            Mesh all;
            // Flattening brings in the parts, so the box encloses them too. It is made before the
            // copies, so each copy carries its own box, moved and scaled with it.
            for (const auto& [name, mesh] : made.Flattened().surfaces) all.Append(mesh);
            made.solids.push_back(ComposeMatrix(all.Extent().Center(), {}, all.Extent().Size()));
        }
        for (const Matrix& copy : CopiesOf(line, PlacementOf(line))) assembly.Append(made, copy);
    });
}

const Finish& Library::MaterialNamed(const std::string& name) const {
    const auto found = materials.find(name);
    if (found == materials.end()) Fail("there is no material {}", name);
    return found->second;
}

const std::vector<Line>& Library::Open(const std::string& file) {
    if (const auto found = files.find(file); found != files.end()) return found->second;
    const std::string source = "models/" + file + ".model";
    // The lines are kept, since models are looked up one at a time. Reading a file again would
    // also register its materials twice, which AddMaterial refuses.
    const std::vector<Line>& lines = files[file] = Line::Parse(job.Read(source), source);
    std::set<std::string> names;
    for (const Line& line : lines) {
        // Besides models just materials may stand at the top level, and AddMaterial rejects any
        // other word.
        if (line.word != "model") {
            AddMaterial(line);
        } else if (line.values.empty() || !names.insert(line.At(0).text).second) {
            // Failing inside Interpret ties the fault to this line.
            line.Interpret([] { Fail("a model needs a name of its own"); });
        }
    }
    return lines;
}

void Library::AddMaterial(const Line& line) {
    line.Interpret([&] {
        if (line.word != "material") Fail("{} cannot stand here", line.word);
        const Finish material{
            .color = line.Get("color", Color()),
            .texture = line.Get("texture", ""),
            .metres = line.Get("metres", 1.0f),
            .blend = FromJson<Blend>(Json::String(line.Get("blend", "Opaque"))),
            .glows = line.Is("glows"),
            .twoSided = line.Is("twoSided"),
            .decal = line.Is("decal"),
        };
        // Names are shared by materials.txt and all the files this library opens, so a model file
        // cannot redefine a common material.
        if (!materials.try_emplace(line.At(0).text, material).second) Fail("that material exists already");
    });
}

Assembly Library::Make(const Line& line, const std::string& file, const std::string& material) {
    Assembly made;
    if (line.word == "model" || line.word == "group" || line.word == "part") {
        // A part's children go into a new assembly held by `made`, those of a model or group into
        // `made` itself. The part starts at the origin, and gets its place when Add appends
        // `made`.
        Assembly& holder = line.word == "part" ? made.parts.emplace_back(Assembly{line.At(0).text}) : made;
        for (const Line& child : line.children) Add(holder, child, file, material);
        return made;
    }
    if (!line.children.empty()) Fail("nothing can stand below {}", line.word);
    if (line.word == "use") {
        const std::string& name = line.At(0).text;
        // A name without a slash means a model in the same file. The model is copied, so tinting
        // it here leaves the cached one as it was, and the `mat` of this line does not reach it.
        made = Model(name.find('/') == name.npos ? file + "/" + name : name);
    } else if (line.word == "solid") {
        // A solid is kept as the matrix that stretches a unit box to its size. Here it is centred
        // on the origin, and Add moves it.
        made.solids.push_back(ComposeMatrix({}, {}, line.At(0).Triple()));
    } else if (line.word == "light") {
        const Color color = line.At(0).Colour();
        made.lamps.push_back({.direction = Normalized(line.Get("towards", Vector3())),
                              .color = Vector3(color.r, color.g, color.b) * line.Get("power", 1.0f),
                              .range = line.At(1).Number()});
    } else {
        // Looked up before the shape is made, so an unknown material fails first.
        const float metres = MaterialNamed(material).metres;
        Mesh& mesh = made.surfaces[material] = ShapeOf(line);
        // Panels and text keep the texture coordinates they were made with.
        if (line.word != "panel" && line.word != "text") mesh.ProjectUvs(metres);
    }
    return made;
}

void BakeModels(Bake& bake) {
    for (const std::string& source : bake.List("models")) {
        // The job holds its own copy of the file's name and makes its own Library, so jobs share
        // no cache. A model used from another file is built again in each job that needs it.
        bake.Add(source, [file = StemBelow(source, "models")](Job& job) {
            Library library(job);
            for (const std::string& path : library.ModelsIn(file)) {
                const Assembly& model = library.Model(path);
                ModelFile contents;
                if (!model.surfaces.empty()) contents.nodes.push_back({.name = "Mesh", .surfaces = model.surfaces});
                // With -1 as the parent, the model's own parts become roots beside the "Mesh"
                // node. Solids and lamps are not written.
                model.AddParts(contents, -1);
                WriteModel(job, "Models/" + path, contents, library.AllMaterials());
            }
        });
    }
}

}  // namespace nf::bake
