/*
 * Writes small binary glTF files into a scratch package, loads them as models and checks the
 * objects, skins and meshes that result, or the error that names a bad file. Glb packs one skinned
 * triangle and can change a single JSON value in it, which lets a test break exactly one thing.
 * BlocksGlb packs large meshes whose data lie in a chosen order within the buffer. Tests that draw
 * read pixels from captured pictures, and those of broken files rewrite the same asset name for
 * each case.
 */
#include "engine/render/Model.h"

#include <nlohmann/json.hpp>

#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "support/Screenshot.h"

namespace nf {
namespace {

/// A triangle that faces +z and follows the bone "Hand", which hangs below "Arm".
constexpr const char* kTriangle = R"({
    "asset": {"version": "2.0"},
    "buffers": [{"byteLength": 48}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                  {"bufferView": 1, "componentType": 5121, "type": "SCALAR", "count": 3},
                  {"bufferView": 1, "componentType": 5121, "type": "VEC4", "count": 3}],
    "materials": [{"extras": {"unlit": true}}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
    "skins": [{"joints": [2]}],
    "nodes": [{"name": "Skin", "mesh": 0, "skin": 0, "extras": {"tag": "Flesh"}},
              {"name": "Arm", "children": [2], "translation": [1, 0, 0]}, {"name": "Hand", "translation": [-1, 0, 0]}]})";

// Both arguments are optional and work as a pair: a JSON pointer to the place to set, and the JSON
// text to put there. The buffer itself stays the same, so a changed count or offset then disagrees
// with it.
std::string Glb(const char* pointer = nullptr, const char* value = nullptr) {
    auto document = nlohmann::json::parse(kTriangle);
    if (pointer) document[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
    std::string text = document.dump();
    // A chunk's length has to be a multiple of 4, and JSON is padded with spaces, which a parser
    // skips: 701 bytes become 704.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    // The 36 bytes of corners and 12 of indices match the two buffer views and the 48 bytes
    // declared. The nine spare index bytes are zero, so that accessor 2 can read all twelve as
    // three sets of four joints.
    const struct {
        float corners[9] = {-1, -1, 0, 1, -1, 0, 0, 1, 0};
        uint8_t indices[12] = {0, 1, 2};
    } data;
    const auto bytes = [](const auto& plain) {
        return std::string(reinterpret_cast<const char*>(&plain), sizeof plain);
    };
    const auto word = [&](uint32_t number) { return bytes(number); };
    // The zero that ends the chunk's name is added as a character, because appending a string
    // literal would stop at it.
    const std::string chunks = word(text.size()) + "JSON" + text + word(sizeof data) + "BIN" + '\0' + bytes(data);
    // The length in the header counts the whole file, including the 12 bytes of the header itself.
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

/// A file of meshes of a single part, each of `vertices` points: (point, block, 1), for the point's number and the
/// block of the buffer that it lies in, with the blocks given in each mesh's order.
std::string BlocksGlb(const std::vector<int>& blocks, int vertices) {
    nlohmann::json document = {{"asset", {{"version", "2.0"}}}};
    // Three floats to a point, so a block of 99,999 points takes 1,199,988 bytes. Whole floats
    // always fill multiples of 4, so the binary chunk needs no padding.
    const size_t blockBytes = size_t(vertices) * 3 * sizeof(float);
    document["buffers"] = {{{"byteLength", blockBytes * blocks.size()}}};
    std::vector<float> data;
    for (size_t block = 0; block < blocks.size(); ++block) {
        document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", block * blockBytes}, {"byteLength", blockBytes}});
        for (int point = 0; point < vertices; ++point) data.insert(data.end(), {float(point), float(block), 1});
    }
    for (const int block : blocks) {
        document["accessors"].push_back(
            {{"bufferView", block}, {"componentType", 5126}, {"type", "VEC3"}, {"count", vertices}});
        // The number of meshes so far is also the index of the accessor just added, as both lists
        // grow by one in each pass. Before the first mesh the list is null, whose size is 0.
        document["meshes"].push_back({{"primitives", {{{"attributes", {{"POSITION", document["meshes"].size()}}}}}}});
    }
    std::string text = document.dump();
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const auto word = [](uint32_t number) { return std::string(reinterpret_cast<const char*>(&number), 4); };
    const std::string bin(reinterpret_cast<const char*>(data.data()), data.size() * sizeof(float));
    const std::string chunks = word(text.size()) + "JSON" + text + word(bin.size()) + "BIN" + '\0' + bin;
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

class ModelTest : public EngineTest {
protected:
    ModelTest() { UseScratchPackage(); }
};

TEST_F(ModelTest, NodesBecomeObjectsThatTakeAttachmentsAndMoveTheSkinOfTheirOwnClone) {
    WriteAsset("Body.glb", Glb());
    Spawn(R"({"position": [0, 0, 5], "rotation": [0, 180, 0], "Camera": {}})");
    const auto body = Spawn(R"({"model": "Body", "overrides": {"Hand": {"children": [{"name": "Axe"}]}}})");
    // The file puts the arm at x = 1 and the object stands at -1, because loading mirrors the x
    // axis.
    EXPECT_EQ(body->Find("Arm")->GetTransform().Position(), Vector3(-1, 0, 0));
    EXPECT_EQ(body->Find("Skin")->Tag(), "Flesh");
    EXPECT_TRUE(body->Find("Arm/Hand/Axe"));

    // Only the clone's hand moves. The original must stay at the middle, and the clone must follow
    // its own bones rather than those it was copied from.
    body->Clone()->Find("Arm/Hand")->GetTransform().SetPosition({2.5f, 0, 0});

    // The camera looks along -z, so +x is on the left: the clone shows at column 205, and column
    // 1075, as far to the right of the middle, stays empty.
    const Bitmap picture = CaptureScreen();
    EXPECT_EQ(picture.At(640, 360).r, 1);
    EXPECT_EQ(picture.At(205, 360).r, 1);
    EXPECT_EQ(picture.At(1075, 360).r, 0);
}

TEST_F(ModelTest, ASkinnedSurfaceShowsItsFrontOnlyAndAMirroredOneTheSameSide) {
    WriteAsset("Body.glb", Glb());
    const auto camera = Spawn(R"({"position": [0, 0, 5], "rotation": [0, 180, 0], "Camera": {}})");
    const auto body = Spawn(R"({"model": "Body"})");
    const auto shownAtMiddle = [&] { return CaptureScreen().At(640, 360).r == 1; };
    EXPECT_TRUE(shownAtMiddle());
    // The triangle is symmetrical about x = 0, so mirroring keeps the middle covered and reverses
    // only the winding. The front must still be taken as the front.
    body->GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(shownAtMiddle());
    camera->GetTransform().SetPosition({0, 0, -5});
    // No rotation looks along +z, so from z = -5 the camera now sees the back, which must not be
    // drawn.
    camera->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
    EXPECT_FALSE(shownAtMiddle());
}

TEST_F(ModelTest, ASkinnedSurfaceBurnsAwayInThePatternOfItsOwnMeshWhereverItsBonesTakeIt) {
    WriteAsset("Body.glb", Glb("/materials/0/extras", R"({"unlit": true, "dissolve": "burnt"})"));
    const auto camera = Spawn(R"({"position": [0, 0, 5], "rotation": [0, 180, 0], "Camera": {}})");
    const auto body = Spawn(R"({"model": "Body"})");
    body->Find("Skin")->GetComponent<Renderer>()->SetFloat("burnt", 0.5f);
    const Bitmap here = CaptureScreen();

    // The body and the camera move together: the same part of the surface is gone.
    for (const auto& object : {body, camera}) {
        // Moving both by the same amount keeps the surface at the same place in the picture. A
        // pattern tied to world positions would slide across it and change many pixels.
        object->GetTransform().SetPosition(object->GetTransform().Position() + Vector3(0.75f, 0, 0));
    }
    const Bitmap there = CaptureScreen();
    size_t shown = 0, differing = 0;
    for (size_t red = 0; red < here.pixels.size(); red += here.channels) {
        shown += here.pixels[red] == 255;
        differing += here.pixels[red] != there.pixels[red];
    }
    const size_t pixels = size_t(here.width) * here.height;
    // At least one pixel in a hundred must show, or two empty pictures would count as alike. The
    // few differences allowed leave room for rounding along edges.
    EXPECT_GT(shown, pixels / 100);
    EXPECT_LT(differing, pixels / 1000) << "of " << shown << " shown";
}

TEST_F(ModelTest, EachMeshIsReadWholeWhileTheBufferBehindTheMeshesReadIsLetGo) {
    // Megabytes of points in each block, so that the buffer is let go of between meshes; the third mesh's block lies
    // before the second's, and must outlast the second's reading.
    constexpr int kVertices = 99'999;
    // Releasing everything up to the end of block 2 after the second mesh would lose block 1,
    // which the third mesh still needs.
    const std::vector<int> blocks{0, 2, 1, 3};
    const std::shared_ptr<Model> model = Model::Load(AssetFile{"Blocks", BlocksGlb(blocks, kVertices)});
    ASSERT_EQ(model->meshes.size(), blocks.size());
    for (size_t mesh = 0; mesh < blocks.size(); ++mesh) {
        const std::vector<Vertex>& read = model->meshes[mesh]->Parts().at(0).vertices;
        ASSERT_EQ(read.size(), size_t(kVertices));
        size_t wrong = 0;
        for (int point = 0; point < kVertices; ++point) {
            // Loading negates x, so point 5 of block 2 is expected at (-5, 2, 1). Mismatches are
            // counted so that a fault gives one message rather than thousands.
            wrong += read[point].position != Vector3(-float(point), float(blocks[mesh]), 1);
        }
        EXPECT_EQ(wrong, 0u) << "mesh " << mesh;
    }
}

TEST_F(ModelTest, InconsistentFilesAreRefusedByName) {
    // Each entry sets one value and names the complaint expected. Four points of 12 bytes need 48,
    // but the view has 36; an offset of 40 plus 36 overruns the buffer's 48. Read as joints, the
    // index bytes begin 0, 1, while the skin has a single joint. As key times, the corners begin
    // -1, -1, which do not ascend.
    const std::array<const char*, 3> cases[] = {
        {"/accessors/0/count", "4", "runs past its buffer view"},
        {"/accessors/0/count", "2", "no vertex 2"},
        {"/accessors/0/bufferView", "7", "no buffer view 7"},
        {"/accessors/1/count", "4", "not whole"},
        {"/bufferViews/0/byteOffset", "40", "runs past its buffer"},
        {"/meshes/0/primitives/0/attributes/JOINTS_0", "2", "no joint 1"},
        {"/meshes/0/primitives/0/material", "1", "no material 1"},
        {"/skins/0/joints/0", "3", "no node 3"},
        {"/nodes/0/mesh", "1", "no mesh 1"},
        {"/nodes/0/children", "[2]", "two parents"},
        {"/nodes/2/children", "[1]", "inside itself"},
        {"/materials/0/extras/texture", "\"../Secret\"", "outside the package"},
        {"/animations", R"([{"samplers": [{"input": 0, "output": 0}],
                             "channels": [{"sampler": 0, "target": {"node": 1, "path": "scale"}}]}])",
         "do not ascend"},
    };
    for (const auto& [pointer, value, fault] : cases) {
        WriteAsset("Bad.glb", Glb(pointer, value));
        // The message has to hold both the file's name and the particular fault, so a refusal for
        // some other reason does not pass.
        EXPECT_THAT([] { Assets::Load<Model>("Bad"); }, testing::AllOf(FailsWith("Bad.glb"), FailsWith(fault)));
    }
}

TEST_F(ModelTest, TruncatedModelsPicturesAndLightGridsAreRefusedByName) {
    const std::tuple<std::string, std::string, void (*)()> kinds[] = {
        {"Cut.glb", Glb(), [] { Assets::Load<Model>("Cut"); }},
        {"Cut.png", Bitmap(64, 64).EncodePng(), [] { Assets::Load<Texture>("Cut"); }},
        {"Cut.lightgrid", LightGrid({}, Vector3(1), {2, 2, 2}).Encode(), [] { Assets::Load<LightGrid>("Cut"); }},
    };
    for (const auto& [file, bytes, load] : kinds) {
        // For the model, 10 bytes end inside the 12-byte header, 30 end inside the JSON, and 20
        // short of the whole leaves the JSON intact but cuts the buffer.
        for (const size_t size : {size_t(0), size_t(10), size_t(30), bytes.size() / 2, bytes.size() - 20}) {
            WriteAsset(file, bytes.substr(0, size));
            EXPECT_THAT(std::function(load), FailsWith(file)) << size;
        }
        // The whole file must load under the same name, which shows that the cut caused the
        // refusals and that a failed load does not stick.
        WriteAsset(file, bytes);
        EXPECT_NO_THROW(load());
    }
}

}  // namespace
}  // namespace nf
