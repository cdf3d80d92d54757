// What the map knows of each floor that the level cannot tell it: the small areas drawn on the floor's picture, and
// the things to collect in each, which keep a visited area marked until all are taken.
#pragma once

#include <vector>

#include "engine/assets/Assets.h"
#include "level/points/PointEnums.h"

namespace nf {

struct MapCollectPointInfo {
    void Describe(Fields& fields);

    int pointId = 0;  ///< Its level is pointId / 10000.
    PointStatus status = PointStatus::Show;
};

struct MapTinyAreaInfo {
    void Describe(Fields& fields);

    int tinyAreaId = 0;  ///< As the level's map triggers unlock it.
    int maskId = 0;
    float percent = 0;
    /// A small area not yet visited is drawn black.
    bool isShowBlackMask = true;
    std::vector<MapCollectPointInfo> pointInfos;
};

struct MapAreaInfo {
    void Describe(Fields& fields);

    int mapAreaId = 0;
    /// For difficulty 1, for difficulty 2, and for any other.
    std::vector<MapTinyAreaInfo> mapTinyAreaInfos, mapTinyAreaInfos2, mapTinyAreaInfos3;
};

struct MapInfo : Asset {
    void Describe(Fields& fields);

    /// The small areas of a floor at the given difficulty; null for a floor without a record.
    const std::vector<MapTinyAreaInfo>* GetMapAreaInfo(int mapAreaId, int difficulty) const;

    std::vector<MapAreaInfo> mapAreaInfos;
};

}  // namespace nf
