// How the ids of levels and points relate, and those that have rules of their own.
#pragma once

namespace nf {

inline constexpr int kPointsPerLevel = 10000;

constexpr int LevelOfPoint(int pointId) {
    return pointId / kPointsPerLevel;
}

/// Where a new account begins.
inline constexpr int kFirstRevivePoint = 10011003;
inline constexpr int kTestRevivePoint = 900000001;
inline constexpr int kTestLevel = LevelOfPoint(kTestRevivePoint);

}  // namespace nf
