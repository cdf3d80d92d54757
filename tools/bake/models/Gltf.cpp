/*
 * Turns a ModelFile into the bytes of one binary glTF file, mirroring x on the way. An Encoder
 * adds the nodes with their meshes and materials, then the skin, then the animations, and
 * serialises the finished scene at the end. Numeric data goes through Store, which appends it to a
 * single buffer and describes it with a new view and accessor. Several steps then amend or
 * withdraw that newest accessor, so they must directly follow the store they belong to. Nodes keep
 * their order, so an index into the ModelFile's nodes is also valid in the output.
 */
#include "bake/models/Gltf.h"

#include <tiny_gltf.h>

#include <sstream>

#include "bake/Bake.h"

namespace nf::bake {
namespace {

/// glTF is right-handed; the border mirrors x.
constexpr Vector3 kMirror{-1, 1, 1};
// For a quaternion stored as x, y, z, w. Mirroring x keeps turns about x and reverses those about
// y and z: (0, 0.7, 0, 0.7) becomes (0, -0.7, 0, 0.7).
constexpr Vector4 kMirrorRotation{1, -1, -1, 1};

// Converts recursively. What is no bool, string, number, array or null is taken as an object.
tinygltf::Value ValueOf(const Json& json) {
    using tinygltf::Value;
    if (json.IsBool()) return Value(json.AsBool());
    if (json.IsString()) return Value(json.AsString());
    if (json.IsNumber()) {
        const double number = json.AsNumber();
        // Whole numbers are stored as integers and the rest as doubles: 2.0 becomes the integer 2,
        // while 0.5 stays 0.5.
        return number == RoundToInt(number) ? Value(RoundToInt(number)) : Value(number);
    }
    if (json.IsArray()) {
        Value::Array items;
        for (const Json& item : json.Items()) items.push_back(ValueOf(item));
        return Value(items);
    }
    if (json.IsNull()) return {};
    Value::Object members;
    for (const auto& [key, member] : json.Members()) members[key] = ValueOf(member);
    return Value(members);
}

// The added half makes the cut to whole bytes round to the nearest: 0.5 gives 127.5 + 0.5 = 128,
// and 1 gives 255.5, cut to 255. Values outside 0 to 1 are clamped first, as they would not fit a
// byte.
glm::u8vec4 Bytes(Vector4 color) {
    return glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
}

// Keeps references to the file and the finishes, so both must outlive it. The model grows with
// each call, so one Encoder serves for one Encode.
class Encoder {
public:
    Encoder(const ModelFile& file, const Finishes& finishes) : file(file), finishes(finishes) {}

    std::string Encode() {
        gltf.asset.version = "2.0";
        gltf.defaultScene = 0;
        gltf.scenes.emplace_back();
        gltf.buffers.emplace_back().data.resize(4);  // A buffer may not be empty.
        // Nodes are added in the file's order because joints, parents and animation channels refer
        // to them by index.
        for (const ModelFile::Node& node : file.nodes) AddNode(node);
        if (!file.joints.empty()) AddSkin();
        for (const ModelAnimation& animation : file.animations) AddAnimation(animation);
        std::ostringstream bytes;
        // The two flags ask for no pretty printing and for the binary form.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&gltf, bytes, false, true)) Fail("cannot encode the model");
        return bytes.str();
    }

private:
    /// Stores what `read` makes of each item, and returns the accessor.
    template <class Items, class Read>
    int Store(const Items& items, int type, int component, Read read) {
        // The element type is whatever `read` returns, so `type` and `component` must describe
        // exactly that layout. The expression in decltype is not evaluated, so an empty list is no
        // problem here.
        std::vector<decltype(read(items[0]))> values;
        values.reserve(items.size());
        for (const auto& item : items) values.push_back(read(item));
        const auto bytes = std::as_bytes(std::span(values));

        std::vector<unsigned char>& data = gltf.buffers[0].data;
        tinygltf::BufferView& view = gltf.bufferViews.emplace_back();
        view.buffer = 0;
        // The old end of the buffer is where the new data starts, so it must be read before the
        // resize. No padding is added: the offsets stay aligned because the buffer begins with 4
        // bytes and the items' sizes are multiples of 4.
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        data.resize(data.size() + bytes.size());
        std::ranges::copy(bytes, reinterpret_cast<std::byte*>(data.data() + view.byteOffset));

        tinygltf::Accessor& accessor = gltf.accessors.emplace_back();
        accessor.bufferView = std::ssize(gltf.bufferViews) - 1;
        accessor.type = type;
        accessor.componentType = component;
        accessor.count = values.size();
        return std::ssize(gltf.accessors) - 1;
    }

    template <class Items, class Read>
    int StoreFloats(const Items& items, int type, Read read) {
        return Store(items, type, TINYGLTF_COMPONENT_TYPE_FLOAT, read);
    }

    template <class Read>
    int StoreColors(const Mesh& mesh, Read read) {
        const int accessor = Store(mesh.vertices, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, read);
        // Makes readers take the bytes 0 to 255 as 0 to 1.
        gltf.accessors.back().normalized = true;
        return accessor;
    }

    void AddNode(const ModelFile::Node& source) {
        // Taken before the node is added, so it is the index that the node will get. A parent must
        // already be in the list, or at() throws.
        const int index = std::ssize(gltf.nodes);
        (source.parent < 0 ? gltf.scenes[0].nodes : gltf.nodes.at(source.parent).children).push_back(index);
        tinygltf::Node& node = gltf.nodes.emplace_back();
        node.name = source.name;
        node.translation = {-source.position.x, source.position.y, source.position.z};
        node.rotation = {source.rotation.x, -source.rotation.y, -source.rotation.z, source.rotation.w};
        node.extras = ValueOf(source.extras);

        tinygltf::Mesh mesh;
        for (const auto& [material, triangles] : source.surfaces) {
            if (!triangles.indices.empty()) mesh.primitives.push_back(PrimitiveOf(triangles, material, source));
        }
        // A node without triangles stays in the scene as a bare transform, which can still carry
        // children, extras or a joint.
        if (mesh.primitives.empty()) return;
        node.mesh = std::ssize(gltf.meshes);
        // The file has at most one skin, so its index is 0 even though AddSkin runs after all the
        // nodes.
        node.skin = source.skinned ? 0 : -1;
        gltf.meshes.push_back(std::move(mesh));
    }

    tinygltf::Primitive PrimitiveOf(const Mesh& mesh, const std::string& material, const ModelFile::Node& node) {
        using V = const Vertex&;
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = MaterialIndex(material);

        auto& attributes = primitive.attributes;
        attributes["POSITION"] =
            StoreFloats(mesh.vertices, TINYGLTF_TYPE_VEC3, [](V v) { return v.position * kMirror; });
        const auto [min, max] = mesh.Extent();
        // Mirroring swaps the ends of the x range: 1 to 3 becomes -3 to -1. This has to come
        // before the normals are stored, while the positions are still the latest accessor.
        gltf.accessors.back().minValues = {-max.x, min.y, min.z};
        gltf.accessors.back().maxValues = {-min.x, max.y, max.z};
        attributes["NORMAL"] = StoreFloats(mesh.vertices, TINYGLTF_TYPE_VEC3, [](V v) { return v.normal * kMirror; });
        attributes["TEXCOORD_0"] = StoreFloats(mesh.vertices, TINYGLTF_TYPE_VEC2, [](V v) { return v.uv; });
        attributes["COLOR_0"] = StoreColors(mesh, [](V v) { return Bytes(v.color); });
        // Halving lets light of up to 2 fit in a byte: 1 is stored as 128 and 2 as 255. Anything
        // brighter is clamped.
        if (node.lit) attributes["COLOR_1"] = StoreColors(mesh, [](V v) { return Bytes({v.light / 2.0f, 1}); });
        if (node.skinned) {
            attributes["JOINTS_0"] = Store(mesh.vertices, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                           [](V v) { return v.joints; });
            attributes["WEIGHTS_0"] = StoreFloats(mesh.vertices, TINYGLTF_TYPE_VEC4, [](V v) { return v.weights; });
        }
        std::vector<uint32_t> indices = mesh.indices;
        // Mirroring turns each triangle inside out, and swapping two corners turns it back: 0, 1,
        // 2 becomes 0, 2, 1. The indices must come in threes.
        for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        primitive.indices =
            Store(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, [](uint32_t i) { return i; });
        return primitive;
    }

    // Adds a material when a mesh first asks for it, so materials that no mesh uses stay out of
    // the file.
    int MaterialIndex(const std::string& name) {
        const auto known = std::ranges::find(gltf.materials, name, &tinygltf::Material::name);
        if (known != gltf.materials.end()) return known - gltf.materials.begin();
        if (!finishes.contains(name)) Fail("there is no material {}", name);
        const Finish& finish = finishes.at(name);

        tinygltf::Material& material = gltf.materials.emplace_back();
        material.name = name;
        material.pbrMetallicRoughness.baseColorFactor = {finish.color.r, finish.color.g, finish.color.b,
                                                         finish.color.a};
        // glTF takes a missing metallic factor as 1, so 0 has to be set.
        material.pbrMetallicRoughness.metallicFactor = 0;
        material.doubleSided = finish.twoSided;
        std::vector<Json::Member> extras{{"blend", Json::String(NameOf(finish.blend))},
                                         {"unlit", Json::Bool(finish.glows)},
                                         {"decal", Json::Bool(finish.decal)}};
        if (!finish.texture.empty()) extras.emplace_back("texture", Json::String("Textures/" + finish.texture));
        material.extras = ValueOf(Json::Map(extras));
        return std::ssize(gltf.materials) - 1;
    }

    void AddSkin() {
        tinygltf::Skin& skin = gltf.skins.emplace_back();
        skin.joints = file.joints;
        skin.inverseBindMatrices = StoreFloats(file.joints, TINYGLTF_TYPE_MAT4, [&](int joint) {
            Matrix bind(1);
            // Walks from the joint up to its root, putting each parent's transform on the left.
            // The result takes the joint's space to the model's.
            for (int i = joint; i >= 0; i = file.nodes[i].parent) {
                bind = ComposeMatrix(file.nodes.at(i).position, file.nodes[i].rotation, Vector3(1)) * bind;
            }
            const Matrix mirror = ComposeMatrix({}, {}, kMirror);
            // Mirroring on both sides expresses the matrix in glTF's space. For a joint at x = 2
            // the inverse moves by -2, which becomes +2, and that fits the joint's mirrored place
            // at -2.
            return mirror * glm::inverse(bind) * mirror;
        });
    }

    void AddAnimation(const ModelAnimation& source) {
        using Property = ModelChannel::Property;
        tinygltf::Animation& animation = gltf.animations.emplace_back();
        animation.name = source.name;
        animation.extras = ValueOf(source.extras);
        for (const ModelChannel& keys : source.channels) {
            tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
            // The sampler is added just below, so the present count is its index. Each channel has
            // a sampler of its own, though the accessors behind it may be shared.
            channel.sampler = std::ssize(animation.samplers);
            channel.target_node = keys.node;
            // The names stand in the order of the values of Property, which index them.
            channel.target_path = std::array{"translation", "rotation", "scale"}[static_cast<int>(keys.property)];

            tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
            sampler.interpolation = keys.stepped ? "STEP" : "LINEAR";
            sampler.input = StoreFloats(keys.times, TINYGLTF_TYPE_SCALAR, [](float time) { return time; });
            // Key times must ascend, since the first and last are taken as the range, and a
            // channel without keys throws here. The range is set before Share, which may remove
            // this accessor.
            gltf.accessors.back().minValues = {keys.times.at(0)};
            gltf.accessors.back().maxValues = {keys.times.back()};
            sampler.input = Share(sampler.input);
            // Only positions change sign. A scale along x is the same on either side of the
            // mirror.
            const Vector3 mirror = keys.property == Property::Position ? kMirror : Vector3(1);
            sampler.output =
                keys.property == Property::Rotation
                    ? StoreFloats(keys.values, TINYGLTF_TYPE_VEC4, [](Vector4 q) { return q * kMirrorRotation; })
                    : StoreFloats(keys.values, TINYGLTF_TYPE_VEC3, [&](Vector4 v) { return Vector3(v) * mirror; });
            sampler.output = Share(sampler.output);
        }
    }

    /// Takes the latest accessor back if an earlier one holds the same. Most of a clip library's do.
    int Share(int latest) {
        // Works only on what was stored last, whose bytes run to the buffer's end. The type
        // belongs to the key because four scalars and one four-part vector can have equal bytes.
        // The component type does not, as floats are all that comes here.
        std::vector<unsigned char>& data = gltf.buffers[0].data;
        const auto start = data.begin() + gltf.bufferViews.back().byteOffset;
        const auto [entry, isNew] = shared.try_emplace({gltf.accessors.back().type, {start, data.end()}}, latest);
        // An earlier twin exists, so the bytes, the view and the accessor are all removed, and the
        // caller gets the twin's index instead of `latest`.
        if (!isNew) {
            data.erase(start, data.end());
            gltf.bufferViews.pop_back();
            gltf.accessors.pop_back();
        }
        return entry->second;
    }

    const ModelFile& file;
    const Finishes& finishes;
    tinygltf::Model gltf;
    std::map<std::pair<int, std::string>, int> shared;  ///< Accessors, by their type and bytes.
};

}  // namespace

std::string EncodeGlb(const ModelFile& file, const Finishes& finishes) {
    return Encoder(file, finishes).Encode();
}

void WriteModel(Job& job, const std::string& path, const ModelFile& file, const Finishes& finishes) {
    job.Write(path + std::string(Model::kExtension), EncodeGlb(file, finishes));
}

}  // namespace nf::bake
