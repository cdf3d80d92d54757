// The island's ways are open wherever they look open: nothing stands in the field's arch to the headland, the way up
// from the east quay to the lighthouse and the boss's ground.
#include "level/JourneyTest.h"

namespace nf {
namespace {

class IslandWaysTest : public JourneyTest {};

TEST_F(IslandWaysTest, TheFieldsArchToTheHeadlandLetsThePlayerThroughAnywhereAlongIt) {
    ArrangeAshore();
    // Its span, 563 to 573 where both rooms are open, a hand's breadth in from either side.
    for (const float x : {563.6f, 566.0f, 568.0f, 569.4f, 570.0f, 571.0f, 572.4f}) {
        SCOPED_TRACE(x);
        PlayerCore::Ins().PlayerTransport({x, 0, 555}, FromEuler({0, 0, 0}));
        Settle();
        EXPECT_NO_THROW(StrollTo({x, 0, 564}, 0.3f));
        EXPECT_GT(Me().z, 563.5f) << "stopped at " << Me().x << "," << Me().z;
    }
}

}  // namespace
}  // namespace nf
