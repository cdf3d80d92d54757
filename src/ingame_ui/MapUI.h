// The map of the hospital and the island: one picture a floor, picked with a tab each, with the player's place and
// facing, the floor of the objective, and the small areas already visited. A floor's picture is only shown once the
// player carries its map.
#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "framework/ui/UIItems.h"
#include "framework/ui/UIWindowView.h"
#include "player/PlayerCore.h"

namespace nf {

class Image;
class KeyframePlayer;
class UIBtnBase;

/// The floors of the map, as its tabs, settings, data and red dots number them.
namespace MapArea {
inline constexpr int None = -1, ThirdFloor = 1, SecondFloor = 2, FirstFloor = 3, Island = 4, Basement = 5, Roof = 6,
                     Quay = 7, Wreck = 8;
}

/// A floor's tab.
class MapItem : public SelectableUIItem {
public:
    void Describe(Fields& fields) override;

    /// Shows the plain look of a tab that is not chosen, or hides it.
    void ShowUnselectedLook(bool show);
    /// The mark for the objective's floor.
    void ShowObjective(bool show);

    int mapAreaId = MapArea::None;
    /// The picture's name in "Images/Maps".
    std::string picName;
    Handle<SceneObject> playerHereObj, tipObj;

protected:
    void OnCreated() override;
};

/// A small area drawn over a floor's picture. Its object's children are its name labels.
struct MapTinyAreaMask {
    void Describe(Fields& fields);

    int tinyAreaId = 0;
    int maskId = 0;
    Handle<Image> image;
};

/// Where on a floor's picture the marker of an objective goes, for each of the level points that it can be.
struct TipInfo {
    void Describe(Fields& fields);

    std::vector<int> ID;
    Handle<SceneObject> tipObj;
};

/// A part of the map that belongs to one scene only: the tab of a place that only it holds, or what it draws over a
/// floor's picture where that scene's floor differs from the other's.
struct MapScenePart {
    void Describe(Fields& fields);

    std::string scene;
    Handle<SceneObject> object;
};

/// How a floor's picture lies over the world.
struct MapAreaSetting {
    void Describe(Fields& fields);

    int mapAreaId = MapArea::None;
    Handle<SceneObject> mapMaskParent;
    std::vector<MapTinyAreaMask> tinyAreaMasks;
    /// World x and z at the picture's origin, and the world extent that the picture covers.
    Vector2 startPoint, size;
    /// The picture is turned by half a turn.
    bool revert = false;
    std::vector<TipInfo> tipInfos;
};

class MapUI : public UIWindowView, public IUIItemContainer {
public:
    static constexpr const char* kName = "MapUI";

    void Describe(Fields& fields) override;
    void OnInit() override;
    void OnRefresh(const UIArgs& args) override;
    void OnExit() override;
    void OnClickItem(SelectableUIItem& item) override;

    /// The floor of a navigation area; None for one that belongs to no floor.
    static int AreaOfFloorLayer(int floorLayer);
    /// Where a world position lies on a floor's picture of the given size, in its pixels from the bottom left.
    static Vector2 GetMapPos(const MapAreaSetting& setting, Vector2 pictureSize, Vector3 worldPos);

private:
    void OnSelectFloor();
    void RefreshTinyAreaInfoOnMap();
    void RefreshNPC();
    void PlacePlayerArrow();
    const MapAreaSetting* SettingOf(int area) const;
    static bool IsFloorUnlocked(int area);

    std::vector<Handle<MapItem>> mapItems;
    Handle<Image> mapImg;
    Handle<SceneObject> playerArrow, tipObj, lockNode, guidePanel, npcAb, npcHS, wreck;
    Handle<UIBtnBase> guideBtn, guideBackBtn;
    std::vector<MapAreaSetting> settings;
    std::vector<MapScenePart> sceneParts;

    int _tipFloor = MapArea::None;
    Handle<MapItem> _curSelectItem;
    PlayerMapInfo _playerMapInfo;
    const MapAreaSetting* _curSetting = nullptr;
    int _curPlayerMapArea = MapArea::None;
    bool isShowTip = false;
};

}  // namespace nf
