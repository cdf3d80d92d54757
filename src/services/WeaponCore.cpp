/*
 * Keeps a record for each row of the weapon table and a map of the equipped ones, and carries
 * changes between the server's replies, the bag and the player's hands. Init has to run first,
 * since OnGetWeaponData only replaces records that exist before it fills the slots. A granted
 * weapon goes from GetWeapon through AddWeapon and, if its slot is empty, on to EquipWeapon, whose
 * request is finished by OnEquipReply. CheckRedPoint works out its lists from the same records and
 * slots.
 */
#include "services/WeaponCore.h"

#include "framework/CfgCore.h"
#include "framework/HttpMgr.h"
#include "framework/TimeTools.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UILocker.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/weapons/PlayerWeaponBase.h"
#include "services/BagCore.h"
#include "services/Ids.h"
#include "services/RedPointCore.h"
#include "services/SynthesisCore.h"

namespace nf {
namespace {

constexpr int kHonedMeleeLevel = 10;
/// The dry click of a trigger pulled on an empty gun.
constexpr const char* kEmptyClickSound = "Kongcangkaihuo";
/// With this many guns equipped, the player is shown how to switch between them.
constexpr int kGunsForWheelTutorial = 2;

// Thrower has no entry, so NewWeaponDot returns nothing for it and AddWeapon opens no dot.
const std::map<WeaponType, E_RedPoint> kNewWeaponDots = {
    {WeaponType::Pistol, E_RedPoint::WeaponPistol},
    {WeaponType::Rifle, E_RedPoint::WeaponRifle},
    {WeaponType::Shotgun, E_RedPoint::WeaponShotgun},
    {WeaponType::Injecter, E_RedPoint::WeaponInjecter},
    {WeaponType::MeleeWeapon, E_RedPoint::WeaponMeleeWeapon},
    {WeaponType::SpecialWeapon, E_RedPoint::WeaponSpecialWeapon},
};

bool CanPay(const RewardObj& cost) {
    return BagCore::Ins().GetItemNum(cost.RewardID) >= cost.RewardNum;
}

}  // namespace

int64_t WeaponCore::LevelUpPrice(const WeaponData& weapon) {
    // The price of the next level stands in the row of the current one: going from level 3 to 4
    // costs what row 3 says. UpConfig throws for a weapon that never had a level.
    return weapon.UpConfig().Cost.at(0).RewardNum;
}

bool WeaponCore::CanPayLevelUp(const WeaponData& weapon) {
    return BagCore::Ins().GetItemNum(ItemId::Silver) >= LevelUpPrice(weapon);
}

Task WeaponCore::Init() {
    for (const WeaponConfig& row : CfgCore::Configs().TbWeaponConfig.DataList()) {
        weaponDatas.push_back(std::make_shared<WeaponData>(row));
    }
    co_await NextFrame();
}

void WeaponCore::OnGetWeaponData(const protos::LoginResp& login) {
    // The login may be another account's: nothing of the last one stays.
    weaponSlot.clear();
    curWeaponData = nullptr;
    // The pointers are replaced, not the contents, so a Weapon kept from before the login no
    // longer belongs to this list.
    for (Weapon& weapon : weaponDatas) weapon = std::make_shared<WeaponData>(weapon->config);

    for (const protos::WeaponItem& item : login.weapons()) {
        Guarded("the login's weapons", [&] {
            const WeaponUpConfig& row = CfgCore::Configs().TbWeaponUpConfig.Get(item.weaponupid());
            const Weapon weapon = GetWeaponData(row.WeaponID);
            weapon->SetLevel(row.Level);
            weapon->magazine = item.magazinenum();
            std::vector<int> activeParts;
            for (const protos::PartItem& part : item.parts()) {
                if (part.isupd() == 1) activeParts.push_back(part.partid());
            }
            weapon->InitParts(activeParts);
            // Without sync the slot is filled locally and nothing is sent back to the server that
            // has just reported it. If two weapons of one type are marked, the later one keeps the
            // slot.
            if (item.isequipped() == 1) EquipWeapon(weapon, false);
        });
    }
    const std::vector<Weapon> pistols = GetWeaponDatasByType(WeaponType::Pistol);
    // With no pistol equipped, the first owned one in the table's order takes the slot. If none is
    // owned, curWeaponData stays null.
    if (!WeaponSlot(WeaponType::Pistol) && !pistols.empty()) EquipWeapon(pistols.front(), false);
    curWeaponData = WeaponSlot(WeaponType::Pistol);
}

WeaponCore::Weapon WeaponCore::GetWeaponData(int id) const {
    const auto found = std::ranges::find(weaponDatas, id, [](const Weapon& weapon) { return weapon->config.ID; });
    if (found == weaponDatas.end()) Fail("there is no weapon {}", id);
    return *found;
}

std::vector<WeaponCore::Weapon> WeaponCore::GetWeaponDatasByType(WeaponType type) const {
    std::vector<Weapon> owned;
    std::ranges::copy_if(weaponDatas, std::back_inserter(owned), [&](const Weapon& weapon) {
        return weapon->config.WeaponType == type && weapon->Level() > 0;
    });
    return owned;
}

WeaponCore::Weapon WeaponCore::WeaponSlot(WeaponType type) const {
    // A lookup with the index operator would add an empty entry, and the counts taken from the
    // map's size would then include it.
    const auto found = weaponSlot.find(type);
    return found == weaponSlot.end() ? nullptr : found->second;
}

int WeaponCore::GetWeaponEquipCnt() const {
    // Each count is 0 or 1. With a pistol, a rifle, a melee weapon and a thrown one equipped, this
    // gives 4 - 1 - 1 = 2.
    return static_cast<int>(weaponSlot.size() - weaponSlot.count(WeaponType::MeleeWeapon) -
                            weaponSlot.count(WeaponType::Thrower));
}

void WeaponCore::EquipWeapon(Weapon weapon, bool sync) {
    // The slot changes at once, before any reply. The index operator creates a missing entry, so
    // previous is null if the slot was empty.
    const Weapon previous = std::exchange(weaponSlot[weapon->config.WeaponType], weapon);
    if (!sync) return EventTool::Send(EventKey::OnRefreshBtn);

    // OnEquipReply releases this hold, so it has to run for each synced request.
    HoldGame();
    protos::EquipWeaponReq request;
    request.set_weaponid(weapon->config.ID);
    BagCore::Ins().GetAmmoReq(request);
    // The lambda copies both shared pointers, which keeps the two records alive until the reply,
    // even if a login replaces the list meanwhile.
    HttpMgr::Post(Cmd::EquipWeapon, request,
                  {this, [=, this](const auto& reply) { OnEquipReply(reply, previous, weapon); }});
}

void WeaponCore::OnEquipReply(const protos::EquipWeaponResp& reply, const Weapon& previous, const Weapon& weapon) {
    if (Succeeded(reply) && reply.has_info()) {
        // The old magazine is emptied before the new one is set. If the weapon was already in the
        // slot, both are the same record, and the reply's count has to be the one that stays.
        if (previous) previous->magazine = 0;
        if (weapon->config.BulletID > 0) BagCore::Ins().SetItemFromServer(weapon->config.BulletID, reply.bagnum());
        weapon->magazine = reply.info().magazinenum();
    }
    EventTool::Send(EventKey::OnRefreshBtn);
    ReleaseGame();
    // The slot holds the weapon whatever the server said, so the hands follow the slot.
    if (const Handle<PlayerInstance>& player = PlayerCore::Ins().Player()) {
        if (weapon->config.WeaponType == WeaponType::MeleeWeapon) {
            player->LoadMeleeWeapon(weapon->config.ID);
        } else {
            player->LoadWeaponInstance(weapon->config.ID);
        }
    }
    // The test is for equality, so a synced equip that leaves three guns sends nothing, while
    // swapping one of two guns sends the event again.
    if (GetWeaponEquipCnt() == kGunsForWheelTutorial) EventTool::Send(EventKey::TeachEvent, "WeaponSelectTeach");
}

void WeaponCore::GetWeapon(int id, bool sync, Action<> done) {
    const Weapon weapon = GetWeaponData(id);
    // One that is found again, on a later run through the story, keeps its level and its parts.
    if (weapon->Level() == 0) {
        weapon->SetLevel(id == WeaponId::HonedMelee ? kHonedMeleeLevel : 1);
        weapon->InitParts({});
    }
    // Only the request to add the weapon is skipped here. AddWeapon may still send one to equip
    // it, and done then runs without waiting for that reply.
    if (!sync) {
        AddWeapon(weapon);
        return done();
    }

    HoldGame();
    protos::AddWeaponReq request;
    request.set_weaponid(id);
    HttpMgr::Post(Cmd::AddWeapon, request, {this, [=, this](const auto&) {
                                                // The release comes before AddWeapon, which may hold
                                                // the game again for its equip request, so the two
                                                // holds do not overlap.
                                                ReleaseGame();
                                                AddWeapon(weapon);
                                                done();
                                            }});
}

void WeaponCore::AddWeapon(const Weapon& weapon) {
    const WeaponType type = weapon->config.WeaponType;
    // A filled slot is left alone, so a new weapon does not push out the one in use.
    if (!WeaponSlot(type)) EquipWeapon(weapon, true);
    weapon->isNew = true;
    SynthesisCore::Ins().OnGetNewitem(weapon->config.BulletID);
    if (const auto dot = NewWeaponDot(type)) RedPointCore::Ins().OpenRedPoint(*dot);
}

std::optional<E_RedPoint> WeaponCore::NewWeaponDot(WeaponType type) {
    const auto dot = kNewWeaponDots.find(type);
    return dot == kNewWeaponDots.end() ? std::nullopt : std::optional(dot->second);
}

void WeaponCore::HoldGame() {
    // Every hold needs one ReleaseGame, which undoes the two steps in reverse order.
    UILocker::LockUI(this);
    TimeTools::Pause(this);
}

void WeaponCore::ReleaseGame() {
    TimeTools::Continue(this);
    UILocker::UnlockUI(this);
}

void WeaponCore::CheckRedPoint() {
    WeaponTypeRedPointList.clear();
    WeaponIdRedPointList.clear();
    for (const WeaponType type : kSlotOrder) {
        const Weapon weapon = WeaponSlot(type);
        // The maximum level is ruled out first, because CanPayLevelUp looks only at the price in
        // the current row and does not know whether a next level exists.
        if (!weapon || weapon->IsMaxLevel()) continue;
        if (CanPayLevelUp(*weapon)) WeaponTypeRedPointList.push_back(type);
    }
    // Levels were looked at for equipped weapons only; parts also count for owned weapons that are
    // not in a slot.
    for (const WeaponType type : {WeaponType::Pistol, WeaponType::Rifle, WeaponType::Shotgun, WeaponType::Injecter}) {
        FindAffordableParts(type);
    }
    // The flag holds back only the dot. Both lists are rebuilt either way, for whoever reads them.
    if (isCheckWeaponLvUpRedPoint && !WeaponTypeRedPointList.empty()) {
        RedPointCore::Ins().OpenRedPoint(E_RedPoint::WorkBenchWeapon);
    }
}

void WeaponCore::FindAffordableParts(WeaponType type) {
    for (const Weapon& weapon : weaponDatas) {
        if (weapon->config.WeaponType != type) continue;
        if (weapon->Level() == 0) return;
        const RewardObj* cost = weapon->NextPartCost();
        if (!cost || !CanPay(*cost)) continue;
        // The type may be listed already, through its level or an earlier weapon. The id needs no
        // such check, as each weapon is visited once.
        if (std::ranges::count(WeaponTypeRedPointList, type) == 0) WeaponTypeRedPointList.push_back(type);
        WeaponIdRedPointList.push_back(weapon->config.ID);
    }
}

const WeaponConfig* WeaponCore::GetWeaponCfgByItemId(int itemId) {
    const Tables& tables = CfgCore::Configs();
    for (const WeaponPartUpConfig& row : tables.TbWeaponPartUpConfig.DataList()) {
        // Only the first cost entry is compared, and the first matching row decides the weapon.
        if (row.Cost.at(0).RewardID == itemId) return &tables.TbWeaponConfig.Get(row.WeaponID);
    }
    return nullptr;
}

int WeaponCore::GetWeaponTypeDesc(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol: return 103002;
        case WeaponType::Rifle: return 103003;
        case WeaponType::Shotgun: return 103004;
        case WeaponType::Injecter: return 103005;
        case WeaponType::SpecialWeapon: return 103006;
        default: return 103000;
    }
}

void WeaponCore::PlayKongCangAudio() const {
    const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
    if (!player || player->CurStatus() == PlayerStatus::Reload || !player->CurWeapon()) return;
    const WeaponData& held = player->CurWeapon()->Data();
    // The click needs both the magazine and the bag to be empty. With rounds left in the bag a
    // reload is possible, so it stays silent.
    if (!held.IsMagazineEmpty() || BagCore::Ins().GetAmmoCount(held.config.BulletID) > 0) return;
    AudioCore::Ins().Play(kEmptyClickSound, player->GetTransform());
}

}  // namespace nf
