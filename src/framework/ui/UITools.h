// What every screen needs: the layers and panels of the UI root, icons, texts, prices and lists of pooled entries.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/AssetMgr.h"
#include "framework/ExtendUtil.h"
#include "framework/ResPath.h"

namespace nf {

class Camera;
class Canvas;
class CanvasGroup;
class GivingThanks;
class Image;
class ItemTipUI;
class LoadingUI;
class NPCTalkUI;
class Text;
class TitleUI;
class UIBlackMask;

class UITools {
public:
    static constexpr const char* kRootPath = "UI/UIRoot/UIRoot";
    static constexpr const char* ItemIconAtlas = "ItemAtlas";
    static constexpr const char* ArmorIconAtlas = ResPath::ArmorAtlas;
    static constexpr const char* WeaponWheelIconAtlas = "WeaponWheel";

    /// Makes the UI root and keeps it across scene loads. Until then, and after a restart, every lookup is empty.
    static void CreateUIRoot();
    static Handle<SceneObject> UIRoot();
    static Handle<Canvas> UICanvas();

    // The layers, from the back.
    static Handle<SceneObject> WinParent() { return Find("Under"); }
    static Handle<SceneObject> PopupParent() { return Find("Popup"); }
    static Handle<SceneObject> TopParent() { return Find("Top"); }

    static Handle<SceneObject> IndicatorRoot() { return Find("Under/IndicatorRoot"); }
    static Handle<SceneObject> LockerMask() { return Find("Top/UILockerMask"); }
    static Handle<SceneObject> FlyFontRoot() { return Find("Top/FlyFontRoot"); }
    static Handle<SceneObject> FlyFontRoot2() { return Find("Top/FlyFontRoot2"); }
    static Handle<SceneObject> FlyItemRoot() { return Find("Top/FlyItemRoot"); }

    // The panels. They are templates only so that this header need not include the panels' own.
    template <class T = UIBlackMask>
    static Handle<T> Mask() {
        return Panel<T>("Top/UITweenMask");
    }
    template <class T = nf::LoadingUI>
    static Handle<T> LoadingUI() {
        return Panel<T>("Top/LoadingUI");
    }
    /// Whether someone is talking to the player.
    static bool IsNPCTalkShown();
    template <class T = NPCTalkUI>
    static Handle<T> NPCTalk() {
        return Panel<T>("Top/NPCTalkUI");
    }
    template <class T = nf::TitleUI>
    static Handle<T> TitleUI() {
        return Panel<T>("Top/TitleUI");
    }
    template <class T = ItemTipUI>
    static Handle<T> ItemTip() {
        return Panel<T>("Top/ItemTipUI");
    }
    template <class T = nf::GivingThanks>
    static Handle<T> GivingThanks() {
        return Panel<T>("Top/GivingThanksUI");
    }
    template <class T = CanvasGroup>
    static Handle<T> LogoCg() {
        return Panel<T>("Top/GameLogo");
    }

    // These set the sprite in a later frame. A missing one is logged, and the image keeps what it has. With `reSize`
    // the image takes the sprite's own size.
    static void LoadItemIcon(Handle<Image> image, const std::string& iconName);
    static void LoadArmorIcon(Handle<Image> image, const std::string& iconName);
    static void LoadWeaponIcon(Handle<Image> image, int weaponId);
    /// The frame of a cell for a weapon or armour piece of that quality.
    static void LoadQualityFrame(Handle<Image> image, int quality);
    static void LoadSprite(Handle<Image> image, const std::string& atlas, const std::string& name, bool reSize);
    static void LoadSprite(Handle<Image> image, const std::string& path, bool reSize);
    // And these at once.
    static void LoadWeaponWheelIcon(Handle<Image> image, const std::string& iconName);
    static void LoadSpriteSync(Handle<Image> image, const std::string& path, bool reSize);
    static void UnloadItemIcon() { UnloadSprite(ItemIconAtlas); }
    static void UnloadSprite(const std::string& atlas) { AssetMgr::UnloadSprite(atlas); }

    static void LoadText(Handle<Text> label, int langId);
    /// Writes the price of a row of the purchases table: "$4.99", or in Chinese "¥30".
    static void GetShowPrice(Handle<Text> label, int shopId);
    /// "3/5", red while short.
    static std::string GetRedGreenProgress(int curNum, int needNum);
    /// Whole days are dropped.
    static std::string GetPassTimeString(int seconds);
    static Color RarityColor(int itemRarity);

    /// Where the camera sees a point, in canvas units from the middle of the screen. Zero without a camera.
    static Vector2 Convert3DToUI(Handle<Camera> camera, Vector3 position);
    /// In screen pixels: where the weapons aim. Half the screen until it is set.
    static Vector2 ScreenCenterPoint();
    static void SetScreenCenterPoint(Vector2 point);

    /// Spawns a pooled entry as the last child of `parent`, and appends it to the list if there is one.
    template <class T>
    static Handle<T> LoadUIItem(Handle<SceneObject> parent, const std::string& path) {
        const Handle<T> item = AssetMgr::LoadObjectSyncWithPool<T>(path);
        Adopt(item->GetObject(), parent);
        return item;
    }
    template <class T>
    static Handle<T> LoadUIItem(Handle<SceneObject> parent, const std::string& path, std::vector<Handle<T>>& list) {
        return list.emplace_back(LoadUIItem<T>(parent, path));
    }

    /// For entries that are IRecyclableUIItems. Empties the list.
    template <class T>
    static void RecycleAll(std::vector<Handle<T>>& list) {
        for (const Handle<T>& item : std::exchange(list, {})) {
            if (item) item->Recycle();
        }
    }

    // For entries that are SelectableUIItems.
    template <class T>
    static Handle<T> GetSelectOne(const std::vector<Handle<T>>& list) {
        const auto selected = std::ranges::find_if(list, [](const Handle<T>& item) { return item->IsSelected(); });
        return selected == list.end() ? nullptr : *selected;
    }
    template <class T>
    static void UnSelectAll(const std::vector<Handle<T>>& list) {
        for (const Handle<T>& item : list) item->OnSelect(false);
    }

private:
    template <class T>
    struct Cached {
        Handle<T> panel;
    };

    static Handle<SceneObject> Find(std::string_view path);
    static void Adopt(SceneObject& item, Handle<SceneObject> parent);

    template <class T>
    static Handle<T> Panel(std::string_view path) {
        Handle<T>& panel = Engine::Get<Cached<T>>().panel;
        if (const Handle<SceneObject> object = panel ? nullptr : Find(path)) panel = object->GetComponent<T>();
        return panel;
    }
};

}  // namespace nf
