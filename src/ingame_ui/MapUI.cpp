/*
 * Fills the map window: tabs for the floors, the picture or the lock of the chosen one, the
 * player's arrow, the objective's marker and the masks over small areas. OnRefresh() takes a
 * snapshot of the player's place, works out the player's floor and the objective's, and then calls
 * OnSelectFloor(), which draws from those stored values. A click on a tab changes the selection
 * and runs OnSelectFloor() again, while the masks and the characters stay as the last refresh left
 * them. The player's floor and the selected floor are kept apart, because the arrow belongs to the
 * first alone.
 */
#include "ingame_ui/MapUI.h"

#include <algorithm>
#include <array>

#include "engine/animation/KeyframePlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "framework/AssetMgr.h"
#include "framework/Clog.h"
#include "framework/ColorUtil.h"
#include "framework/Core.h"
#include "framework/ResPath.h"
#include "framework/SceneCore.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "ingame_ui/GameUI.h"
#include "ingame_ui/GameUIObjective.h"
#include "level/LevelCore.h"
#include "level/LevelTip.h"
#include "level/MapCore.h"
#include "level/MapInfo.h"
#include "level/TheLevel.h"
#include "protocol/Forward.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"

namespace nf {
namespace {

// Ties a map area to its navigation layer and its unlocking item. Areas and layers are unique in
// the table, but items repeat, so a search by item would find just the first of several floors.
struct FloorRecord {
    int area;
    int floorLayer;  ///< The navigation area that the floor's walkable mesh is marked with.
    int mapItem;     ///< The item that unlocks the floor; its red dot follows from it.
};

/// The roof has no plan of its own to find: the third floor's shows it too, and shares its red dot. So do the quay,
/// out of the first floor's front doors, with the first floor's, and the wreck with the island's.
constexpr std::array<FloorRecord, 8> kFloors{{
    {MapArea::Roof, 7, ItemId::FirstMap + 2},
    {MapArea::Quay, 8, ItemId::FirstMap},
    {MapArea::Wreck, 9, ItemId::FirstMap + 4},
    {MapArea::ThirdFloor, 5, ItemId::FirstMap + 2},
    {MapArea::SecondFloor, 4, ItemId::FirstMap + 1},
    {MapArea::FirstFloor, 3, ItemId::FirstMap},
    {MapArea::Island, 0, ItemId::FirstMap + 4},
    {MapArea::Basement, 6, ItemId::FirstMap + 3},
}};

// Null for an area outside the table, MapArea::None included unless it has a row.
const FloorRecord* FloorOf(int area) {
    const auto found = std::ranges::find(kFloors, area, &FloorRecord::area);
    return found == kFloors.end() ? nullptr : &*found;
}

void CloseFloorRedPoint(int area) {
    if (const FloorRecord* floor = FloorOf(area)) {
        // The dots follow the order of the map items: the second floor's item is FirstMap + 1, so
        // its dot is one after MapFirstFloor. The roof, with the third floor's item, closes the
        // dot two after it.
        RedPointCore::Ins().CloseRedPoint(DotAfter(E_RedPoint::MapFirstFloor, floor->mapItem - ItemId::FirstMap));
    }
}

/// The difficulties whose enemy layers start at these levels; the story's first step has the first of each.
int FirstEnemyLevel(int difficulty) {
    // Each difficulty starts 4 above the one before; any value other than 1 or 2 counts as the
    // third.
    switch (difficulty) {
        case 1: return 1101;
        case 2: return 1105;
        default: return 1109;
    }
}

/// The lock's clip, and the picture's.
constexpr const char* kLockClip = "MapUIAnimation_B";
constexpr const char* kPictureClip = "MapUIAnimation_c";
/// The unselected look of a tab: its first child, and the first child of its third.
constexpr int kIdleChild = 0, kIconChild = 2, kObjectiveChild = 3;

// An object without a player is left as it is, so a template may do without the clip.
void ReplayClip(SceneObject& object, const char* clip) {
    if (const Handle<KeyframePlayer> player = object.GetComponent<KeyframePlayer>()) player->Replay(clip);
}

void StopClip(SceneObject& object) {
    if (const Handle<KeyframePlayer> player = object.GetComponent<KeyframePlayer>()) player->Stop();
}

}  // namespace

void MapItem::Describe(Fields& fields) {
    SelectableUIItem::Describe(fields);
    fields.Required("mapAreaId", mapAreaId);
    fields.Optional("picName", picName);
    fields.Required("playerHereObj", playerHereObj);
    fields.Optional("tipObj", tipObj);
}

void MapItem::OnCreated() {
    SelectableUIItem::OnCreated();
    // Checked once here because the two methods below index the children without a test. Four
    // children are the least that will do, and the third of them needs a child of its own.
    if (GetObject().ChildCount() <= kObjectiveChild || GetObject().ChildAt(kIconChild)->ChildCount() == 0) {
        Fail("a map tab needs its plain look as child 0 and under child 2, and the objective's mark as child 3");
    }
}

// The plain look is in two places, which must change together.
void MapItem::ShowUnselectedLook(bool show) {
    GetObject().ChildAt(kIdleChild)->SetActive(show);
    GetObject().ChildAt(kIconChild)->ChildAt(0)->SetActive(show);
}

void MapItem::ShowObjective(bool show) {
    GetObject().ChildAt(kObjectiveChild)->SetActive(show);
}

void MapTinyAreaMask::Describe(Fields& fields) {
    fields.Required("tinyAreaId", tinyAreaId);
    fields.Optional("maskId", maskId);
    fields.Required("image", image);
}

void TipInfo::Describe(Fields& fields) {
    fields.Required("ID", ID);
    fields.Required("tipObj", tipObj);
}

void MapScenePart::Describe(Fields& fields) {
    fields.Required("scene", scene);
    fields.Required("object", object);
}

void MapAreaSetting::Describe(Fields& fields) {
    fields.Required("mapAreaId", mapAreaId);
    fields.Required("mapMaskParent", mapMaskParent);
    fields.Optional("tinyAreaMasks", tinyAreaMasks);
    fields.Required("startPoint", startPoint);
    fields.Required("size", size);
    fields.Optional("revert", revert);
    fields.Optional("tipInfos", tipInfos);
}

void MapUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("mapItems", mapItems);
    fields.Required("mapImg", mapImg);
    fields.Required("playerArrow", playerArrow);
    fields.Required("settings", settings);
    fields.Required("guidePanel", guidePanel);
    fields.Required("guideBtn", guideBtn);
    fields.Required("guideBackBtn", guideBackBtn);
    fields.Required("tipObj", tipObj);
    fields.Required("lockNode", lockNode);
    fields.Required("npcAb", npcAb);
    fields.Required("npcHS", npcHS);
    fields.Required("wreck", wreck);
    fields.Optional("sceneParts", sceneParts);
}

void MapUI::OnInit() {
    UIWindowView::OnInit();
    guideBtn->AddListener({this, [this] { guidePanel->SetActive(true); }});
    guideBackBtn->AddListener({this, [this] { guidePanel->SetActive(false); }});
    // The guide starts closed, whatever state the template was saved in.
    guidePanel->SetActive(false);
}

// The way back from a navigation layer to a floor: layer 8 gives the quay, and a layer without a
// row gives MapArea::None.
int MapUI::AreaOfFloorLayer(int floorLayer) {
    const auto found = std::ranges::find(kFloors, floorLayer, &FloorRecord::floorLayer);
    return found == kFloors.end() ? MapArea::None : found->area;
}

// Scales a world position to the picture. startPoint.y and size.y run along the world's z, and
// neither part of size may be zero. A point outside the area lands outside the picture, as nothing
// is clamped.
Vector2 MapUI::GetMapPos(const MapAreaSetting& setting, Vector2 pictureSize, Vector3 worldPos) {
    const float w = pictureSize.x, h = pictureSize.y;
    // With start (0, 0), size (100, 200) and an 800 by 400 picture, x 25 and z 50 give (600, 100).
    // The revert flag has no effect on this branch.
    if (setting.mapAreaId == MapArea::Island) {
        // The island's picture is turned by a quarter: north lies to the left.
        return {(1 - (worldPos.z - setting.startPoint.y) / setting.size.y) * w,
                (worldPos.x - setting.startPoint.x) / setting.size.x * h};
    }
    // With start (0, 0), size (100, 200) and a 400 by 800 picture, x 25 and z 50 give (100, 200).
    // With revert set, the point is mirrored through the centre to (300, 600).
    Vector2 pos{(worldPos.x - setting.startPoint.x) / setting.size.x * w,
                (worldPos.z - setting.startPoint.y) / setting.size.y * h};
    if (setting.revert) pos = Vector2(w, h) - pos;
    return pos;
}

void MapUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    // Kept for the later tab changes, which place the arrow from this snapshot and not from where
    // the player is by then.
    _playerMapInfo = PlayerCore::Ins().GetPlayerMapInfo();
    const int area = AreaOfFloorLayer(_playerMapInfo.floorLayer);
    if (area == MapArea::None) {
        Clog::LogE("玩家站在了奇怪的区域，没找到寻路，定位不到哪个区域中！");
    } else {
        // Not touched when the layer is unknown, so the floor found at an earlier refresh, if
        // there was one, still counts.
        _curPlayerMapArea = area;
    }

    _tipFloor = MapArea::None;
    const LevelTipUnit* tip = LevelCore::Ins().GetCurTip();
    const Handle<GameUI> gameUI = GameUI::Get();
    // The map shows the objective just while the display's own target tip is shown; a missing
    // display or tip means no.
    isShowTip =
        tip && gameUI && gameUI->objective && gameUI->objective->targetTip && gameUI->objective->targetTip->IsShown();
    if (tip) {
        for (const MapAreaSetting& setting : settings) {
            const auto found = std::ranges::find_if(setting.tipInfos, [&](const TipInfo& info) {
                return std::ranges::find(info.ID, tip->mainTarget) != info.ID.end();
            });
            if (found == setting.tipInfos.end()) continue;
            // Placed as the marker's stand-in is: both hang below the floor's masks.
            const UiRect& place = UiRect::Of(*found->tipObj);
            tipObj->SetParent(setting.mapMaskParent, Keep::Local);
            UiRect& marker = UiRect::Of(*tipObj);
            marker.SetAnchors(place.AnchorMin(), place.AnchorMax());
            marker.SetAnchoredPosition(place.AnchoredPosition());
            _tipFloor = setting.mapAreaId;
            break;
        }
    }

    for (const MapScenePart& part : sceneParts) part.object->SetActive(SceneCore::Ins().IsCurScene(part.scene));

    // Each refresh goes back to the player's own floor and drops the tab chosen before.
    _curSelectItem = {};
    for (const Handle<MapItem>& item : mapItems) {
        item->SetOwner(Handle<IUIItemContainer>(this));
        item->playerHereObj->SetActive(false);
        if (item->tipObj) item->tipObj->SetActive(false);
        const bool here = item->mapAreaId == _curPlayerMapArea;
        if (here) {
            _curSelectItem = item;
            item->playerHereObj->SetActive(true);
        }
        item->ShowUnselectedLook(!here);
        // The tab is marked even when its floor is not the selected one, which tells the player
        // where to look.
        item->ShowObjective(isShowTip && item->mapAreaId == _tipFloor);
    }
    // Where the player's floor is not known yet, the first tab is shown.
    if (!_curSelectItem && !mapItems.empty()) _curSelectItem = mapItems.front();

    // The setting of the player's floor, not of the selected tab; null when no setting describes
    // it, and then no arrow is drawn.
    _curSetting = SettingOf(_curPlayerMapArea);
    // Has to follow the steps above: it reads the selected tab, the tip's floor and whether to
    // show it, and the setting for the arrow.
    OnSelectFloor();
    RefreshTinyAreaInfoOnMap();
    RefreshNPC();
    wreck->SetActive(BagCore::Ins().GetItemNum(ItemId::SeaChart) > 0);
}

void MapUI::OnClickItem(SelectableUIItem& item) {
    auto* tapped = dynamic_cast<MapItem*>(&item);
    if (!tapped) return;
    // The tab selected at opening was never clicked, so its dot is closed when it is left, here or
    // in OnExit().
    if (_curSelectItem) CloseFloorRedPoint(_curSelectItem->mapAreaId);
    CloseFloorRedPoint(tapped->mapAreaId);
    _curSelectItem = Handle<MapItem>(tapped);
    OnSelectFloor();
}

void MapUI::OnExit() {
    if (_curSelectItem) CloseFloorRedPoint(_curSelectItem->mapAreaId);
    for (const Handle<MapItem>& item : mapItems) {
        // The path is built as in OnSelectFloor(). A tab without a picture name never loads one
        // there, so it has nothing to release.
        if (!item->picName.empty()) AssetMgr::ReleaseAsset(Format(ResPath::MapImgPath, item->picName));
    }
    UIWindowView::OnExit();
}

// A floor is open while its item is in the bag. Floors that share an item open together: the third
// floor's opens the roof too. An area outside the table counts as locked.
bool MapUI::IsFloorUnlocked(int area) {
    const FloorRecord* floor = FloorOf(area);
    return floor && BagCore::Ins().GetItemNum(floor->mapItem) > 0;
}

// Points into settings, and _curSetting keeps the result, so the list must not be changed while
// that is in use.
const MapAreaSetting* MapUI::SettingOf(int area) const {
    const auto found = std::ranges::find(settings, area, &MapAreaSetting::mapAreaId);
    return found == settings.end() ? nullptr : &*found;
}

void MapUI::OnSelectFloor() {
    if (!_curSelectItem) return;
    const int floor = _curSelectItem->mapAreaId;
    // All tabs are cleared before one is set, so the previous selection need not be remembered.
    for (const Handle<MapItem>& item : mapItems) item->OnSelect(false);
    _curSelectItem->OnSelect(true);

    tipObj->SetActive(isShowTip && floor == _tipFloor);
    for (const MapAreaSetting& setting : settings) setting.mapMaskParent->SetActive(setting.mapAreaId == floor);

    SceneObject& picture = mapImg->GetObject();
    // A tab that names no picture is shown as locked too, even if the player owns the floor's
    // item.
    if (!IsFloorUnlocked(floor) || _curSelectItem->picName.empty()) {
        lockNode->SetActive(true);
        ReplayClip(*lockNode, kLockClip);
        StopClip(picture);
        picture.SetActive(false);
    } else {
        StopClip(*lockNode);
        // Both branches set the lock and the picture, since the last tab may have left either of
        // them visible.
        lockNode->SetActive(false);
        picture.SetActive(true);
        // Each floor opens with its picture at the origin, wherever the last one was left.
        UiRect::Of(picture).SetAnchoredPosition({0, 0});
        ReplayClip(picture, kPictureClip);
        UITools::LoadSpriteSync(mapImg, Format(ResPath::MapImgPath, _curSelectItem->picName), true);
    }
    // Comes last because the arrow's position is scaled by the size of mapImg, which has to be
    // that of the picture now chosen.
    PlacePlayerArrow();
}

void MapUI::PlacePlayerArrow() {
    // Floors are compared by area, so on the roof the arrow is not drawn on the third floor's tab,
    // although the two share an item.
    const bool here = _curSetting && _curSelectItem && _curSelectItem->mapAreaId == _curPlayerMapArea;
    playerArrow->SetActive(here);
    if (!here) return;
    const Vector2 pictureSize = UiRect::Of(*mapImg).Size();
    UiRect::Of(*playerArrow).SetAnchoredPosition(GetMapPos(*_curSetting, pictureSize, _playerMapInfo.pos));
    const float yaw = _playerMapInfo.rot.y;
    // The mark's frame is turned a quarter from its drawing. North is up the floors' pictures, and to the left of the
    // island's, which is turned a quarter too.
    const float angle = _curPlayerMapArea == MapArea::Island ? 180 - yaw : 90 - yaw;
    // A yaw of 90 gives 0 on an ordinary floor and 90 on the island; a yaw of 0 gives 90 and 180.
    playerArrow->GetTransform().SetLocalEuler({0, 0, angle});
}

// Goes over the masks of all floors, not just the selected one, so that changing tabs needs no new
// pass. A mask ends as black with its names hidden, as red with its names shown, or switched off
// with its names shown.
void MapUI::RefreshTinyAreaInfoOnMap() {
    const MapInfo* mapInfo = LevelCore::Ins().GetMapInfo();
    const int difficulty = Core::Ins().GameDifficulty();
    const LevelCore& level = LevelCore::Ins();
    for (const MapAreaSetting& setting : settings) {
        // Null without map data or without an entry for this area and difficulty; each mask of the
        // floor is then treated as undescribed.
        const std::vector<MapTinyAreaInfo>* infos =
            mapInfo ? mapInfo->GetMapAreaInfo(setting.mapAreaId, difficulty) : nullptr;
        for (const MapTinyAreaMask& mask : setting.tinyAreaMasks) {
            const MapTinyAreaInfo* info = nullptr;
            if (infos) {
                const auto found = std::ranges::find(*infos, mask.tinyAreaId, &MapTinyAreaInfo::tinyAreaId);
                if (found != infos->end()) info = &*found;
            }
            SceneObject& maskObject = mask.image->GetObject();
            const auto showNames = [&](bool show) {
                for (int index = 0; index < maskObject.ChildCount(); ++index)
                    maskObject.ChildAt(index)->SetActive(show);
            };
            // An earlier refresh may have switched the image off, and the black mask below relies
            // on it being on.
            mask.image->SetEnabled(true);
            const bool unlocked = MapCore::Ins().IsAreaUnlock(mask.tinyAreaId);
            // A small area that the data does not describe is drawn as unknown until it has been visited.
            if (!unlocked && (!info || info->isShowBlackMask)) {
                mask.image->SetColor(Color(0, 0, 0, 1));
                showNames(false);
                continue;
            }
            mask.image->SetColor(ColorUtil::MapRedMask);
            showNames(true);
            if (!info) {
                // Visited but undescribed: there are no points to look for, so no red is drawn.
                mask.image->SetEnabled(false);
                continue;
            }
            // Red marks a place that still holds something to collect.
            const bool holdsSomething = std::ranges::any_of(info->pointInfos, [&](const MapCollectPointInfo& point) {
                // Any status but Destroy counts as something left, so one such point is enough to
                // keep the red.
                return level.GetPointStatus(point.pointId) != static_cast<int>(PointStatus::Destroy);
            });
            // A place without points has nothing left and shows no red. The image alone is
            // switched, not its object, so the names below it stay visible.
            mask.image->SetEnabled(holdsSomething);
        }
    }
}

void MapUI::RefreshNPC() {
    const int base = FirstEnemyLevel(Core::Ins().GameDifficulty());
    const Handle<TheLevel> enemyLevel = LevelCore::Ins().CurEnemyLevel();
    // Without an enemy layer there is no story step for the characters to be at.
    const int levelId = enemyLevel ? enemyLevel->LevelId() : 0;
    // On difficulty 2 the base is 1105: npcAb shows at 1105 alone, npcHS at 1105 and 1106, and
    // neither from 1107 on.
    npcAb->SetActive(levelId != 0 && levelId == base);
    npcHS->SetActive(levelId != 0 && levelId < base + 2);
}

}  // namespace nf
