#include "level/points/LevelSaveCache.h"

#include "proto/Login.pb.h"

namespace nf {

protos::LevelItem LevelSaveCache::GetLevelItemReq() {
    protos::LevelItem item;
    dirtyPoints.clear();
    return item;
}

}  // namespace nf
