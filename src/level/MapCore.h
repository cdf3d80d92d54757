// The small areas of the map that the player has been to.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/CoreComponent.h"

namespace nf {

class MapCore : public CoreComponent<MapCore> {
public:
    void SyncServerData(const std::vector<int>& areaIds) { unlockAreas.insert(areaIds.begin(), areaIds.end()); }
    bool IsAreaUnlock(int areaId) const { return unlockAreas.contains(areaId); }
    /// A first visit is told to the server, and in a few areas draws a remark.
    void EnterArea(int areaId);
    /// Where the player stands.
    void PlayUnlockAreaVocal(const std::string& soundName);

private:
    std::set<int> unlockAreas;
};

}  // namespace nf
