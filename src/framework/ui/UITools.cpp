/*
 * Holds the UI root, which outlives scene loads, and offers helpers around it: lookups by path,
 * sprites for images, localised texts, and conversion from world to canvas positions.
 * CreateUIRoot() has to come first, since UIRoot() and Find() give an empty handle until it has
 * stored the root. Convert3DToUI() measures from ScreenCenterPoint(), so its results shift when
 * that point is set.
 */
#include "framework/ui/UITools.h"

#include <optional>

#include "engine/core/Format.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/LangCore.h"

namespace nf {
namespace {

constexpr int kHoursMinutesSecondsText = 100044;
constexpr int kMinutesSecondsText = 100045;
constexpr int kSecondsText = 100046;
constexpr int kShortOfText = 106509;
constexpr int kEnoughText = 106510;

struct Root {
    Handle<SceneObject> object;
};

struct ScreenCentre {
    /// Nothing until it is set: half the screen.
    std::optional<Vector2> point;
    /// The screen's size when it was set.
    Vector2 forSize;
};

// Makes the callback that the sprite loaders here share, with the image as its owner. A null
// sprite leaves the image showing what it had.
AssetMgr::SpriteCallback ShowIn(const Handle<Image>& image, bool reSize) {
    return {image, [image, reSize](std::shared_ptr<Sprite> sprite) {
                if (!sprite) return;
                image->SetSprite(std::move(sprite));
                if (reSize) image->SetNativeSize();
            }};
}

}  // namespace

void UITools::CreateUIRoot() {
    const Handle<SceneObject> root = AssetMgr::LoadObjectSync<Canvas>(kRootPath)->GetObject();
    root->SetName("UIRoot");
    Scenes::KeepAcrossLoads(*root);
    Engine::Get<Root>().object = root;
}

Handle<SceneObject> UITools::UIRoot() {
    return Engine::Get<Root>().object;
}

Handle<Canvas> UITools::UICanvas() {
    // The empty path means the root itself, which carries the Canvas.
    return Panel<Canvas>("");
}

Handle<SceneObject> UITools::Find(std::string_view path) {
    const Handle<SceneObject> root = UIRoot();
    return root ? root->Find(path) : nullptr;
}

bool UITools::IsNPCTalkShown() {
    const Handle<SceneObject> talk = Find("Top/NPCTalkUI");
    return talk && talk->IsActiveInHierarchy();
}

void UITools::LoadItemIcon(Handle<Image> image, const std::string& iconName) {
    LoadSprite(image, ItemIconAtlas, iconName, false);
}

void UITools::LoadArmorIcon(Handle<Image> image, const std::string& iconName) {
    LoadSprite(image, ArmorIconAtlas, iconName, false);
}

void UITools::LoadWeaponIcon(Handle<Image> image, int weaponId) {
    LoadSprite(std::move(image), ResPath::WeaponAtlas, Format("Icon_{0}", weaponId), false);
}

void UITools::LoadQualityFrame(Handle<Image> image, int quality) {
    LoadSprite(std::move(image), ResPath::ArmorAtlas, Format("quality_{0}", quality), false);
}

void UITools::LoadSprite(Handle<Image> image, const std::string& atlas, const std::string& name, bool reSize) {
    AssetMgr::LoadSprite(atlas, name, ShowIn(image, reSize));
}

void UITools::LoadSprite(Handle<Image> image, const std::string& path, bool reSize) {
    AssetMgr::LoadSprite(path, ShowIn(image, reSize));
}

void UITools::LoadWeaponWheelIcon(Handle<Image> image, const std::string& iconName) {
    // Calls the callback on the spot, so a missing sprite is passed over just as in the
    // asynchronous loaders.
    ShowIn(image, false)(AssetMgr::LoadSpriteSync(WeaponWheelIconAtlas, iconName));
}

void UITools::LoadSpriteSync(Handle<Image> image, const std::string& path, bool reSize) {
    ShowIn(image, reSize)(AssetMgr::LoadSpriteSync(path));
}

void UITools::LoadText(Handle<Text> label, int langId) {
    label->SetText(Lang::Get(langId));
}

void UITools::GetShowPrice(Handle<Text> label, int shopId) {
    const PurchasesConfig& row = CfgCore::Configs().TbPurchasesConfig.Get(shopId);
    const bool inYuan = LangCore::CurLang() == "zh";
    // Prices are whole hundredths: 600 is shown as 6 and 650 as 6.50. Languages other than "zh"
    // get the dollar price.
    const int hundredths = inYuan ? row.RMB : row.US;
    label->SetText((inYuan ? "¥" : "$") + ToText(hundredths / 100.0, hundredths % 100 == 0 ? "0" : "0.00"));
}

std::string UITools::GetRedGreenProgress(int curNum, int needNum) {
    // Having exactly enough counts as enough: 5 of 5 takes kEnoughText, 4 of 5 kShortOfText.
    return Lang::Get(curNum < needNum ? kShortOfText : kEnoughText, curNum, needNum);
}

std::string UITools::GetPassTimeString(int seconds) {
    if (seconds < 60) return Lang::Get(kSecondsText, seconds);
    if (seconds < 3600) return Lang::Get(kMinutesSecondsText, seconds / 60, seconds % 60);
    // 3725 gives 1, 2 and 5. The hours wrap at 24, so 90000 gives 1, 0 and 0.
    return Lang::Get(kHoursMinutesSecondsText, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

Color UITools::RarityColor(int itemRarity) {
    constexpr Color kKnown[] = {{0.5f, 0.5f, 0.5f}, {0, 1, 0}, {1, 0, 0}};
    // Rarities 1 to 3 are grey, green and red. Anything else, 0 and negatives included, is
    // magenta, and the range is tested before the table is indexed.
    return itemRarity >= 1 && itemRarity <= std::ssize(kKnown) ? kKnown[itemRarity - 1] : Color{1, 0, 1};
}

Vector2 UITools::Convert3DToUI(Handle<Camera> camera, Vector3 position) {
    // Without a camera the result is zero, the same as for a point exactly at the centre.
    if (!camera) return {};
    // The offset from the centre is in pixels, and dividing by the canvas scale turns it into
    // canvas units: 200 pixels to the right at scale 2 is x = 100.
    return (Vector2(camera->WorldToScreenPoint(position)) - ScreenCenterPoint()) / UICanvas()->Scale();
}

Vector2 UITools::ScreenCenterPoint() {
    const ScreenCentre& centre = Engine::Get<ScreenCentre>();
    if (!centre.point) return Screen::Size() * 0.5f;
    // A window that is resized since carries the point with it, so that aim stays on the crosshair.
    return *centre.point * Screen::Size() / centre.forSize;
}

void UITools::SetScreenCenterPoint(Vector2 point) {
    // The size is kept so that ScreenCenterPoint() can rescale the point: (960, 600) set at 1920
    // by 1080 is read as (640, 400) at 1280 by 720.
    Engine::Get<ScreenCentre>() = {point, Screen::Size()};
}

void UITools::Adopt(SceneObject& item, Handle<SceneObject> parent) {
    item.SetParent(parent, Keep::Local);
    // Asks for the last place among the siblings, however many there are.
    item.SetSiblingIndex(std::numeric_limits<int>::max());
    ExtendUtil::ResetAll(item);
}

}  // namespace nf
