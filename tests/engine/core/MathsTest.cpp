/*
 * Pins down the conventions that other code relies on: the handedness and order of rotations, the
 * results for degenerate vectors, and the text produced by number patterns. Vectors are compared
 * by distance, as rotations leave small rounding errors.
 */
#include "engine/core/Maths.h"

#include "engine/core/Format.h"
#include "support/EngineTest.h"

namespace nf {
namespace {

MATCHER_P(IsNear, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

TEST(MathsTest, RotationsAreLeftHandedAndReadBackInZeroTo360) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * kForward, IsNear(kRight));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, IsNear(-kUp));
    // Fixes the order as z, x, y: right turns to up, then to forward, then back to right.
    EXPECT_THAT(FromEuler({90, 90, 90}) * kRight, IsNear(kRight));
    // Negative angles come back with 360 added, -20 as 340 and -100 as 260.
    EXPECT_THAT(ToEuler(FromEuler({-20, -100, 30})), IsNear(Vector3(340, 260, 30)));
    EXPECT_THAT(ToEuler(LookRotation({-1, 0, 0})), IsNear(Vector3(0, 270, 0)));
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90, 1e-3);
}

TEST(MathsTest, DegenerateInputHasADefinedResult) {
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0, 0)), Vector3(0));
    EXPECT_EQ(Angle(Vector3(0), -kForward), 0);
    EXPECT_THAT(LookRotation(kUp) * kForward, IsNear(kUp));
    // Halves go to the even neighbour and NaN gives 0, so the sum is 2 + 4 + 0.
    EXPECT_EQ(RoundToInt(2.5) + RoundToInt(3.5) + RoundToInt(NAN), 6);
}

TEST(FormatTest, FillsPlaceholdersByPattern) {
    // A width such as D2 is a minimum and never cuts digits, a percent sign multiplies by 100, and
    // a negative value that rounds to zero loses its minus.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1}/{0} {{x}}", 3, "a"), "a/3 {x}"},
        {Format("{0:00}:{1:D2}", 5, 123), "05:123"},
        {Format("{0} {1}", 0.1f, 2.0f), "0.1 2"},
        {ToText(3.14159f, "0.00"), "3.14"},
        {ToText(-0.001, "F2"), "0.00"},
        {ToText(1.5f, "0.##"), "1.5"},
        {ToText(0.07f, "00%"), "07%"},
        {ToText(-1234567, "N0"), "-1,234,567"},
        // The general form keeps every decimal that the value's precision vouches for, and no more.
        {ToText(90.625f, "G"), "90.625"},
        {ToText(0.15f * 100, "G"), "15"},
        {ToText(0.1 + 0.2, "G"), "0.3"},
        {ToText(2.0 / 3, "G4"), "0.6667"},
        {ToText(-0.00000001f, "G2"), "-1e-08"},
        {ToText(12, "G"), "12"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_THAT([] { Format("{1}", 1); }, FailsWith("no argument"));
}

}  // namespace
}  // namespace nf
