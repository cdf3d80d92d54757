/*
 * Spawns the floating messages and runs their short lives. The UICore functions pick a root and a
 * template, and Float() loads the item and starts its fade before the caller fills in the content.
 * A tip recycles itself when its tween ends, or earlier when FloatText() needs room. Since the
 * same FlyFont template serves plain text and pickups, each Show function also sets which parts
 * are visible.
 */
#include "framework/ui/FlyFont.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UITools.h"

namespace nf {
namespace {

// Applies to each fade, so a tip with the default two seconds lasts 0.2 + 2 + 0.2 = 2.4 seconds.
constexpr float kFadeSeconds = 0.2f;
constexpr int kArmorTypeText = 101062;
constexpr const char* kAtlas = "FlyFontAtlas";

template <class Tip>
Handle<Tip> Float(const Handle<SceneObject>& root, const char* path) {
    const Handle<Tip> tip = UITools::LoadUIItem<Tip>(root, path);
    tip->Play();
    return tip;
}

void FloatText(const Handle<SceneObject>& root, const std::string& text) {
    // With two or more children under the root, the first FlyFont among them makes room for the
    // new one. The search can come back empty, because respawn tips float under the same root as
    // FlyFontText().
    if (root->ChildCount() > 1) {
        if (const Handle<FlyFont> oldest = root->GetComponentInChildren<FlyFont>()) oldest->Recycle();
    }
    Float<FlyFont>(root, ResPath::FlyFontItemPath)->ShowText(text);
}

/// The backgrounds are numbered by the armours' qualities, which lack the items' second.
int BackgroundOfItem(int quality) {
    constexpr int kUncommonBackground = 6;
    // Quality 1 gives background 1, since max() lifts the 0; quality 2 gives 6; qualities 3, 4 and
    // 5 give 2, 3 and 4.
    return quality == 2 ? kUncommonBackground : std::max(quality - 1, 1);
}

}  // namespace

void UICore::FlyFontText(const std::string& text) {
    FloatText(UITools::FlyFontRoot(), text);
}

void UICore::FlyFontText2(const std::string& text) {
    FloatText(UITools::FlyFontRoot2(), text);
}

void UICore::FlyFontItem(int itemId, int itemCount) {
    Float<FlyFont>(UITools::FlyItemRoot(), ResPath::FlyFontItemPath)->ShowItem(itemId, itemCount);
}

void UICore::FlyRespawnTip() {
    Float<RespawnTip>(UITools::FlyFontRoot(), ResPath::FlyRespawnTipPath);
}

void FloatingTip::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("seconds", seconds);
}

void FloatingTip::Play() {
    const Handle<CanvasGroup> group = GetObject().GetOrAddComponent<CanvasGroup>();
    const auto fade = [&](float alpha) {
        return Tween::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, kFadeSeconds);
    };
    // Starting from zero matters for a reused item, whose group may still have the alpha of its
    // last use.
    group->SetAlpha(0);
    life = Tween::Sequence(this).Append(fade(1)).AppendInterval(seconds).Append(fade(0));
    // Unscaled time lets the tip run its course while the game's time is slowed or stopped.
    life.Unscaled().OnComplete({this, &FloatingTip::Recycle});
}

void FloatingTip::Recycle() {
    // A tip can be recycled before its time, as FloatText() does. Its tween must end with it, or
    // the completion handler would recycle the item again later, perhaps while it shows another
    // message.
    life.Kill();
    IRecyclableUIItem::Recycle();
}

void FlyFont::Describe(Fields& fields) {
    FloatingTip::Describe(fields);
    fields.Required("icon", icon);
    fields.Required("imgBg", imgBg);
    fields.Required("nameText", nameText);
    fields.Required("numText", numText);
    fields.Required("textType", textType);
    fields.Required("typeNode", typeNode);
    fields.Optional("emptyObjs", emptyObjs);
    fields.Required("colors", colors);
    fields.Required("ArmorColors", armorColors);
    fields.Optional("typeNameID", typeNameID);
}

void FlyFont::ShowText(const std::string& text) {
    // The item may last have shown a pickup, so those parts are hidden first. The line of text
    // itself goes into numText, the field that otherwise holds the count.
    ShowItemParts(false);
    UITools::LoadSprite(imgBg, kAtlas, "img_sq_1", false);
    numText->SetText(text);
}

void FlyFont::ShowItem(int itemId, int itemCount) {
    ShowItemParts(true);
    numText->SetText(Format("+{0}", itemCount));
    // Ids from kFirstItem upwards are looked up as items, and all lower ones as armour.
    if (itemId >= RewardIds::kFirstItem) {
        const ItemConfig& item = CfgCore::GetItem(itemId);
        UITools::LoadItemIcon(icon, item.Icon);
        // Qualities count from 1 and the colours from 0, so quality 3 takes colors[2]. The item
        // type indexes typeNameID directly: with the default list, type 1 gives 101057 and type 6
        // gives 0, which means no type name. A value outside either list makes at() throw.
        ShowThing(item.Name, typeNameID.at(item.ItemType), colors.at(item.ItemQuality - 1),
                  BackgroundOfItem(item.ItemQuality));
    } else {
        const ArmorConfig& armor = CfgCore::Configs().TbArmorConfig.Get(itemId);
        UITools::LoadArmorIcon(icon, armor.Icon);
        // Armour has one fixed type name, and its quality is the background's number without
        // conversion.
        ShowThing(armor.Name, kArmorTypeText, armorColors.at(armor.ArmorQuality - 1), armor.ArmorQuality);
    }
}

void FlyFont::ShowItemParts(bool shown) {
    ExtendUtil::OnActive(icon, shown);
    ExtendUtil::OnActive(nameText, shown);
    ExtendUtil::OnActive(typeNode, shown);
    for (const Handle<SceneObject>& decoration : emptyObjs) ExtendUtil::OnActive(decoration, shown);
}

void FlyFont::ShowThing(int nameId, int typeId, Color nameColor, int background) {
    nameText->SetText(Lang::Get(nameId));
    nameText->SetColor(nameColor);
    // Some types of item have no name.
    textType->SetText(typeId == 0 ? "" : Lang::Get(typeId));
    UITools::LoadSprite(imgBg, kAtlas, Format("img_sq_{0}", background), false);
}

}  // namespace nf
