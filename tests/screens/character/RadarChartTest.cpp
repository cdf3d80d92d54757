/*
 * Spawns a chart from JSON under a bare canvas, builds it with SetRadarChart and checks the
 * resulting mesh, without a window or a server. The tests share one vertex order: the centre comes
 * first, then the corners, then the outline's pairs. SetRadarChart has to run before size, ratios
 * or mesh are read, while a later SetRatioList brings the mesh up to date by itself.
 */
#include "screens/character/RadarChart.h"

#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

class RadarChartTest : public EngineTest {
protected:
    Handle<RadarChart> Chart(std::string_view fields) {
        // The fields are pasted between the braces as they are, so they must be comma-separated
        // JSON members. The size of 10 differs from every expected result, which makes the chart's
        // own resizing visible.
        const std::string json = R"({"UiRect": {"size": 10}, "RadarChart": {)" + std::string(fields) + "}}";
        return Spawn(json, canvas)->GetComponent<RadarChart>();
    }

    Handle<SceneObject> canvas = Spawn(R"({"UiRect": {}, "Canvas": {}})");
};

TEST_F(RadarChartTest, FewerThanThreeSidesDrawATriangleAndTheListKeepsItsExtraRatios) {
    // Counts below 3 are raised to 3. The mesh then has a centre and 3 corners, 4 vertices, and 3
    // triangles of 3 indices, 9 in all; the outline width of 0 adds nothing. The size is twice the
    // radius, 2 * 50 = 100.
    for (const int sides : {0, 1, 2, 3}) {
        const auto chart =
            Chart(R"("m_Radius": 50, "m_OutlineWidth": 0, "m_RatioList": [1, 1, 1, 1, 1], "m_SideCount": )" +
                  std::to_string(sides));
        chart->SetRadarChart();
        EXPECT_EQ(chart->SideCount(), 3);
        EXPECT_EQ(chart->GetRect().SizeDelta(), Vector2(100));
        EXPECT_EQ(chart->GetRatioList().size(), 5u) << "a longer list is not shortened";
        const UiMesh& mesh = chart->GetMesh();
        EXPECT_EQ(mesh.vertices.size(), 4u) << sides;
        EXPECT_EQ(mesh.indices.size(), 9u) << sides;
    }
}

TEST_F(RadarChartTest, CornersStartStraightUpAndGoClockwiseAtTheirRatios) {
    const auto chart = Chart(R"("m_Radius": 100, "m_SideCount": 4, "m_OutlineWidth": 0)");
    chart->SetRadarChart();
    ASSERT_EQ(chart->GetRatioList(), std::vector<float>(4, 1.0f));
    chart->SetRatioList({0.5f, 1, 0.25f});  // the fourth keeps its ratio
    const auto& v = chart->GetMesh().vertices;
    ASSERT_EQ(v.size(), 5u);
    // Each corner lies at radius times ratio: up 100 * 0.5 = 50, right 100, down 100 * 0.25 = 25,
    // and left 100 with the ratio it kept.
    EXPECT_NEAR(v[0].position.x, 0, 1e-4f);
    EXPECT_NEAR(v[1].position.y, 50, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 100, 1e-3f);
    EXPECT_NEAR(v[3].position.y, -25, 1e-3f);
    EXPECT_NEAR(v[4].position.x, -100, 1e-3f);
    // Texture coordinates follow the angle, not the ratio.
    EXPECT_NEAR(v[1].uv.y, 1, 1e-4f);
    EXPECT_NEAR(v[3].uv.y, 0, 1e-4f);
    EXPECT_EQ(chart->GetMesh().indices.back(), 1u) << "the closing triangle ends on the first corner";
}

TEST_F(RadarChartTest, TheOutlineIsABandOutsideEachEdge) {
    const auto chart = Chart(R"("m_Radius": 100, "m_SideCount": 4, "m_OutlineWidth": 10, "m_OutlineColor": "#FF0000")");
    chart->SetRadarChart();
    const UiMesh& mesh = chart->GetMesh();
    // The fill has a centre and 4 corners. The outline adds an outer and an inner vertex for each
    // corner, 8 more, and two triangles for each of the 4 edges.
    ASSERT_EQ(mesh.vertices.size(), 5u + 8u);
    EXPECT_EQ(mesh.indices.size(), 3u * (4 + 8));
    // Corner 0's outer vertex lies beyond it, along the bisector of its two edges, by the width.
    EXPECT_NEAR(mesh.vertices[5].position.x, 0, 1e-3f);
    EXPECT_NEAR(mesh.vertices[5].position.y, 110, 1e-3f);
    EXPECT_EQ(mesh.vertices[6].position, mesh.vertices[1].position);
    EXPECT_EQ(mesh.vertices[5].color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace nf
