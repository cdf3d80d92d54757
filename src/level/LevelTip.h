// The objectives that the heads-up display and the map lead the player through.
#pragma once

#include "engine/assets/Assets.h"
#include "level/points/PointEnums.h"

namespace nf {

/// It holds for as long as its targets have these statuses.
struct LevelTipUnit {
    void Describe(Fields& fields);

    int levelId = 0;
    int mainTarget = 0;
    PointStatus mainStatus = PointStatus::Show;
    Vector3 mainOffset;   ///< From the target to its marker.
    int extraTarget = 0;  ///< 0 for none.
    PointStatus extraStatus = PointStatus::Show;
    int floorLangId = 0, targetLangId = 0;
};

struct LevelTipSO : Asset {
    void Describe(Fields& fields);

    /// The story's, by difficulty from 1.
    std::map<int, std::vector<LevelTipUnit>> allDifficults;
    /// By level.
    std::map<int, std::vector<LevelTipUnit>> challengeTip;
};

}  // namespace nf
