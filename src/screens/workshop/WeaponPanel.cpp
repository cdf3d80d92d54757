/*
 * Shows the player's weapons by type and lets one be levelled, reset, equipped and fitted with
 * parts. Refresh picks a type tab, ChooseType fills the weapon list and picks a weapon, and
 * ChooseWeapon redraws its level, stats, parts and preview; a click enters this chain at the tab
 * or at the weapon. Replies to upgrade requests change the local bag and weapon record before the
 * redraw. The workbench flag separates two uses of the panel: without it, the equip button works
 * and marks of new weapons are cleared. The small classes at the end forward window and drag
 * events to the panel.
 */
#include "screens/workshop/WeaponPanel.h"

#include "config/ItemRecords.h"
#include "engine/animation/KeyframePlayer.h"
#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "framework/AssetMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/HttpMgr.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UI3DShow.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UICore.h"
#include "framework/ui/UILocker.h"
#include "framework/ui/UITools.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "protocol/Messages.h"
#include "screens/workshop/WeaponToggle.h"
#include "services/BagCore.h"
#include "services/IAPCore.h"
#include "services/Ids.h"
#include "services/MallCore.h"
#include "services/RedPointCore.h"
#include "services/TrackCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr const char* kAtlas = ResPath::WeaponAtlas;
constexpr const char* kPartTemplate = "UI/WeaponUpUI/PartPrefabs/Part{0}";
constexpr const char* kPartPopup = "WeaponPartLvUP";
constexpr const char* kDrawWindow = "DrawWeaponUI";
constexpr const char* kLevelUpSound = "Wuqishengji";
constexpr int kStatLines = 11;
constexpr int kLevelUpPoint = 30, kResetPoint = 146;

// Texts.
constexpr int kShortOfScrap = 106004, kToShop = 106005, kCancel = 101018;
constexpr int kResetAsk = 106003, kWatch = 105003;
constexpr int kEquipped = 104005, kEquip = 104009;
constexpr int kMeleeSpeed = 103037, kFireSpeed = 103030;
constexpr int kPartsElsewhere = 106032, kPartsInDraws = 106008, kToDraws = 106009;

constexpr Color kOwnedTab = Color::Hex(0xE6DFD0), kUnownedTab = Color::Hex(0x606571);
constexpr Color kAffordableCaption = Color::Hex(0xFFF6E8), kShortCaption = Color::Hex(0x9A9488);
constexpr const char* kPlus = "<color=#4DC57A>";

/// In the general form. The stats are floats, and are summed as floats, so that what they add up to reads as it would
/// on paper.
std::string Num(float value) {
    return ToText(value, "G");
}

// Null when there is no player or the player has no current weapon. The pointer refers to data
// reached through that weapon, so callers use it within one call and do not store it.
const WeaponData* HeldWeapon() {
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player || !player->CurWeapon()) return nullptr;
    return &player->CurWeapon()->Data();
}

// Compares configuration IDs, not addresses, because the two sides may be different objects for
// the same weapon. A null first argument matches nothing.
bool SameWeapon(const WeaponData* a, const WeaponData& b) {
    return a && a->config.ID == b.config.ID;
}

/// The item that pays for the weapon's parts.
int PartItem(const WeaponData& weapon) {
    // The first part's cost stands for the whole weapon. PartDatas must not be empty here, which
    // RefreshLvInfos checks before it calls.
    return weapon.PartDatas().front().upConfig->Cost.at(0).RewardID;
}

// A weapon with no next part cost has nothing left to activate, so the answer is no. Holding
// exactly the needed number is enough.
bool CanActivatePart(const WeaponData& weapon) {
    const RewardObj* cost = weapon.NextPartCost();
    return cost && BagCore::Ins().GetItemNum(cost->RewardID) >= cost->RewardNum;
}

Handle<SceneObject> TabChild(const Handle<PlayerUIToggle>& tab, std::string_view name) {
    return tab->GetObject().Find(name);
}

// The object is made active before its particles are played, since it may have been switched off.
// A null effect is skipped, which lets a layout leave these effects out.
void Restart(const Handle<UiParticles>& effect) {
    if (!effect) return;
    effect->GetObject().SetActive(true);
    UiParticles::PlayAll(effect->GetObject());
}

void Replay(const Handle<KeyframePlayer>& player, const std::string& clip) {
    if (player) player->Replay(clip);
}

}  // namespace

// References bound as optional may be null and are tested where they are used, some of them inside
// Restart and Replay. One that becomes optional here needs such a test in the methods that use it.
void WeaponPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("workbench", workbench);
    fields.Required("lvUpBtn", lvUpBtn);
    fields.Required("resetLvBtn", resetLvBtn);
    fields.Optional("equipBtn", equipBtn);
    fields.Required("weaponToggleGroup", weaponToggleGroup);
    fields.Required("itemIcon1", itemIcon1);
    fields.Required("itemCntText1", itemCntText1);
    fields.Required("itemCntText2", itemCntText2);
    fields.Required("weaponName", weaponName);
    fields.Required("weaponQuality", weaponQuality);
    fields.Required("attrTextList", attrTextList);
    fields.Required("speedText", speedText);
    fields.Optional("hideList", hideList);
    fields.Required("typeToggleList", typeToggleList);
    fields.Required("weaponPartNode", weaponPartNode);
    fields.Required("yellowBtn", yellowBtn);
    fields.Required("grayBtn", grayBtn);
    fields.Required("typeToggleNode", typeToggleNode);
    fields.Required("attrNode", attrNode);
    fields.Required("btnNode", btnNode);
    fields.Required("txtMaxLv", txtMaxLv);
    fields.Optional("lvUpEffect", lvUpEffect);
    fields.Optional("lvUpEffect1", lvUpEffect1);
    fields.Optional("unlockEffect", unlockEffect);
    fields.Optional("animator", animator);
    fields.Optional("weaponAni", weaponAni);
    fields.Optional("partAni", partAni);
    fields.Optional("weaponToggleAni", weaponToggleAni);
    fields.Optional("scrollRect", scrollRect);
    fields.Required("moduleImg", moduleImg);
    fields.Required("weaponPartItemObj", weaponPartItemObj);
}

void WeaponPanel::OnCreated() {
    lvUpBtn->AddListener({this, &WeaponPanel::OnClickLvUP});
    resetLvBtn->AddListener({this, &WeaponPanel::OnClickResetLv});
    if (equipBtn && !workbench) equipBtn->AddListener({this, &WeaponPanel::OnClickEquip});
    // The index handed over here becomes the weapon type: ChooseType adds one to it, so tab 0 is
    // type 1. The order of typeToggleList therefore has to follow WeaponType from its value 1
    // upwards.
    for (size_t i = 0; i < typeToggleList.size(); ++i) typeToggleList[i]->Init(static_cast<int>(i), this);
}

void WeaponPanel::OnEnabled() {
    if (!workbench) EventTool::Reg(EventKey::OnRefreshBtn, {this, &WeaponPanel::RereshEquipBtn});
}

// Mirrors OnEnabled: the workbench registered no listener and so has none to remove. Elsewhere,
// hiding the panel counts as having seen the chosen weapon, and its mark is dealt with before
// CheckCloseToggleRedPoint looks for weapons that are still new.
void WeaponPanel::OnDisabled() {
    if (workbench) return;
    EventTool::UnReg(EventKey::OnRefreshBtn, {this, &WeaponPanel::RereshEquipBtn});
    if (curSelectWeaponToggle) curSelectWeaponToggle->UnableNewNode();
    CheckCloseToggleRedPoint();
}

// Null until a weapon has been chosen, and for a moment while ChooseType refills the list, so
// callers test the result before they use it.
WeaponPanel::Weapon WeaponPanel::Selected() const {
    return curSelectWeaponToggle ? curSelectWeaponToggle->Data() : nullptr;
}

void WeaponPanel::Refresh() {
    // While this is set, ChooseType skips the clearing of new marks. Choosing a tab on opening the
    // panel is not the same as the player leaving one.
    if (!workbench) isRefreshStatus = true;
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    const WeaponCore& core = WeaponCore::Ins();
    const WeaponData* current = core.curWeaponData.get();
    const WeaponData* held = HeldWeapon();
    int chosen = -1;
    for (size_t i = 0; i < typeToggleList.size(); ++i) {
        const auto type = static_cast<WeaponType>(i + 1);
        const bool owned = core.IsWeaponOwned(type);
        if (const Handle<SceneObject> under = TabChild(typeToggleList[i], "UnderNode")) {
            if (const auto image = under->GetComponent<Image>()) {
                UITools::LoadSprite(image, kAtlas, owned ? "Toggle_yjs" : "Toggle_wjs", false);
            }
            if (const auto label = under->GetComponentInChildren<Text>(Inactive::Include)) {
                label->SetColor(owned ? kOwnedTab : kUnownedTab);
            }
        }
        // Remembers the first owned type as a fallback; the two calls to tabOf below may replace
        // it.
        if (owned && chosen < 0) chosen = static_cast<int>(i);
    }
    // The later call wins, so the type of the weapon in hand beats that of curWeaponData, which
    // beats the first owned type. With types 1 and 3 owned, type 3 current and nothing in hand,
    // chosen goes from 0 to 2. A null weapon, or a type without a tab, leaves the choice as it is.
    const auto tabOf = [&](const WeaponData* weapon) {
        const int index = weapon ? static_cast<int>(weapon->config.WeaponType) - 1 : -1;
        if (index >= 0 && index < static_cast<int>(typeToggleList.size())) chosen = index;
    };
    tabOf(current);
    tabOf(held);
    if (chosen < 0) {
        Log::Info("没有获得武器，直接关闭");
        return;
    }
    ChooseType(*typeToggleList[chosen]);
    if (workbench) {
        OnRerefreshRedPoint();
    } else {
        isRefreshStatus = false;
    }
}

// Type tabs and weapon cells both report their clicks to this container, and the dynamic type
// tells them apart. Any other item is ignored.
void WeaponPanel::OnClickItem(SelectableUIItem& item) {
    if (auto* tab = dynamic_cast<PlayerUIToggle*>(&item)) return ChooseType(*tab);
    if (auto* cell = dynamic_cast<WeaponToggle*>(&item)) return ChooseWeapon(*cell);
}

// Picks the weapon first and changes the tabs and the list only once there is one. A type with no
// weapons, or with none that is in hand, current or equipped, leaves the previous tab and its list
// in place.
void WeaponPanel::ChooseType(PlayerUIToggle& tab) {
    if (workbench) resetLvBtn->GetObject().SetActive(false);
    const auto type = static_cast<WeaponType>(tab.Index() + 1);
    const WeaponCore& core = WeaponCore::Ins();
    const std::vector<Weapon> list = core.GetWeaponDatasByType(type);
    if (list.empty()) return;

    const WeaponData* current = core.curWeaponData.get();
    const WeaponData* held = HeldWeapon();
    // The weapon in hand wins outright. Failing that, the workbench prefers the current weapon to
    // an equipped one wherever it stands in the list, while elsewhere the first that is either
    // will do. For a list of A equipped and B current, with neither in hand, the workbench takes B
    // and the other use takes A.
    Weapon chosen, remembered;
    bool rememberedIsCurrent = false;
    for (const Weapon& weapon : list) {
        if (SameWeapon(held, *weapon)) {
            chosen = weapon;
            break;
        }
        const bool isCurrent = SameWeapon(current, *weapon);
        const bool equipped = core.IsWeaponEquiped(*weapon);
        if (workbench) {
            if (isCurrent && !rememberedIsCurrent) {
                remembered = weapon;
                rememberedIsCurrent = true;
            } else if (equipped && !remembered) {
                remembered = weapon;
            }
        } else if (!remembered && (isCurrent || equipped)) {
            remembered = weapon;
        }
    }
    if (!chosen) chosen = remembered;
    if (!chosen) return;

    if (!workbench) {
        // Clears the marks of the tab being left. This must come before curWeaponType changes and
        // before the cells are recycled, because CheckCloseToggleRedPoint reads both.
        if (!isRefreshStatus) {
            for (const auto& cell : weaponToggleList) cell->UnableNewNode();
            CheckCloseToggleRedPoint();
        }
        // Dropped before the cells are recycled; otherwise ChooseWeapon would treat a recycled
        // cell as the weapon being left and clear a mark on whatever it shows by then.
        curSelectWeaponToggle = nullptr;
    }
    curWeaponType = type;
    UITools::RecycleAll(weaponToggleList);
    UITools::UnSelectAll(typeToggleList);
    tab.OnSelect(true);

    Handle<WeaponToggle> chosenCell;
    int chosenIndex = 0;
    for (const Weapon& weapon : list) {
        const auto cell =
            UITools::LoadUIItem<WeaponToggle>(weaponToggleGroup, WeaponToggle::ItemPath, weaponToggleList);
        cell->Refresh(weapon, this);
        cell->OnSelect(false);
        cell->ShowRedPoint(false);
        // A weapon at level 0 is listed but cannot be clicked, so the player can select only
        // weapons of level 1 and above.
        cell->SelfBtn()->SetInteractable(weapon->Level() > 0);
        // The chosen weapon was taken from this same list, so one cell is sure to match and
        // chosenCell is set by the time it is dereferenced below.
        if (weapon == chosen) {
            chosenCell = cell;
            chosenIndex = static_cast<int>(weaponToggleList.size()) - 1;
        }
    }
    ChooseWeapon(*chosenCell);
    if (!workbench && scrollRect) {
        // Lists of up to four cells stay at the start, which also keeps the divisor from being
        // zero. The division is in whole numbers: of six cells, index 5 gives 5 / 5 = 1 and index
        // 4 gives 4 / 5 = 0.
        const int count = static_cast<int>(weaponToggleList.size());
        // Only the last weapon scrolls the list to its end.
        scrollRect->SetHorizontalPosition(count <= 4 ? 0.0f : static_cast<float>(chosenIndex / (count - 1)));
        scrollRect->SetVerticalPosition(0);
    }
    Replay(weaponToggleAni, "WeaponToggleAni");
}

// The common end of every choice. The old cell's new mark is cleared before curSelectWeaponToggle
// is replaced, and the refresh methods run after it, because they find their weapon through
// Selected.
void WeaponPanel::ChooseWeapon(WeaponToggle& cell) {
    if (!workbench && curSelectWeaponToggle) curSelectWeaponToggle->UnableNewNode();
    UITools::UnSelectAll(weaponToggleList);
    curSelectWeaponToggle = &cell;
    cell.OnSelect(true);
    if (!workbench) CheckCloseToggleRedPoint();
    const WeaponData& weapon = *cell.Data();
    weaponName->SetText(weapon.Name());
    UITools::LoadSprite(weaponQuality, kAtlas, "quality_B_" + std::to_string(weapon.config.WeaponQuality), false);
    if (workbench) ShowPreview(weapon);
    RefreshLvInfos();
    if (!workbench) RereshEquipBtn();
    RefreshAttrInfo();
    Replay(animator, "WeaponNodeAnimation_b");
    Replay(weaponAni, "PlayerUI_RawlmgAni");
    Replay(partAni, "PlayerUI_WeaponPartNode");
    RefreshWeaponParts();
}

void WeaponPanel::ShowPreview(const WeaponData& weapon) {
    // A weapon without a template leaves the preview untouched, so whatever was shown before
    // stays.
    if (weapon.config.Template.empty()) return;
    moduleImg->SetTexture(RenderTextureTools::CommonTexture());
    std::vector<UI3DShow::Part> parts;
    for (const WeaponPartData& part : weapon.PartDatas()) parts.push_back({part.config, part.isLvUp});
    UI3DShow::Ins().OnShowWeapon(std::to_string(weapon.config.ID), parts);
}

// Separates three cases: at the maximum level a note replaces the button, from level 1 up the
// button shows the price, and at level 0 neither is visible. The red dot appears only when the
// next level can be paid for. The reset button needs level 2 or more, as a weapon at level 1 has
// nothing to give back.
void WeaponPanel::RefreshLvInfos() {
    const Weapon weapon = Selected();
    if (!weapon) return;
    const BagCore& bag = BagCore::Ins();
    const bool hasParts = !weapon->PartDatas().empty();
    weaponPartItemObj->SetActive(hasParts);
    if (hasParts) {
        const int item = PartItem(*weapon);
        UITools::LoadItemIcon(itemIcon1, CfgCore::Configs().TbItemConfig.Get(item).Icon);
        itemCntText1->SetText(ToText(bag.GetItemNum(item)));
    }
    itemCntText2->SetText(ToText(bag.GetItemNum(ItemId::Silver)));

    bool redDot = false;
    if (weapon->IsMaxLevel()) {
        lvUpBtn->GetObject().SetActive(false);
        txtMaxLv->SetActive(true);
    } else if (weapon->Level() > 0) {
        lvUpBtn->GetObject().SetActive(true);
        txtMaxLv->SetActive(false);
        const int64_t cost = WeaponCore::LevelUpPrice(*weapon);
        const bool enough = WeaponCore::CanPayLevelUp(*weapon);
        if (const auto caption = lvUpBtn->GetObject().GetComponentInChildren<Text>(Inactive::Include)) {
            caption->SetText(ToText(cost));
            caption->SetColor(enough ? kAffordableCaption : kShortCaption);
        }
        if (const auto plate = lvUpBtn->GetObject().GetComponent<Image>())
            plate->SetSprite(enough ? yellowBtn : grayBtn);
        redDot = enough;
    } else {
        lvUpBtn->GetObject().SetActive(false);
        txtMaxLv->SetActive(false);
    }
    resetLvBtn->GetObject().SetActive(weapon->Level() > 1);
    if (const Handle<SceneObject> dot = lvUpBtn->GetObject().Find("RedPoint")) dot->SetActive(redDot);
}

// Fills the stat lines by index. Chances and bonuses are fractions that are multiplied by 100 for
// display. Accuracy bonuses shrink the remaining error instead of being added: a base of 0.5 with
// a bonus of 0.5 gives 1 - 0.5 * 0.5 = 0.75, shown as 75%. Recoil and reload time are multiplied
// by one minus their bonuses, so there a bonus lowers the figure.
void WeaponPanel::RefreshAttrInfo() {
    const Weapon weapon = Selected();
    if (!weapon || attrTextList.size() < kStatLines) return;
    const WeaponData& w = *weapon;
    const WeaponConfig& cfg = w.config;
    const bool max = w.IsMaxLevel();
    const auto e = [&](WeaponEntry kind) { return w.GetWeaponEntryValue(kind); };
    const auto set = [&](int line, std::string text) { attrTextList[line]->SetText(std::move(text)); };

    set(0, max ? ToText(w.Level()) : ToText(w.Level()) + "<size=20>" + kPlus + "(+1)</color></size>");
    const int damage = w.GetDamage();
    // Left empty at the maximum level, where the lines below use the format without a gain.
    const std::string gain = max ? std::string() : ToText(w.GetWeaponDamageUpValue());
    if (cfg.Bullets > 1) {
        set(1, max ? Format("{0} x {1}", damage, cfg.Bullets)
                   : Format("{0} " + std::string(kPlus) + "(+{1})</color> x {2}", damage, gain, cfg.Bullets));
    } else {
        set(1, max ? ToText(damage) : Format("{0} " + std::string(kPlus) + "(+{1}</color>)", damage, gain));
    }
    // The bonuses are added to the base, not multiplied with it: 0.25 from the weapon and 0.25
    // from a talent give 0.5, shown as 50%.
    const float crit = cfg.CriticalChance + e(WeaponEntry::CriticalChance) + EntryGetter::GetTalentWeaponCritAdd(w) +
                       EntryGetter::GetArmorWeaponCritAdd(w);
    set(2, Num(crit * 100) + "%");
    const float critDamage = cfg.CriticalDamage + e(WeaponEntry::CriticalDamage) +
                             EntryGetter::GetTalentWeaponCritDmgAdd(w) + EntryGetter::GetArmorWeaponCritDmgAdd(w);
    set(3, Num(critDamage * 100) + "%");
    set(4, Num(cfg.HeadshotDamage * 100) + "%");
    const bool melee = cfg.WeaponType == WeaponType::MeleeWeapon;
    // Bonuses are summed before they scale the base, so a speed of 2 with 0.125 from each of two
    // sources gives 2 * 1.25 = 2.5, shown as 2.5/s. Melee weapons take theirs from equipment and
    // talents, the others from the weapon's own entry and talents.
    const double speed = melee
                             ? cfg.Speed * (1 + EntryGetter::GetEquipMeleeSpeed() + EntryGetter::GetTalentMeleeSpeed())
                             : cfg.Speed * (1 + e(WeaponEntry::Speed) + EntryGetter::GetTalentFireSpeed());
    set(5, ToText(speed, "0.0") + "/s");
    set(6, Num((1 - (1 - cfg.Accuracy) * (1 - e(WeaponEntry::Accuracy))) * 100) + "%");
    set(7, Num(cfg.Recoil * (1 - e(WeaponEntry::Recoil) - EntryGetter::GetTalentRecoilReduce() -
                             EntryGetter::GetArmorWeaponRecoilAdd(w))));
    set(8, ToText(w.GetMaxMagazine()));
    set(9, Num(cfg.ReloadTime * (1 - e(WeaponEntry::ReloadTime) - EntryGetter::GetTalentReloadSpeed())) + "s");
    // A sum of 0.125 reads as 12.5%. Zero is written separately so that it reads 0% and not 0.0%.
    const double bonus =
        e(WeaponEntry::Atk) + EntryGetter::GetTalentWeaponDamage(w) + EntryGetter::GetArmorWeaponDamage(w);
    set(10, bonus != 0 ? ToText(bonus * 100, "0.0") + "%" : "0%");

    speedText->SetText(Lang::Get(melee ? kMeleeSpeed : kFireSpeed));
    for (const auto& object : hideList) object->SetActive(!melee);
}

// Rebuilds the picture of the parts from a template named after the weapon's ID, so weapon 12 uses
// the path ending in Part12. Without such a template only a warning is logged, and the preview is
// still shown.
void WeaponPanel::RefreshWeaponParts() {
    const Weapon weapon = Selected();
    if (!weapon) return;
    // Destroyed at once, so that the old picture is gone before the new one is added under the
    // same node.
    for (const auto& child : weaponPartNode->Children()) child->DestroyNow();
    const std::string path = Format(kPartTemplate, weapon->config.ID);
    Handle<SceneObject> picture;
    if (Assets::Exists<Template>(path)) {
        picture = AssetMgr::LoadObjectSync(path, weaponPartNode);
    } else {
        Log::Warning(fmt::format("there is no picture of the parts of the weapon {}", weapon->config.ID));
    }
    if (!workbench) ShowPreview(*weapon);
    // The answer holds for the weapon as a whole, so each cell gets the same value whatever part
    // it shows.
    const bool show = CanActivatePart(*weapon);
    const auto& parts = weapon->PartDatas();
    if (picture) {
        // Child i of the picture shows part i. The smaller count keeps both lookups in range, and
        // a child without a WeaponPartItem is skipped without shifting the ones after it.
        const int cells = std::min(picture->ChildCount(), static_cast<int>(parts.size()));
        for (int i = 0; i < cells; ++i) {
            const auto cell = picture->ChildAt(i)->GetComponent<WeaponPartItem>();
            if (!cell) continue;
            cell->OnRefresh(parts[i], this);
            cell->ShowLvUpAni(show);
        }
    }
    if (workbench) ShowPreview(*weapon);
}

// Only opens the popup; the request is sent by OnClickPartLvUp when the popup calls back. The
// part's ID is copied because the callback runs later, when the item may show something else.
void WeaponPanel::OnClickPart(WeaponPartItem& item) {
    const Weapon weapon = Selected();
    if (!weapon) return;
    const int partId = item.PartId();
    const Handle<WeaponPartItem> cell = &item;
    UICore::Ins().PopupOnly(kPartPopup, {this, [this, partId, cell] { OnClickPartLvUp(partId, cell); }},
                            {weapon, partId, true});
}

// Looks the weapon and its cost up again, as the popup may have been open for some time. With no
// next cost there is nothing to activate and the call ends silently.
void WeaponPanel::OnClickPartLvUp(int partId, Handle<WeaponPartItem> cell) {
    const Weapon weapon = Selected();
    if (!weapon) return;
    const RewardObj* cost = weapon->NextPartCost();
    if (!cost) return;
    // Copied by value so that the reply handler charges exactly what was checked here. Once
    // LvUpPart has run, NextPartCost may point to a different cost.
    const int64_t need = cost->RewardNum;
    const int item = cost->RewardID;
    if (BagCore::Ins().GetItemNum(item) >= need) {
        protos::PartUpReq request;
        request.set_partid(partId);
        Log::Info("武器升级请求" + request.ShortDebugString());
        const int weaponId = weapon->config.ID;
        HttpMgr::Post(Cmd::PartUp, request, {this, [this, weaponId, partId, cell, need, item](const auto& reply) {
                                                 Log::Info("武器升级回调" + reply.ShortDebugString());
                                                 if (!Succeeded(reply)) return;
                                                 // The effect takes its position from the clicked
                                                 // cell before RefreshWeaponParts destroys the cells
                                                 // under weaponPartNode.
                                                 if (unlockEffect && cell) {
                                                     unlockEffect->GetObject().GetTransform().SetPosition(
                                                         cell->GetObject().GetTransform().Position());
                                                     Restart(unlockEffect);
                                                 }
                                                 // The bag and the weapon record are updated first,
                                                 // because all the refresh calls that follow read
                                                 // from them.
                                                 BagCore::Ins().ReduceItem(item, static_cast<int>(need));
                                                 WeaponCore::Ins().GetWeaponData(weaponId)->LvUpPart(partId);
                                                 RefreshLvInfos();
                                                 RefreshAttrInfo();
                                                 RefreshWeaponParts();
                                                 OnRerefreshRedPoint();
                                             }});
        return;
    }
    const auto openDraws = [] { UICore::Ins().Open(kDrawWindow); };
    // Reached only when the player holds too few. The workbench and source 1 offer to open the
    // draw window, source 2 only shows a message, and any other source does nothing.
    const int source = weapon->config.GetSource;
    if (workbench || source == 1) {
        UICore::Ins().PopupMultiDetail(UIPopup::CommonText, {this, openDraws}, [] {}, Lang::Get(kToDraws),
                                       Lang::Get(kCancel), {Lang::Get(kPartsInDraws)});
    } else if (source == 2) {
        UICore::Ins().PopupMulti(UIPopup::CommonText, [] {}, {}, {Lang::Get(kPartsElsewhere)});
    }
}

// Level 0 and the maximum level are turned away before the price is asked for. If the silver does
// not suffice, a popup offers the shop and no request is sent.
void WeaponPanel::OnClickLvUP() {
    const Weapon weapon = Selected();
    if (!weapon || weapon->Level() == 0 || weapon->IsMaxLevel()) return;
    const int64_t price = WeaponCore::LevelUpPrice(*weapon);
    if (!WeaponCore::CanPayLevelUp(*weapon)) {
        UICore::Ins().PopupMultiDetail(UIPopup::CommonText, {this, [] { MallCore::Ins().OpenMallUI(); }}, [] {},
                                       Lang::Get(kToShop), Lang::Get(kCancel), {Lang::Get(kShortOfScrap)});
        return;
    }
    TrackCore::Ins().Tracking(kLevelUpPoint);
    // Locked until the reply, so that a second press cannot send another request for the same
    // level. OnLevelUpReply releases it.
    UILocker::LockUI(this);
    protos::WeaponUpReq request;
    request.set_weaponupid(weapon->UpConfig().ID);
    HttpMgr::Post(Cmd::WeaponUp, request, {this, [this, weapon, price](const protos::WeaponUpResp& reply) {
                                               OnLevelUpReply(weapon, price, Succeeded(reply));
                                           }});
}

// Unlocks before looking at the result, or a refused upgrade would leave the interface locked. The
// cost comes from the caller because, after SetLevel, the price would be that of the next level.
void WeaponPanel::OnLevelUpReply(const Weapon& weapon, int64_t cost, bool succeeded) {
    UILocker::UnlockUI(this);
    if (!succeeded) return;
    Restart(lvUpEffect);
    Restart(lvUpEffect1);
    const Weapon record = WeaponCore::Ins().GetWeaponData(weapon->config.ID);
    // Exactly one of the two ReduceItem calls runs: the workbench takes the silver before the
    // level rises, the other use after it. Both are done before the refresh calls read the new
    // numbers.
    if (workbench) BagCore::Ins().ReduceItem(ItemId::Silver, static_cast<int>(cost));
    record->SetLevel(record->Level() + 1);
    if (!workbench) BagCore::Ins().ReduceItem(ItemId::Silver, static_cast<int>(cost));
    RefreshLvInfos();
    RefreshAttrInfo();
    OnRerefreshRedPoint();
    AudioCore::Ins().PlayUI(kLevelUpSound);
}

// Level 1 is what a reset leads to, so only higher levels get the question. The request goes out
// only if the advertisement ends in Success; any other result leaves the weapon as it was.
void WeaponPanel::OnClickResetLv() {
    const Weapon weapon = Selected();
    if (!weapon || weapon->Level() <= 1) return;
    // Used only for the wording of the question. What enters the bag is the list of items in the
    // reply.
    const int64_t refund = weapon->GetResetLvBackCoin();
    const auto watch = [this, weapon] {
        IAPCore::Ins().ShowAD(AdId::WeaponReset, {this, [this, weapon](AdResultMessage result) {
                                                      if (result == AdResultMessage::Success) RequestReset(weapon);
                                                  }});
    };
    UICore::Ins().PopupMultiDetail(UIPopup::CommonADPopup, {this, watch}, [] {}, Lang::Get(kWatch), Lang::Get(kCancel),
                                   {Lang::Get(kResetAsk, refund)});
}

// The waiting panel is opened only off the workbench, and OnResetReply closes it under the same
// condition; the two tests have to stay alike. The request names the weapon by the ID of its
// upgrade record, whereas the local record is later found by config.ID.
void WeaponPanel::RequestReset(const Weapon& weapon) {
    TrackCore::Ins().Tracking(kResetPoint);
    if (!workbench) HttpMgr::OpenWaittingPanel();
    protos::WeaponResetReq request;
    request.set_weaponupid(weapon->UpConfig().ID);
    HttpMgr::Post(Cmd::WeaponReset, request, {this, [this, weapon](const protos::WeaponResetResp& reply) {
                                                  std::vector<std::pair<int, int>> refund;
                                                  for (const auto& prop : reply.props()) {
                                                      refund.emplace_back(static_cast<int>(prop.id()),
                                                                          static_cast<int>(prop.count()));
                                                  }
                                                  OnResetReply(weapon, refund, Succeeded(reply));
                                              }});
}

// The waiting panel is closed before the result is tested, so that it also goes away after a
// failure. On success the refunded items are added as the server listed them, and the level drops
// to 1 whatever it was.
void WeaponPanel::OnResetReply(const Weapon& weapon, const std::vector<std::pair<int, int>>& refund, bool succeeded) {
    if (!workbench) HttpMgr::CloseWaittingPanel();
    if (!succeeded) return;
    for (const auto& [id, count] : refund) BagCore::Ins().AddItemLocal(id, count);
    WeaponCore::Ins().GetWeaponData(weapon->config.ID)->SetLevel(1);
    RefreshLvInfos();
    RefreshAttrInfo();
    OnRerefreshRedPoint();
}

void WeaponPanel::OnClickEquip() {
    if (const Weapon weapon = Selected()) WeaponCore::Ins().EquipWeapon(weapon, true);
}

// Also runs as the listener for OnRefreshBtn, which may arrive when no weapon is chosen or the
// layout has no equip button; both cases return early. The weapon already equipped gets a disabled
// button.
void WeaponPanel::RereshEquipBtn() {
    const Weapon weapon = Selected();
    if (!weapon || !equipBtn) return;
    const bool equipped = WeaponCore::Ins().IsWeaponEquiped(*weapon);
    equipBtn->SetInteractable(!equipped);
    if (const auto caption = equipBtn->GetObject().GetComponentInChildren<Text>(Inactive::Include)) {
        caption->SetText(Lang::Get(equipped ? kEquipped : kEquip));
    }
}

// CheckRedPoint runs before the two lists are read, so that the dots follow its result. The type
// tabs are matched by index plus one and the cells by weapon ID.
void WeaponPanel::OnRerefreshRedPoint() {
    WeaponCore& core = WeaponCore::Ins();
    core.CheckRedPoint();
    for (size_t i = 0; i < typeToggleList.size(); ++i) {
        const auto type = static_cast<WeaponType>(i + 1);
        if (const Handle<SceneObject> dot = TabChild(typeToggleList[i], "RedPoint")) {
            dot->SetActive(std::ranges::count(core.WeaponTypeRedPointList, type) > 0);
        }
    }
    for (const auto& cell : weaponToggleList) {
        cell->ShowRedPoint(std::ranges::count(core.WeaponIdRedPointList, cell->Data()->config.ID) > 0);
    }
}

// Acts on curWeaponType, so callers must run it before the type changes. A type without a dot of
// its own is skipped.
void WeaponPanel::CloseRedPoint() {
    if (const auto dot = WeaponCore::NewWeaponDot(curWeaponType)) RedPointCore::Ins().CloseRedPoint(*dot);
}

// The type's dot goes out only when no listed weapon is new any more. An empty list counts as
// having none, so it closes the dot as well.
void WeaponPanel::CheckCloseToggleRedPoint() {
    const bool anyNew = std::ranges::any_of(weaponToggleList, [](const auto& cell) { return cell->Data()->isNew; });
    if (!anyNew) CloseRedPoint();
}

// Closes the type's dot without checking isNew, unlike CheckCloseToggleRedPoint, because every
// listed cell has just been dealt with.
void WeaponPanel::CloseCurrRedPoint() {
    for (const auto& cell : weaponToggleList) cell->UnableNewNode();
    CloseRedPoint();
}

void WeaponPanel::ShowGroups(bool shown) {
    for (const auto& group : {weaponPartNode, typeToggleNode, weaponToggleGroup, attrNode, btnNode}) {
        if (group) group->SetActive(shown);
    }
}

// The panel's controls are hidden for as long as the model is being turned; OnEndDrag has to
// follow to bring them back.
void WeaponPanel::OnEnterDrag() {
    UI3DShow::Ins().StartTouchRotate();
    ShowGroups(false);
}

// With a model on display, the controls return only when StopTouchRotate calls back. Without one
// they are shown at once, so that the panel does not stay hidden.
void WeaponPanel::OnEndDrag() {
    if (!UI3DShow::Ins().CurrentShowObj()) {
        UI3DShow::Ins().StopTouchRotate(false);
        return ShowGroups(true);
    }
    UI3DShow::Ins().StopTouchRotate(true, {this, [this] { ShowGroups(true); }});
}

// ChooseType fills weaponToggleList with the first type's weapons, and only then can the tutorial
// pistol be looked for. If it is not among them, the weapon picked by ChooseType stays chosen.
void WeaponPanel::DoTeach() {
    if (typeToggleList.empty()) return;
    ChooseType(*typeToggleList.front());
    for (const auto& cell : weaponToggleList) {
        if (cell->Data()->config.ID == WeaponId::TutorialPistol) return ChooseWeapon(*cell);
    }
}

void WeaponNode::OnRefresh(const UIArgs&) {
    Refresh();
}

void WeaponUpUI::Describe(Fields& fields) {
    UIWindowView::Describe(fields);
    fields.Required("closeBtn", closeBtn);
    fields.Required("panel", panel);
}

void WeaponUpUI::OnInit() {
    closeBtn->AddListener({this, &WeaponUpUI::OnClickClose});
}

void WeaponUpUI::OnRefresh(const UIArgs& args) {
    UIWindowView::OnRefresh(args);
    panel->Refresh();
}

// The preview is closed before going back, since it belongs to the shared UI3DShow and not to this
// window. The reminder for weapon upgrades is switched off at the same time.
void WeaponUpUI::OnClickClose() {
    WeaponCore::Ins().isCheckWeaponLvUpRedPoint = false;
    RedPointCore::Ins().CloseRedPoint(E_RedPoint::WorkBenchWeapon);
    UI3DShow::Ins().OnClose();
    UICore::Ins().Back();
}

void WeaponPreviewDrag::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("panel", panel);
}

// Begin and end have to reach the panel as a pair: this call hides its controls and OnEndDrag
// restores them.
void WeaponPreviewDrag::OnBeginDrag(const PointerEvent&) {
    panel->OnEnterDrag();
}

void WeaponPreviewDrag::OnEndDrag(const PointerEvent&) {
    panel->OnEndDrag();
}

}  // namespace nf
