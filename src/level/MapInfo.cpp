/*
 * Describes the map's nested records to Fields, from floor to small area to collectible, and finds
 * a floor's small areas by its id and the difficulty.
 */
#include "level/MapInfo.h"

#include "engine/core/Fields.h"

namespace nf {

void MapCollectPointInfo::Describe(Fields& fields) {
    fields.Required("pointId", pointId);
    fields.Optional("status", status);
}

void MapTinyAreaInfo::Describe(Fields& fields) {
    fields.Required("tinyAreaId", tinyAreaId);
    fields.Optional("maskId", maskId);
    fields.Optional("percent", percent);
    fields.Optional("isShowBlackMask", isShowBlackMask);
    fields.Optional("pointInfos", pointInfos);
}

void MapAreaInfo::Describe(Fields& fields) {
    fields.Required("mapAreaId", mapAreaId);
    fields.Optional("mapTinyAreaInfos", mapTinyAreaInfos);
    fields.Optional("mapTinyAreaInfos2", mapTinyAreaInfos2);
    fields.Optional("mapTinyAreaInfos3", mapTinyAreaInfos3);
}

void MapInfo::Describe(Fields& fields) {
    fields.Optional("mapAreaInfos", mapAreaInfos);
}

// The first record with the id wins. Difficulty 3 takes the third list, and so do 0 and 4. A floor
// that is found may still give an empty list, which is not null. The pointer leads into
// mapAreaInfos, so it must not outlive a change to that vector.
const std::vector<MapTinyAreaInfo>* MapInfo::GetMapAreaInfo(int mapAreaId, int difficulty) const {
    for (const MapAreaInfo& area : mapAreaInfos) {
        if (area.mapAreaId != mapAreaId) continue;
        switch (difficulty) {
            case 1: return &area.mapTinyAreaInfos;
            case 2: return &area.mapTinyAreaInfos2;
            default: return &area.mapTinyAreaInfos3;
        }
    }
    return nullptr;
}

}  // namespace nf
