/*
 * Draws rewards as icons, frames, counts and names for the cells and lines of several screens.
 * Rewards arrive in two forms: a RewardObj names its type, while mail and challenge rewards are
 * bare ids whose range decides which config table to read. The three cell classes remember the
 * name of what they drew and show it as a tip when clicked. The free functions fill slots that
 * have no class of their own and rely on the order of the slot's children.
 */
#include "screens/rewards/RewardCells.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CfgCore.h"
#include "framework/Lang.h"
#include "framework/ResPath.h"
#include "framework/ui/RewardPopups.h"
#include "framework/ui/UIBtnBase.h"
#include "framework/ui/UITools.h"
#include "screens/character/ItemTipUI.h"
#include "services/BattlePassCore.h"

namespace nf {
namespace {

constexpr const char* kItemFrame = "Gridbg";
constexpr const char* kWeaponFrame = "itemBg";

// A cell whose reward gave no name ignores the click instead of opening an empty tip.
void ShowTip(const std::string& name, const SceneObject& cell) {
    if (!name.empty()) UITools::ItemTip()->Show(name, cell);
}

/// The icon of an item, weapon or armour piece, as the lines of goods, gift packs and leaderboards draw it; a random
/// armour piece is left as it is. Returns the name's text id, or 0.
int DrawLineIcon(Handle<Image> icon, const RewardObj& reward) {
    const Tables& tables = CfgCore::Configs();
    switch (reward.RewardType) {
        case RewardType::Item: {
            const ItemConfig& row = tables.TbItemConfig.Get(reward.RewardID);
            UITools::LoadItemIcon(std::move(icon), row.Icon);
            return row.Name;
        }
        case RewardType::Weapon:
            UITools::LoadWeaponIcon(std::move(icon), reward.RewardID);
            return tables.TbWeaponConfig.Get(reward.RewardID).Name;
        case RewardType::Equipment: {
            const ArmorConfig& row = tables.TbArmorConfig.Get(reward.RewardID);
            UITools::LoadArmorIcon(std::move(icon), row.Icon);
            return row.Name;
        }
        // A result of 0 tells the caller that nothing was drawn and that there is no name to look
        // up.
        default: return 0;
    }
}

// Looks at one direct child by position, so reordering a slot's children in the scene breaks the
// functions that use it.
template <class T>
Handle<T> ChildComponent(SceneObject& slot, int index) {
    return slot.ChildAt(index)->GetComponent<T>();
}

}  // namespace

void BattlePassItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("bg", bg);
    fields.Required("txtCnt", txtCnt);
    fields.Required("imgIcon", imgIcon);
    fields.Required("objLock", objLock);
    fields.Required("objLight", objLight);
    fields.Required("objYlq", objYlq);
    fields.Required("btn", btn);
}

void BattlePassItem::OnCreated() {
    btn->AddListener({this, &BattlePassItem::OnClick});
}

// Draws the reward once and then sets its state through Refresh, which can be called alone when
// only the state changes. Items and weapons get a fixed frame, while armour gets one that depends
// on its quality.
void BattlePassItem::Init(const RewardObj& data, int type, int state) {
    const Tables& tables = CfgCore::Configs();
    switch (data.RewardType) {
        case RewardType::Item: {
            const ItemConfig& row = tables.TbItemConfig.Get(data.RewardID);
            UITools::LoadItemIcon(imgIcon, row.Icon);
            UITools::LoadSprite(bg, ResPath::ArmorAtlas, kItemFrame, false);
            itemName = row.Name;
            break;
        }
        case RewardType::Weapon: {
            const WeaponConfig& row = tables.TbWeaponConfig.Get(data.RewardID);
            UITools::LoadWeaponIcon(imgIcon, data.RewardID);
            UITools::LoadSprite(bg, ResPath::WeaponAtlas, kWeaponFrame, false);
            itemName = row.Name;
            break;
        }
        case RewardType::Equipment: {
            const ArmorConfig& row = tables.TbArmorConfig.Get(data.RewardID);
            UITools::LoadArmorIcon(imgIcon, row.Icon);
            UITools::LoadQualityFrame(bg, row.ArmorQuality);
            itemName = row.Name;
            break;
        }
        case RewardType::RandomEquipment: {
            const RandomArmorConfig& row = tables.TbRandomArmorConfig.Get(data.RewardID);
            UITools::LoadArmorIcon(imgIcon, row.Icon);
            // A random piece has a list of possible qualities; the first one decides the frame.
            UITools::LoadQualityFrame(bg, row.ArmorQuality.at(0));
            itemName = row.Name;
            break;
        }
        // Any other type leaves the icon, frame and name untouched, yet the count and state are
        // still set.
        default: break;
    }
    txtCnt->SetText(ToText(data.RewardNum));
    Refresh(type, state);
}

// Works out the three marks from the pass type and claim state. A Senior reward without the
// advanced pass shows the lock and no light, even if its state is Claimable. Once the pass is
// owned, the same state turns the lock off and the light on. The claimed mark depends on the state
// alone.
void BattlePassItem::Refresh(int type, int state) {
    const bool locked = type == Senior && !BattlePassCore::Ins().HasAdvancedPass();
    objLock->SetActive(locked);
    objLight->SetActive(!locked && state == Claimable);
    objYlq->SetActive(state == Claimed);
}

void BattlePassItem::OnClick() {
    // The cell stores the text id, not the text, so the name is looked up at the time of the
    // click. An id of 0 means that there is no name.
    if (itemName != 0) ShowTip(Lang::Get(itemName), GetObject());
}

void MailRewardItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("bg", bg);
    fields.Required("icon", icon);
    fields.Required("txtCnt", txtCnt);
    fields.Required("btn", btn);
}

void MailRewardItem::OnCreated() {
    btn->AddListener({this, &MailRewardItem::OnClick});
}

// Draws a mail attachment from its id alone.
void MailRewardItem::Refresh(int id, int count) {
    txtCnt->SetText(ToText(count));
    // A single piece shows no number; the count appears from 2 upwards.
    txtCnt->GetObject().SetActive(count >= 2);
    if (std::string name = RewardCells::DrawById(bg, icon, id); !name.empty()) itemName = std::move(name);
}

void MailRewardItem::OnClick() {
    ShowTip(itemName, GetObject());
}

void ChallengeRewardItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("bg", bg);
    fields.Required("icon", icon);
    fields.Required("txtCnt", txtCnt);
    fields.Required("perText", perText);
    fields.Required("firstObj", firstObj);
    fields.Required("btn", btn);
}

void ChallengeRewardItem::OnCreated() {
    btn->AddListener({this, &ChallengeRewardItem::OnClick});
}

// Picks the table by id range, testing the highest range first; what falls below the armour range
// is read as random armour. The name is resolved here and kept for the tip.
void ChallengeRewardItem::SetItem(int id, int num, bool first, const std::string& per) {
    const Tables& tables = CfgCore::Configs();
    // For whole numbers this is the same as id >= kFirstItem, so the first item id itself counts
    // as an item. The armour test below works the same way.
    if (id > RewardIds::kFirstItem - 1) {
        const ItemConfig& row = tables.TbItemConfig.Get(id);
        UITools::LoadSprite(bg, ResPath::ArmorAtlas, kItemFrame, false);
        UITools::LoadItemIcon(icon, row.Icon);
        itemName = Lang::Get(row.Name);
    } else if (id > RewardIds::kFirstArmor - 1) {
        const ArmorConfig& row = tables.TbArmorConfig.Get(id);
        UITools::LoadQualityFrame(bg, row.ArmorQuality);
        UITools::LoadArmorIcon(icon, row.Icon);
        itemName = Lang::Get(row.Name);
    } else {
        const RandomArmorConfig& row = tables.TbRandomArmorConfig.Get(id);
        UITools::LoadQualityFrame(bg, row.ArmorQuality.at(0));
        UITools::LoadArmorIcon(icon, row.Icon);
        itemName = Lang::Get(row.Name);
    }
    // Writes an empty text for a single piece, so a number from an earlier reward does not remain.
    txtCnt->SetText(num > 1 ? ToText(num) : std::string());
    perText->SetText(per);
    firstObj->SetActive(first);
}

void ChallengeRewardItem::OnClick() {
    ShowTip(itemName, GetObject());
}

namespace RewardCells {

// Tests the ranges from the highest start downwards, so each test needs only a lower bound. This
// relies on the starts descending in the order weapon, item, armour, random armour; a new range
// has to be placed accordingly. Returns the name in the current language, or an empty string for
// an id below all ranges, in which case nothing is drawn.
std::string DrawById(Handle<Image> frame, Handle<Image> icon, int id) {
    const Tables& tables = CfgCore::Configs();
    if (id >= RewardIds::kFirstWeapon) {
        const WeaponConfig& row = tables.TbWeaponConfig.Get(id);
        UITools::LoadQualityFrame(std::move(frame), row.WeaponQuality);
        UITools::LoadWeaponIcon(std::move(icon), id);
        return Lang::Get(row.Name);
    }
    if (id >= RewardIds::kFirstItem) {
        const ItemConfig& row = tables.TbItemConfig.Get(id);
        // Items load no frame, so the cell keeps the one it has.
        UITools::LoadItemIcon(std::move(icon), row.Icon);
        return Lang::Get(row.Name);
    }
    if (id >= RewardIds::kFirstArmor) {
        const ArmorConfig& row = tables.TbArmorConfig.Get(id);
        UITools::LoadQualityFrame(std::move(frame), row.ArmorQuality);
        UITools::LoadArmorIcon(std::move(icon), row.Icon);
        return Lang::Get(row.Name);
    }
    if (id >= RewardIds::kFirstRandomArmor) {
        const RandomArmorConfig& row = tables.TbRandomArmorConfig.Get(id);
        UITools::LoadQualityFrame(std::move(frame), row.ArmorQuality.at(0));
        UITools::LoadArmorIcon(std::move(icon), row.Icon);
        return Lang::Get(row.Name);
    }
    return {};
}

// Draws into the first image and the first text found under the line, hidden ones included. The
// types tested are those that DrawLineIcon can draw; for others the image is not touched and only
// the count is written.
void FillGoodsLine(SceneObject& line, const RewardObj& reward) {
    if (reward.RewardType == RewardType::Item || reward.RewardType == RewardType::Weapon ||
        reward.RewardType == RewardType::Equipment) {
        DrawLineIcon(line.GetComponentInChildren<Image>(Inactive::Include), reward);
    }
    line.GetComponentInChildren<Text>(Inactive::Include)->SetText(ToText(reward.RewardNum));
}

// Expects the icon, count and name as children 1, 2 and 3, and the frame as an image on the slot
// itself. It also switches the slot on, so callers need not do so.
void FillGiftSlot(SceneObject& slot, const RewardObj& reward, const std::shared_ptr<Sprite>& weaponFrame) {
    slot.SetActive(true);
    const int name = DrawLineIcon(ChildComponent<Image>(slot, 1), reward);
    // Only a weapon changes the frame; other rewards keep the one already on the slot.
    if (reward.RewardType == RewardType::Weapon) slot.GetComponent<Image>()->SetSprite(weaponFrame);
    ChildComponent<Text>(slot, 2)->SetText(ToText(reward.RewardNum));
    if (name != 0) ChildComponent<Text>(slot, 3)->SetText(Lang::Get(name));
}

// Has one text for two uses: an item shows its count, while a weapon or armour piece shows its
// name. A random piece changes neither icon nor text. Unlike FillGiftSlot it does not switch the
// slot on, which RankItem::SetRankInfo does before the call.
void FillRankSlot(SceneObject& slot, const RewardObj& reward) {
    const int name = DrawLineIcon(ChildComponent<Image>(slot, 1), reward);
    const Handle<Text> text = ChildComponent<Text>(slot, 2);
    if (reward.RewardType == RewardType::Item) {
        text->SetText(ToText(reward.RewardNum));
    } else if (name != 0) {
        text->SetText(Lang::Get(name));
    }
}

}  // namespace RewardCells

}  // namespace nf
