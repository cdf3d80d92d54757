/*
 * Checks which log lines reach the standard error stream and which reach a sink that replaces it.
 */
#include "engine/core/Log.h"

#include <gmock/gmock.h>

namespace nf {
namespace {

TEST(LogTest, TheStandardErrorStreamLeavesOutInformationUntilAskedForIt) {
    testing::internal::CaptureStderr();
    Log::Info("walking");
    Log::Warning("a slow reply");
    Log::Error("no such row");
    Log::ShowFrom(LogLevel::Info);
    Log::Info("aiming");
    // The threshold outlives the test, so it is set back to Warning, which also hides the last
    // line.
    Log::ShowFrom(LogLevel::Warning);
    Log::Info("reloading");

    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: a slow reply\nerror: no such row\naiming\n");
}

TEST(LogTest, ASinkIsGivenEveryLine) {
    std::vector<LogLevel> levels;
    Log::Redirect([&](LogLevel level, std::string_view) { levels.push_back(level); });
    Log::Info("walking");
    Log::Error("no such row");
    // The sink refers to a local vector and has to be removed before that goes out of scope.
    Log::Redirect({});

    EXPECT_THAT(levels, testing::ElementsAre(LogLevel::Info, LogLevel::Error));
}

}  // namespace
}  // namespace nf
