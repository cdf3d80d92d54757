/*
 * Turns the bytes of a glTF binary file into a Model. One Reader parses them with tinygltf, then
 * converts materials, skins, animations, meshes and nodes, and last links each node to its parent.
 * The order matters: meshes look up materials, nodes look up meshes and skins, and the buffers'
 * memory is given back while the meshes are read. Indices from the file are checked before use,
 * mostly by Pick, and numbers in accessors by ReadItems; a bad one ends the reading through Fail.
 * Positions, normals, rotations and matrices are mirrored in x on the way, so a new kind of
 * spatial data must be mirrored too.
 */
#include "engine/render/GltfReader.h"

#include <tiny_gltf.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstring>
#include <numeric>

namespace nf {
namespace {

// The most ancestors a node may have. LinkNodes also relies on this limit to end its climb when
// nodes form a ring.
constexpr int kDeepestNode = 128;
/// Bytes of a buffer that are handed back to the system at once, at the least.
constexpr size_t kLeastReleased = size_t(1) << 20;
// Negating one axis turns glTF's right-handed space into a left-handed one. A rotation mirrored in
// x keeps its x and w and negates y and z: a quarter turn about y, (0, 0.71, 0, 0.71), becomes (0,
// -0.71, 0, 0.71).
constexpr Vector3 kMirror{-1, 1, 1};
constexpr Vector4 kMirrorRotation{1, -1, -1, 1};

// Bounds-checked lookup for indices that come from the file. An index of -1, tinygltf's mark for a
// missing reference, fails here as well, so callers test for it first where a reference is
// optional. The result refers into the list, and some callers drop it because they want only the
// check.
template <class List>
auto& Pick(List& list, int index, const char* what) {
    if (index < 0 || index >= std::ssize(list)) Fail("there is no {} {}", what, index);
    return list[index];
}

// The JSON text is there only because Parse asks the parser to keep it. An item without extras
// gives a default Json.
Json ExtrasOf(const auto& item) {
    return item.extras_json_string.empty() ? Json() : Json::Parse(item.extras_json_string);
}

/// As much of `fallback` as the list has numbers for is replaced.
Vector4 ToVector(std::span<const double> numbers, Vector4 fallback) {
    // Numbers past the fourth are ignored, and an empty list leaves the fallback as it is: {2, 3}
    // over {0, 0, 0, 1} gives {2, 3, 0, 1}.
    for (int i = 0; i < std::min<int>(numbers.size(), 4); ++i) fallback[i] = numbers[i];
    return fallback;
}

Color ToColor(Vector4 channels) {
    return {channels.r, channels.g, channels.b, channels.a};
}

// Copies the bytes out because an item in the file need not be aligned for T. A normalised integer
// is divided by its type's largest value, so an unsigned byte of 51 gives 51 / 255 = 0.2; a float
// is returned unchanged even if marked as normalised.
template <class T>
double ReadNumber(const unsigned char* bytes, bool normalised) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return normalised && std::is_integral_v<T> ? double(value) / std::numeric_limits<T>::max() : value;
}

// The instances of ReadNumber share one signature, so the type is chosen once for an accessor and
// not again for each number.
auto NumberReader(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return &ReadNumber<int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return &ReadNumber<uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT: return &ReadNumber<int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return &ReadNumber<uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return &ReadNumber<uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return &ReadNumber<float>;
        default: Fail("unknown component type {}", componentType);
    }
}

/// An accessor's items, as plain numbers.
struct Items {
    // Counts items and not numbers: 12 numbers of width 3 are 4 items.
    size_t Count() const { return numbers.size() / width; }
    /// A missing fourth number is 1.
    Vector4 operator[](size_t item) const {
        // Only the first four numbers of a wider item come through, so matrices are read from
        // `numbers` directly.
        return ToVector(std::span(numbers).subspan(item * width, width), {0, 0, 0, 1});
    }

    size_t width = 1;
    std::vector<double> numbers;
};

// Holds the state of reading one file. Read() fills the one model that the object owns and is
// called once; the other methods depend on what the earlier steps have already put into `gltf`,
// `materials` and `model`.
class Reader {
public:
    /// `spent`, if given, is emptied once the file has been parsed.
    Reader(const AssetFile& file, GltfMaterials wanted, std::string* spent = nullptr)
        : file(file), wanted(wanted), spent(spent) {}

    // Runs the steps in the order they depend on each other. If one throws, the half-filled model
    // goes away with the Reader.
    std::shared_ptr<Model> Read() {
        Parse();
        // The parser has copied what it needs.
        if (spent) std::string().swap(*spent);
        // One entry is added for each material in the file, even when materials are skipped, so
        // that a primitive's material index still fits this list. Pictures embedded in the buffers
        // are decoded here too, before ReadMeshes gives memory back.
        for (const auto& material : gltf.materials) {
            materials.push_back(Within("material " + material.name, [&] { return ReadMaterial(material); }));
        }
        // Everything else that the buffers hold is read before the meshes, so that the meshes' bytes can be let go
        // of as they are read.
        for (const auto& skin : gltf.skins) model->skins.push_back(ReadSkin(skin));
        for (const auto& animation : gltf.animations) {
            ModelAnimation& read =
                model->animations.emplace_back(ModelAnimation{animation.name, {}, ExtrasOf(animation)});
            Within("animation " + animation.name, [&] { ReadChannels(animation, read.channels); });
        }
        // From here on the buffers may read as zeros, so no later step may call ReadItems or
        // BytesOf.
        ReadMeshes();
        for (const auto& node : gltf.nodes) {
            model->nodes.push_back(Within("node " + node.name, [&] { return ReadNode(node); }));
        }
        // Needs the complete list of nodes, since a child may come later in the file than its
        // parent.
        LinkNodes();
        return model;
    }

private:
    void Parse() {
        tinygltf::TinyGLTF parser;
        // Without this the parser leaves the extras' JSON text empty, and ExtrasOf would find
        // nothing.
        parser.SetStoreOriginalJSONForExtrasAndExtensions(true);
        // The parser must not open files: pictures come through Assets, which keeps them inside the package.
        tinygltf::FsCallbacks noFiles{};
        parser.SetFsCallbacks(noFiles);
        // Accepts each picture without decoding it. ReadTexture does that later, and only for
        // pictures that a material uses.
        parser.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                                 void*) { return true; },
                              nullptr);
        std::string error, warning;
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
        if (!parser.LoadBinaryFromMemory(&gltf, &error, &warning, bytes, file.bytes.size())) {
            // Only the first line of the parser's error is kept; without a line break, find gives
            // npos and the whole text stays.
            Fail("not a whole glTF binary file: {}", error.substr(0, error.find('\n')));
        }
    }

    // The span points into `gltf`, so it copies nothing and is good only as long as the Reader's
    // buffers are.
    std::span<const unsigned char> BytesOf(int viewIndex) const {
        const auto& view = Pick(gltf.bufferViews, viewIndex, "buffer view");
        const std::span data = Pick(gltf.buffers, view.buffer, "buffer").data;
        // Subtracting rather than adding keeps huge values from wrapping round to a small sum. In
        // a buffer of 100 bytes, a view at 90 with length 20 fails because 20 > 100 - 90.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
            Fail("buffer view {} runs past its buffer", viewIndex);
        }
        return data.subspan(view.byteOffset, view.byteLength);
    }

    // Unpacks an accessor into doubles, whatever type it is stored as, so that callers need not
    // deal with component types, strides or normalising.
    Items ReadItems(int index) const {
        const auto& accessor = Pick(gltf.accessors, index, "accessor");
        if (accessor.sparse.isSparse) Fail("accessor {} is sparse", index);
        const auto bytes = BytesOf(accessor.bufferView);
        // Fails on an unknown component type, so this comes before the size of that type is asked
        // for.
        const auto readNumber = NumberReader(accessor.componentType);
        const size_t numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        Items items{size_t(tinygltf::GetNumComponentsInType(accessor.type))};
        const size_t itemSize = items.width * numberSize;
        // A stride of 0 means that items are packed, and then the item's own size is the step.
        // BytesOf has already checked the view's index, so it is used directly here.
        const size_t stride = std::max(gltf.bufferViews[accessor.bufferView].byteStride, itemSize);
        // The last item needs its own size and not a whole stride: 3 items of 12 bytes at a stride
        // of 16 need 2 * 16 + 12 = 44 bytes. An empty accessor skips that sum, as count - 1 would
        // wrap.
        if (accessor.count > bytes.size() || accessor.byteOffset > bytes.size() ||
            (accessor.count && accessor.byteOffset + (accessor.count - 1) * stride + itemSize > bytes.size())) {
            Fail("accessor {} runs past its buffer view", index);
        }
        items.numbers.reserve(accessor.count * items.width);
        for (size_t item = 0; item < accessor.count; ++item) {
            const unsigned char* at = bytes.data() + accessor.byteOffset + item * stride;
            for (size_t i = 0; i < items.width; ++i, at += numberSize) {
                items.numbers.push_back(readNumber(at, accessor.normalized));
                // Later range checks rely on this: a NaN compares false both ways, so it would
                // pass the test for a vertex index in ReadIndices.
                if (!std::isfinite(items.numbers.back())) Fail("accessor {} holds something that is no number", index);
            }
        }
        return items;
    }

    /// Reads the meshes in turn, and hands back to the system each stretch of the buffers that no mesh still to be read
    /// lies in: a scene's plan is mostly its meshes, laid one after another, and its decoded vertices would otherwise
    /// be made while the whole of its buffer was still held.
    void ReadMeshes() {
        // The first byte of each buffer that the meshes from each one on read, or the buffer's end if none does.
        std::vector<std::vector<size_t>> firstRead(gltf.meshes.size() + 1);
        // The entry past the last mesh holds each buffer's end, as nothing is read after that mesh
        // and all of it can go.
        for (const auto& buffer : gltf.buffers) firstRead.back().push_back(buffer.data.size());
        // Goes backwards so that each entry starts from the next one and can only get smaller. If
        // three meshes begin at bytes 0, 500 and 900 of a 1200-byte buffer, the entries are 0,
        // 500, 900 and 1200, and after the first mesh the bytes before 500 can go.
        for (size_t mesh = gltf.meshes.size(); mesh-- > 0;) {
            firstRead[mesh] = firstRead[mesh + 1];
            for (const auto& primitive : gltf.meshes[mesh].primitives) {
                std::vector<int> accessors;
                for (const auto& [name, accessor] : primitive.attributes) accessors.push_back(accessor);
                accessors.push_back(primitive.indices);
                for (const int index : accessors) {
                    // Bad indices are passed over here, also the -1 of a primitive without
                    // indices. ReadMesh meets the bad ones again and fails there, under the mesh's
                    // name.
                    if (index < 0 || index >= std::ssize(gltf.accessors)) continue;
                    const auto& accessor = gltf.accessors[index];
                    if (accessor.bufferView < 0 || accessor.bufferView >= std::ssize(gltf.bufferViews)) continue;
                    const auto& view = gltf.bufferViews[accessor.bufferView];
                    if (view.buffer < 0 || view.buffer >= std::ssize(gltf.buffers)) continue;
                    size_t& first = firstRead[mesh][view.buffer];
                    // Takes the start of the whole view, which is never later than the accessor's
                    // first byte, so at worst too little is released.
                    first = std::min(first, view.byteOffset);
                }
            }
        }
        std::vector<size_t> released(gltf.buffers.size(), 0);
        for (size_t mesh = 0; mesh < gltf.meshes.size(); ++mesh) {
            const auto& source = gltf.meshes[mesh];
            model->meshes.push_back(Within("mesh " + source.name, [&] { return ReadMesh(source); }));
            for (size_t buffer = 0; buffer < gltf.buffers.size(); ++buffer) {
                // Uses the entry of the next mesh: what this mesh shares with a later one must
                // stay.
                Release(gltf.buffers[buffer].data, released[buffer], firstRead[mesh + 1][buffer]);
            }
        }
    }

    /// Hands the whole pages of the bytes before `end` back to the system: they read as zeros if touched again.
    static void Release(std::vector<unsigned char>& bytes, size_t& released, size_t end) {
#if defined(__linux__)
        static const uintptr_t page = sysconf(_SC_PAGESIZE);
        const auto start = reinterpret_cast<uintptr_t>(bytes.data());
        // The start is rounded up and the end down to whole pages, so neighbouring bytes on a
        // shared page are left alone. With pages of 4096, a buffer at address 4112 and an end of
        // 3000000, the stretch runs from 8192 to 3002368.
        const uintptr_t from = (start + released + page - 1) / page * page, to = (start + end) / page * page;
        if (to <= from || to - from < kLeastReleased) return;
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
        // Counts up to the rounded end and not to `end`, so the rest of the last page is included
        // next time. A stretch that was too small leaves this unchanged and adds up with later
        // ones.
        released = to - start;
#endif
    }

    // A picture outside the file is loaded through Assets, by a path relative to the model's
    // folder and without its extension: for "models/a.glb", "../tex/b.png" becomes "tex/b".
    std::shared_ptr<Texture> ReadTexture(int index) {
        const int source = Pick(gltf.textures, index, "texture").source;
        const auto& image = Pick(gltf.images, source, "image");
        if (image.bufferView < 0) {
            const auto path = std::filesystem::path(file.path).parent_path() / image.uri;
            return Assets::Load<Texture>(path.lexically_normal().replace_extension().string());
        }
        // Keyed by image and not by texture, so textures that share an embedded image decode it
        // once and share the result.
        auto& texture = embedded[source];
        const auto bytes = BytesOf(image.bufferView);
        if (!texture) texture = std::make_shared<Texture>(Bitmap::Decode(std::string(bytes.begin(), bytes.end())));
        return texture;
    }

    Material ReadMaterial(const tinygltf::Material& source) {
        Material material;
        // A default material still fills the slot, which keeps the indices of later materials
        // right.
        if (wanted == GltfMaterials::Skip) return material;
        const auto& base = source.pbrMetallicRoughness;
        if (base.baseColorTexture.index >= 0) material.texture = ReadTexture(base.baseColorTexture.index);
        material.color = ToColor(ToVector(base.baseColorFactor, Vector4(1)));
        // The factor has three numbers, so alpha comes from the fallback, 1. An empty list means
        // black.
        material.emission = ToColor(ToVector(source.emissiveFactor, {0, 0, 0, 1}));
        if (source.alphaMode == "MASK") material.blend = Blend::Cutout;
        if (source.alphaMode == "BLEND") material.blend = Blend::Alpha;
        material.twoSided = source.doubleSided;
        material.unlit = source.extensions.contains("KHR_materials_unlit");
        // Extras are read last, so whatever they set replaces the values taken from glTF's own
        // fields.
        if (const Json extras = ExtrasOf(source); extras.IsMap()) {
            FieldContext context;
            Codec<Material>::Read(material, extras, context);
        }
        return material;
    }

    std::shared_ptr<const Mesh> ReadMesh(const tinygltf::Mesh& mesh) const {
        std::vector<MeshPart> parts;
        for (const auto& primitive : mesh.primitives) {
            // Strips, fans, lines and points are refused, because ReadIndices takes the indices in
            // groups of three.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) Fail("only lists of triangles can be drawn");
            MeshPart& part = parts.emplace_back();
            // A primitive may have no material, and its part then keeps the default. Any other
            // index outside the list fails.
            if (primitive.material != -1) part.material = Pick(materials, primitive.material, "material");
            part.baked = primitive.attributes.contains("COLOR_1");
            part.vertices = ReadVertices(primitive.attributes);
            part.indices = ReadIndices(primitive.indices, part.vertices.size());
        }
        return std::make_shared<Mesh>(std::move(parts));
    }

    // Builds one Vertex for each position and fills in the attributes that are present; a missing
    // one keeps the default of Vertex.
    std::vector<Vertex> ReadVertices(const std::map<std::string, int>& attributes) const {
        if (!attributes.contains("POSITION")) Fail("it has no positions");
        std::vector<Vertex> vertices;
        const auto read = [&](const std::string& name, void (*set)(Vertex&, Vector4)) {
            if (!attributes.contains(name)) return;
            const Items items = ReadItems(attributes.at(name));
            // Positions set the number of vertices, so they must be read first; each other
            // attribute is then compared with that count.
            if (name == "POSITION") vertices.resize(items.Count());
            if (items.Count() != vertices.size()) Fail("{} does not have one item for each position", name);
            for (size_t i = 0; i < vertices.size(); ++i) set(vertices[i], items[i]);
        };
        // Normals are mirrored like positions, or the light would fall from the wrong side in x.
        read("POSITION", [](Vertex& vertex, Vector4 value) { vertex.position = Vector3(value) * kMirror; });
        read("NORMAL", [](Vertex& vertex, Vector4 value) { vertex.normal = Vector3(value) * kMirror; });
        read("TEXCOORD_0", [](Vertex& vertex, Vector4 value) { vertex.uv = value; });
        read("COLOR_0", [](Vertex& vertex, Vector4 value) { vertex.tint = ToBytes(ToColor(value)); });
        read("COLOR_1", [](Vertex& vertex, Vector4 value) { vertex.light = ToBytes(ToColor(value)); });
        // Limits joint numbers to 0 to 255 before they are stored. Whether the skin has such a
        // joint is checked in CheckJoints, once a node pairs mesh and skin.
        read("JOINTS_0", [](Vertex& vertex, Vector4 value) { vertex.joints = glm::clamp(value, 0.0f, 255.0f); });
        read("WEIGHTS_0", [](Vertex& vertex, Vector4 value) { vertex.weights = ToBytes(ToColor(value)); });
        return vertices;
    }

    std::vector<uint32_t> ReadIndices(int accessor, size_t vertexCount) const {
        std::vector<uint32_t> indices;
        // Without indices each vertex is used once, in order: 0, 1, 2 and so on.
        if (accessor == -1) {
            indices.resize(vertexCount);
            std::iota(indices.begin(), indices.end(), 0);
        } else {
            for (const Items items = ReadItems(accessor); const double index : items.numbers) {
                if (index < 0 || index >= vertexCount) Fail("there is no vertex {}", index);
                indices.push_back(index);
            }
        }
        if (indices.size() % 3 != 0) Fail("its last triangle is not whole");
        // Mirroring reverses the winding of a triangle, so two corners are swapped to turn its
        // front outwards again: 0, 1, 2 becomes 0, 2, 1.
        for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        return indices;
    }

    ModelSkin ReadSkin(const tinygltf::Skin& source) const {
        const size_t count = source.joints.size();
        if (count == 0 || count > ModelSkin::kMaxJoints) Fail("a skin has 1 to {} joints", ModelSkin::kMaxJoints);
        // Called only for its check, so that the joints in the skin are known to be nodes of this
        // file.
        for (const int joint : source.joints) Pick(gltf.nodes, joint, "node");
        ModelSkin skin{source.joints, std::vector(count, Matrix(1))};
        // Without matrices the identities set above stand, one for each joint.
        if (source.inverseBindMatrices == -1) return skin;
        const Items items = ReadItems(source.inverseBindMatrices);
        // More matrices than joints are allowed, and the surplus is ignored.
        if (items.width != 16 || items.Count() < count) Fail("a skin lacks a matrix for each joint");
        for (size_t i = 0; i < count; ++i) skin.inverseBinds[i] = ToMirroredMatrix(&items.numbers[i * 16]);
        return skin;
    }

    // Mirrors a transform on both sides, so that it takes mirrored points to mirrored points.
    // Numbers come column by column, and one changes sign if exactly one of its column and row is
    // the first: number 12, the x of the translation, is negated, while number 0 is negated twice
    // and so kept.
    static Matrix ToMirroredMatrix(const double* numbers) {
        Matrix matrix;
        for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = (i / 4 == 0) != (i % 4 == 0) ? -numbers[i] : numbers[i];
        return matrix;
    }

    ModelNode ReadNode(const tinygltf::Node& source) const {
        // The node is added to the model only after this returns, so the size is its own index: a
        // fourth node without a name is called "Node3".
        ModelNode node{.name = source.name.empty() ? fmt::format("Node{}", model->nodes.size()) : source.name,
                       .children = source.children,
                       .mesh = source.mesh,
                       .skin = source.skin,
                       .extras = ExtrasOf(source)};
        if (source.matrix.size() == 16) {
            const Matrix matrix = ToMirroredMatrix(source.matrix.data());
            node.position = matrix[3];
            // Rotation comes from the z and y axes alone, so a mirroring in the matrix is lost
            // here. The negative determinant below shows it, and the scale's x takes the sign.
            node.rotation = LookRotation(matrix[2], matrix[1]);
            for (int axis = 0; axis < 3; ++axis) node.scale[axis] = glm::length(Vector3(matrix[axis]));
            if (glm::determinant(matrix) < 0) node.scale.x *= -1;
        } else {
            // Missing parts fall back to no turn, no shift and a scale of 1. The scale needs no
            // mirroring, because it acts along the axes whichever way x points.
            const Vector4 rotation = ToVector(source.rotation, {0, 0, 0, 1}) * kMirrorRotation;
            node.position = Vector3(ToVector(source.translation, {})) * kMirror;
            node.rotation = glm::normalize(Quaternion(rotation.w, rotation.x, rotation.y, rotation.z));
            node.scale = ToVector(source.scale, Vector4(1));
        }
        if (!IsFinite(node.position) || !IsFinite(node.scale)) Fail("its placement is no number");
        if (node.mesh == -1) return node;
        // Meshes and skins are already complete at this point, so both indices can be checked
        // against the model.
        const Mesh& mesh = *Pick(model->meshes, node.mesh, "mesh");
        if (node.skin != -1) CheckJoints(mesh, Pick(model->skins, node.skin, "skin"));
        return node;
    }

    // Checks all four joint numbers of each vertex, even where the weight is 0. This can't be done
    // in ReadMesh, because only a node says which skin goes with which mesh.
    static void CheckJoints(const Mesh& mesh, const ModelSkin& skin) {
        for (const MeshPart& part : mesh.Parts()) {
            for (const Vertex& vertex : part.vertices) {
                for (int i = 0; i < 4; ++i) Pick(skin.joints, vertex.joints[i], "joint");
            }
        }
    }

    void LinkNodes() {
        auto& nodes = model->nodes;
        for (int parent = 0; parent < std::ssize(nodes); ++parent) {
            for (const int child : nodes[parent].children) {
                // Sets the parent and looks at the old value in one step. Anything but -1 means
                // that the node was already claimed, also when one parent lists the same child
                // twice.
                if (std::exchange(Pick(nodes, child, "node").parent, parent) != -1) {
                    Fail("node {} has two parents", child);
                }
            }
        }
        for (const ModelNode& node : nodes) {
            // Climbs from each node to its root. In a ring the climb would never reach -1, so the
            // count stops it: 128 ancestors pass, and the 129th fails.
            for (int depth = 0, above = node.parent; above != -1; above = nodes[above].parent) {
                if (++depth > kDeepestNode) Fail("node {} lies inside itself, or too deep", node.name);
            }
        }
    }

    void ReadChannels(const tinygltf::Animation& animation, std::vector<ModelChannel>& channels) const {
        using enum ModelChannel::Property;
        for (const auto& source : animation.channels) {
            const std::string& path = source.target_path;
            // Channels for other properties, such as morph weights, are left out without an error.
            if (path != "translation" && path != "rotation" && path != "scale") continue;
            Pick(gltf.nodes, source.target_node, "node");
            const auto& sampler = Pick(animation.samplers, source.sampler, "sampler");
            ModelChannel channel{source.target_node,
                                 path == "rotation" ? Rotation
                                 : path == "scale"  ? Scale
                                                    : Position,
                                 sampler.interpolation == "STEP"};
            const Items times = ReadItems(sampler.input), values = ReadItems(sampler.output);
            channel.times.assign(times.numbers.begin(), times.numbers.end());
            // Equal neighbouring times are accepted; only a step backwards or an empty list fails.
            if (channel.times.empty() || !std::ranges::is_sorted(channel.times)) Fail("its times do not ascend");

            // A spline's key is a value between two tangents. It is played as straight lines through the values.
            const size_t perKey = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
            if (values.Count() != channel.times.size() * perKey) Fail("it lacks one value for each time");
            const Vector4 mirror = channel.property == Rotation   ? kMirrorRotation
                                   : channel.property == Position ? Vector4(kMirror, 1)
                                                                  : Vector4(1);
            // Starts at the middle of each key. A spline with 2 keys has 6 values, of which 1 and
            // 4 are taken; with one value to a key it starts at 0 and takes them all. Scales are
            // multiplied by 1 and so stay as they are.
            for (size_t i = perKey / 2; i < values.Count(); i += perKey) channel.values.push_back(values[i] * mirror);
            channels.push_back(std::move(channel));
        }
    }

    // Held by reference, so the file must outlive the Reader. Its path is still needed after
    // `spent` has been emptied, to find pictures beside the model.
    const AssetFile& file;
    const GltfMaterials wanted;
    std::string* const spent;
    tinygltf::Model gltf;
    std::vector<Material> materials;
    std::map<int, std::shared_ptr<Texture>> embedded;
    const std::shared_ptr<Model> model = std::make_shared<Model>();
};

}  // namespace

std::shared_ptr<Model> ReadGltf(const AssetFile& file, GltfMaterials materials) {
    return Reader(file, materials).Read();
}

std::shared_ptr<Model> ReadGltf(AssetFile&& file, GltfMaterials materials) {
    // The Reader gets the same file twice, once to read and once as the string to empty, so the
    // caller's object is left without its bytes.
    return Reader(file, materials, &file.bytes).Read();
}

}  // namespace nf
