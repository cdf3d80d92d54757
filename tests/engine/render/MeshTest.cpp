#include "engine/render/Mesh.h"

#include "support/EngineTest.h"

namespace nf {
namespace {

TEST(MeshTest, APosedVertexFollowsItsJointsByTheirSharesOfItsWeight) {
    const std::vector<Matrix> joints = {ComposeMatrix({2, 0, 0}, {}, Vector3(1)), ComposeMatrix({}, {}, {1, 3, 1})};
    // Weights that do not add up to a whole are shared out as if they did.
    std::vector<Vertex> vertices = {
        {.position = {1, 2, 3}, .normal = {0, 1, 0}, .joints = {0, 1, 0, 0}, .weights = {51, 51, 0, 0}},
        {.position = {1, 2, 3}, .normal = {0, 1, 0}, .joints = {1, 0, 0, 0}, .weights = {255, 0, 0, 0}},
    };
    std::vector<PosedVertex> posed;
    Pose(vertices, joints, posed);
    ASSERT_EQ(posed.size(), 2u);
    EXPECT_EQ(posed[0].position, Vector3(2, 4, 3));
    EXPECT_EQ(posed[0].normal, Vector3(0, 2, 0));
    EXPECT_EQ(posed[1].position, Vector3(1, 6, 3));
    EXPECT_EQ(posed[1].normal, Vector3(0, 3, 0));
}

TEST(MeshTest, OnlyTheTrianglesPlainlyTurnedAwayFromTheEyeAreLeftOut) {
    // Two triangles in the plane z = 0: the first's front faces +z, the second's -z.
    const std::vector<PosedVertex> posed = {{{0, 0, 0}, {}}, {{1, 0, 0}, {}}, {{0, 1, 0}, {}}};
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 1};
    const struct {
        const char* seen;
        Vector3 eye;
        bool mirrored;
        std::vector<uint32_t> kept;
    } cases[] = {
        {"from +z", {0.2f, 0.2f, 5}, false, {0, 1, 2}},
        {"from -z", {0.2f, 0.2f, -5}, false, {0, 2, 1}},
        // Mirrored, the device takes the other winding as the front.
        {"mirrored, from +z", {0.2f, 0.2f, 5}, true, {0, 2, 1}},
        // Seen nearly edge on, both are left to the device.
        {"edge on", {30, 0, 0.001f}, false, {0, 1, 2, 0, 2, 1}},
    };
    std::vector<uint32_t> kept = {7};
    for (const auto& each : cases) {
        KeepFacing(posed, indices, each.eye, each.mirrored, kept);
        EXPECT_EQ(kept, each.kept) << each.seen;
    }
}

}  // namespace
}  // namespace nf
