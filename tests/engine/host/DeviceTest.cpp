/*
 * Offers Device::OpenUrl several strings and checks which of them reach a recording opener, so no
 * browser starts.
 */
#include "engine/host/Device.h"

#include "support/EngineTest.h"

namespace nf {
namespace {

using DeviceTest = EngineTest;

TEST_F(DeviceTest, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    // The comma expression records the address and then reports success.
    Device::Get().urlOpener = [&](const std::string& url) { return opened.emplace_back(url), true; };

    for (const char* refused : {"file:///etc/passwd", "--help", "/bin/sh", "", "https://example.org/\nx"}) {
        EXPECT_FALSE(Device::OpenUrl(refused)) << refused;
    }
    EXPECT_TRUE(Device::OpenUrl("https://example.org/?a=1&b=$(x)"));

    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b=$(x)"));
}

}  // namespace
}  // namespace nf
