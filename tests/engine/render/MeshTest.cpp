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

}  // namespace
}  // namespace nf
