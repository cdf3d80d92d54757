/*
 * Compares the layer numbers that the content gives by name with the constants in LayerTools, and
 * pins the masks built from them. If only one side were renumbered, the code would go on compiling
 * while its masks picked out the wrong layers.
 */
#include "framework/LayerTools.h"

#include "support/EngineTest.h"

namespace nf {
namespace {

using LayerToolsTest = EngineTest;

TEST_F(LayerToolsTest, ContentAndCodeAgreeOnTheNumbers) {
    using L = LayerTools;
    const std::map<std::string, int> layers{{"Default", L::DefaultLayer},
                                            {"Water", L::Water},
                                            {"UI", L::UILayer},
                                            {"Player", L::PlayerLayer},
                                            {"Wall", L::Wall},
                                            {"Ground", L::Ground},
                                            {"LevelThing", L::LevelThing},
                                            {"Enemy", L::EnemyLayer},
                                            {"EnemyWeapon", L::EnemyWeapon},
                                            {"PlayerGetHit", L::PlayerGetHitLayer},
                                            {"EnemyPartLayer", L::EnemyPartLayer},
                                            {"LevelAreaTrigger", L::LevelAreaTriggerLayer},
                                            {"Debris", L::DebrisLayer},
                                            {"Preview", L::PreviewLayer},
                                            {"Hands", L::HandsLayer},
                                            {"Ammo", L::AmmoLayer}};
    for (const auto& [name, number] : layers) EXPECT_EQ(LayerIndex(name), number) << name;

    // Each mask sets one bit for each layer number. 1985 is 1 + 64 + 128 + 256 + 512 + 1024, so
    // layers 0 and 6 to 10; 4481 is layers 0, 7, 8 and 12; 4993 adds layer 9 to those.
    EXPECT_EQ(L::LookPointBlockMask.bits, 1985u);
    EXPECT_EQ(L::EnemyBossLaserDetectMask.bits, 4481u);
    EXPECT_EQ(L::EnemyShootMask.bits, 4993u);
    EXPECT_EQ(L::AmmoRaycast.bits, 9105u);
    // A mask has 32 bits, so layer 38 wraps round to 38 - 32 = 6.
    EXPECT_TRUE(L::IsInLayerMask(38, L::AddLayer({}, L::PlayerLayer)));
}

}  // namespace
}  // namespace nf
