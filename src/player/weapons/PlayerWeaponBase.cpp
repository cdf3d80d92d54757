/*
 * Runs the weapon in the player's hands from trigger to damage. Init() binds the shared record and
 * the owner and must come before firing; PreRecycle() undoes its registrations and attachments. A
 * held trigger reaches SingleShoot() through OnUpdate(), while single-shot weapons get it called
 * directly; it checks the cooldown and the magazine, spends a round and calls Shoot(). Shoot()
 * bends the aiming ray by the current spread, casts it, and passes a hit to ResolveHit(), which
 * strikes an enemy, breaks a crate or marks an obstacle. Damage figures are worked out anew at
 * each hit from the config row, the mounted parts and the player's bonuses.
 */
#include "player/weapons/PlayerWeaponBase.h"

#include <cmath>

#include "config/Tables.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Marks.h"
#include "framework/AsyncMgr.h"
#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/LayerTools.h"
#include "framework/PhysicsUtils.h"
#include "framework/SettingCore.h"
#include "framework/audio/AudioCore.h"
#include "framework/ui/UITools.h"
#include "level/CameraCore.h"
#include "level/LevelCore.h"
#include "level/ParticleCore.h"
#include "level/props/PropBase.h"
#include "player/EntryGetter.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "player/anim/AnimKey.h"
#include "services/BagCore.h"
#include "services/TrackCore.h"
#include "services/WeaponCore.h"

namespace nf {
namespace {

constexpr auto kSilencedFireAudio = "Xiaoyinqikaihuo";
constexpr auto kHitWallAudio = "ZidanmingzhongQiang";
constexpr auto kHitBodyAudio = "ZidanmingzhongGuai";
// Filled in with an effect's name: "AmmoHit_Wall" gives "Effect/Weapon/AmmoHit_Wall".
constexpr auto kWeaponEffect = "Effect/Weapon/{}";
constexpr auto kBlood = "Effect/EnemyEffect/Body_Blood";
constexpr auto kPeacefulBlood = "Effect/EnemyEffect/Body_Blood_Peace";
/// A weapon makes at most one noise in this many game seconds, whatever its rate of fire.
constexpr double kNoiseSeconds = 0.5;
/// The spread is the radius of a cone at this distance, in metres.
constexpr float kSpreadDistance = 30;
constexpr int kOutOfAmmoTrackPoint = 154;
// CheckOutOfAmmo() looks these two up by ID, besides the weapons that it finds by slot.
constexpr int kGatlingId = 1060501, kRocketLauncherId = 1060502;

}  // namespace

void WeaponPartRuntime::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("obj", obj);
    fields.Optional("obj2", obj2);
    fields.Optional("hideObj", hideObj);
    fields.Optional("overrideFirePoint", overrideFirePoint);
}

// Only obj is used without a test, because Describe() requires it. hideObj goes the opposite way
// to the other two, so unmounting a part also brings back what it had replaced.
void WeaponPartRuntime::Show(bool mounted) const {
    obj->SetActive(mounted);
    if (obj2) obj2->SetActive(mounted);
    if (hideObj) hideObj->SetActive(!mounted);
}

// Only detailType is required, so any other field left out keeps its default from the header. For
// silencerPart that is 0, which IsEquipedSliencer() reads as having no silencer.
void PlayerWeaponBase::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("detailType", detailType);
    fields.Optional("firePoint", firePoint);
    fields.Optional("fireLineEffect", fireLineEffect);
    fields.Optional("parts", parts);
    fields.Optional("silencerPart", silencerPart);
    fields.Optional("qiangRoot", qiangRoot);
    fields.Optional("fireEffectName", fireEffectName);
    fields.Optional("ammoEffectName", ammoEffectName);
    fields.Optional("ammoEffectRoot", ammoEffectRoot);
    fields.Optional("rightOrLeftHand", rightOrLeftHand);
    fields.Optional("haveEmptyStatus", haveEmptyStatus);
    fields.Optional("noiseId", noiseId);
    fields.Optional("unnormalBuffType", unnormalBuffType);
    fields.Optional("takeOutAudio", takeOutAudio);
    fields.Optional("fireAudio", fireAudio);
    fields.Optional("reloadAudio", reloadAudio);
    fields.Optional("reloadOverAudio", reloadOverAudio);
}

void PlayerWeaponBase::Validate() {
    // ShowShotEffects() uses ammoEffectRoot without a test whenever ammoEffectName is set, so the
    // pair is checked here.
    if (!ammoEffectName.empty() && !ammoEffectRoot)
        Fail("ammoEffectRoot: the ejected cases need somewhere to fly from");
    if (detailType == WeaponDetailType::MP7_1) Fail("detailType: a variant names the kind of its plain twin");
}

// The record has to be stored before RefreshPart(), which reads the parts from it through Data()
// and would throw otherwise. The two event registrations are matched in PreRecycle() by the same
// object and method, so the calls have to come in pairs.
void PlayerWeaponBase::Init(std::shared_ptr<WeaponData> record, Handle<PlayerInstance> player) {
    owner = std::move(player);
    data = std::move(record);
    nextFireTime = kNever;
    // With no last shot, the first one counts as the start of a new run, and GetFireDir() then
    // clears the spread left from the previous time in hand.
    lastFireTime = kNever;
    isShootBtnDown = false;
    RefreshPart();
    // Hangs it beside the weapon, under the same parent. PreRecycle() puts it back under the
    // weapon's first child, so that it goes to the pool along with the weapon.
    if (qiangRoot) qiangRoot->SetParent(GetObject().Parent());
    EventTool::Reg(EventKey::OnPickUpProp, {this, &PlayerWeaponBase::OnPickUpProp});
    EventTool::Reg(EventKey::OnWeaponPartLevelUp, {this, &PlayerWeaponBase::OnPartUp});
    fireEffect = {};
    ammoEffect = {};
}

namespace {

// Walks up the parents to the root. The walk starts at the parent, so an object does not count as
// below itself.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (Handle<SceneObject> at = object.Parent(); at; at = at->Parent()) {
        if (at.Get() == &ancestor) return true;
    }
    return false;
}

}  // namespace

void PlayerWeaponBase::PreRecycle() {
    // Comes before the effects are looked at: if the muzzle is inside qiangRoot, its flash is
    // found below the weapon only once qiangRoot is back there.
    if (qiangRoot && GetObject().ChildCount() > 0) qiangRoot->SetParent(GetObject().ChildAt(0));
    // A reload still waiting for the last shot's animation must not go off once the weapon has
    // been put away.
    CRT::Stop(autoReloadHandle);
    autoReloadHandle = 0;
    for (Handle<ParticleProxy>* effect : {&fireEffect, &ammoEffect}) {
        // One that has run its time is back in its pool already, and may since have been lent to another shot.
        if (*effect && IsBelow((*effect)->GetObject(), GetObject())) (*effect)->RecycleOrDestroy();
        *effect = {};
    }
    EventTool::UnReg(EventKey::OnPickUpProp, {this, &PlayerWeaponBase::OnPickUpProp});
    EventTool::UnReg(EventKey::OnWeaponPartLevelUp, {this, &PlayerWeaponBase::OnPartUp});
}

// The method is const but the record is not: it is shared, so a round spent through this reference
// is seen by everyone who holds the same pointer. Before the first Init() it throws instead of
// handing out a null.
WeaponData& PlayerWeaponBase::Data() const {
    if (!data) throw std::logic_error(fmt::format("{}: not equipped yet", Label()));
    return *data;
}

bool PlayerWeaponBase::IsWeaponSingleShoot() const {
    switch (Config().WeaponType) {
        case WeaponType::Pistol:
        case WeaponType::Shotgun:
        case WeaponType::Thrower: return true;
        default: return detailType == WeaponDetailType::RPG;
    }
}

// A single-shot weapon counts as shooting until its cooldown has run out; any other for as long as
// the trigger is held, even if the magazine is empty.
bool PlayerWeaponBase::IsShooting() const {
    return IsWeaponSingleShoot() ? Time::Now() < nextFireTime : isShootBtnDown;
}

// Tries once a frame and leaves the rate to the cooldown in SingleShoot(), so at most one shot
// leaves per frame. At 10 shots a second and 0.04 s frames, a shot at 0 is followed by one at
// 0.12, the first frame past 0.1.
void PlayerWeaponBase::OnUpdate(float) {
    if (data && isShootBtnDown && !IsWeaponSingleShoot()) SingleShoot();
}

// A unit that exists but has no state counts as 0 seconds too.
float PlayerWeaponBase::LengthOf(const Handle<AnimUnit>& unit) {
    return unit && unit->State() ? unit->Length() : 0;
}

void PlayerWeaponBase::SingleShoot() {
    const double now = Time::Now();
    if (now < nextFireTime) return;
    WeaponData& weapon = Data();
    // This path returns before the cooldown and lastFireTime are touched, so a refused attempt
    // neither delays the next shot nor prolongs the run that the spread depends on.
    if (weapon.magazine <= 0) {
        owner->PlayVocal(PlayerVocal::OutOfAmmo);
        owner->Player_Reload();
        return;
    }
    weapon.ReduceMagazine();
    // Counted from this shot and not from the previous due time, so a late frame is not made up
    // for. At 8 shots a second the next is due 0.125 s from now.
    nextFireTime = now + 1 / GetFinalShootSpeed();

    const Handle<AnimUnit> fire = owner->AnimModule().PlayPlayerAnim(AnimKey::Fire, 0.1f, AnimModuleBase::kRestart);
    const float clipSeconds = LengthOf(fire);
    // A pause longer than the firing animation ends the run, and this shot goes straight. With a
    // clip of 0.3 s, a shot 0.2 s after the last one spreads and a shot 0.4 s after it does not.
    // It has to be worked out before lastFireTime is overwritten.
    const bool dontDiffuse = now - lastFireTime > clipSeconds;
    lastFireTime = now;
    Shoot(dontDiffuse);

    if (weapon.magazine <= 0) {
        CheckOutOfAmmo();
        // One reload request at a time: an earlier one still waiting is dropped. The new one waits
        // out the firing animation so as not to cut the last shot short.
        CRT::Stop(autoReloadHandle);
        autoReloadHandle = AsyncMgr::WaitSomeSecond(clipSeconds, {this, &PlayerWeaponBase::AskForReload});
    }
}

void PlayerWeaponBase::AskForReload() {
    // The wait is over, so the handle is cleared and later calls do not stop a task that has
    // already ended. The owner may have gone during the wait, hence the test.
    autoReloadHandle = 0;
    if (owner) owner->Player_Reload();
}

// Called when a shot empties the magazine. The track point is sent only if no weapon in the list
// has a round in its magazine or in the bag; the first one that has ends the check. Empty slots
// and weapons that are not found are skipped.
void PlayerWeaponBase::CheckOutOfAmmo() const {
    std::vector<WeaponCore::Weapon> weapons;
    for (const WeaponType slot : {WeaponType::Pistol, WeaponType::Rifle, WeaponType::Shotgun, WeaponType::Injecter}) {
        weapons.push_back(WeaponCore::Ins().WeaponSlot(slot));
    }
    weapons.push_back(WeaponCore::Ins().GetWeaponData(kGatlingId));
    weapons.push_back(WeaponCore::Ins().GetWeaponData(kRocketLauncherId));
    for (const WeaponCore::Weapon& weapon : weapons) {
        if (!weapon) continue;
        if (weapon->magazine > 0 || BagCore::Ins().GetAmmoCount(weapon->config.BulletID) > 0) return;
    }
    TrackCore::Ins().Tracking(kOutOfAmmoTrackPoint);
}

bool PlayerWeaponBase::LoadsShellByShell() const {
    return detailType == WeaponDetailType::XM1014 || detailType == WeaponDetailType::SPAS12;
}

void PlayerWeaponBase::ReloadOver() {
    if (LoadsShellByShell()) {
        Data().ReloadMagazineOne();
        BagCore::Ins().ReduceAmmo(Data(), 1);
        return;
    }
    // The magazine is filled first because only that tells how many rounds moved, and the bag is
    // charged exactly that number.
    const int moved = Data().ReloadMagazine();
    BagCore::Ins().ReduceAmmo(Data(), moved);
}

// The bonuses are added together before they are applied: a Speed of 8 with 0.1 from parts and
// 0.15 from talents gives 8 * 1.25 = 10 shots a second.
float PlayerWeaponBase::GetFinalShootSpeed() const {
    return Config().Speed * (1 + EntryGetter::GetPartsFireSpeedAdd(Data()) + EntryGetter::GetTalentFireSpeed());
}

float PlayerWeaponBase::GetFinalShootDistance() const {
    return Config().ShootingDistance * (1 + EntryGetter::GetPartsFireDistanceAdd(Data()));
}

float PlayerWeaponBase::GetFinalReloadSpeed() const {
    return EntryGetter::GetPartsReloadSpeedAdd(Data()) + EntryGetter::GetTalentReloadSpeed();
}

bool PlayerWeaponBase::IsEquipedSliencer() const {
    if (silencerPart == 0) return false;
    for (const WeaponPartData& part : Data().PartDatas()) {
        // Being listed is not enough: the part counts once isLvUp is set, the same test by which
        // RefreshPart() shows its model.
        if (part.isLvUp && part.config->ID == silencerPart) return true;
    }
    return false;
}

float PlayerWeaponBase::GetFinalDamage() const {
    const EntryGetter::Family family = EntryGetter::FamilyOf(Config().WeaponType);
    const float bonus = EntryGetter::GetPartsDmgAdds(Data()) + EntryGetter::GetBuffWeaponDmgAdd() +
                        EntryGetter::GetTalentWeaponDmgAdd() + EntryGetter::GetEquipAllDmgAdd() + family.equipDmg() +
                        family.talentDmg();
    return static_cast<float>(Data().GetDamage()) * (1 + bonus);
}

// Sets one amount, by kind, and then names that kind in the record. Each amount is the player
// table's value raised by the sum of three equipment bonuses, the last of which is shared by all
// kinds. A kind with no case returns early and leaves the record as it came.
void PlayerWeaponBase::AddBuildUp(ToEnemyDamage& record, EnemyBuffType kind) const {
    const PlayerConfig& player = CfgCore::Configs().TbPlayerConfig.Get(1);
    switch (kind) {
        case EnemyBuffType::Fire:
            record.FireDamage = player.PlayerBurnAccumulate *
                                (1 + EntryGetter::GetEquipFireUnnormalAdd() + EntryGetter::GetEquipToEnemyFireAdd() +
                                 EntryGetter::GetEquipToEnemyUnnormalAdd());
            break;
        case EnemyBuffType::Electric:
            record.ElectricDamage = player.PlayerParalyticAccumulate * (1 + EntryGetter::GetEquipElectricUnnormalAdd() +
                                                                        EntryGetter::GetEquipToEnemyElectricAdd() +
                                                                        EntryGetter::GetEquipToEnemyUnnormalAdd());
            break;
        case EnemyBuffType::Ice:
            record.IceDamage = player.PlayerIceAccumulate *
                               (1 + EntryGetter::GetEquipIceUnnormalAdd() + EntryGetter::GetEquipToEnemyIceAdd() +
                                EntryGetter::GetEquipToEnemyUnnormalAdd());
            break;
        default: return;  // No weapon builds up poison.
    }
    record.buffType = kind;
}

ToEnemyDamage PlayerWeaponBase::GenDamage() const {
    ToEnemyDamage record = ToEnemyDamage::Gen(GetFinalDamage(), Config().Stiff, 0, 0, 0, Config().ID);
    AddBuildUp(record, unnormalBuffType);
    return record;
}

void PlayerWeaponBase::RollCritical(ToEnemyDamage& record, EnemyPartType partType) const {
    const EntryGetter::Family family = EntryGetter::FamilyOf(Config().WeaponType);
    const bool head = partType == EnemyPartType::Head;
    const float chance = Config().CriticalChance + EntryGetter::GetPartsCritAdds(Data()) +
                         EntryGetter::GetBuffCritAdd() + EntryGetter::GetTalentWeaponCritAdd() +
                         EntryGetter::GetEquipAllCritAdd() + family.equipCrit() + family.talentCrit() +
                         (head ? EntryGetter::GetEquipHeadCritAdd() : 0);
    // The chance is a plain sum with no upper limit, so 0.2 from the row and 0.05 from a part make
    // one hit in four critical, and a sum of 1 or more makes every hit critical.
    record.isCrit = Random::Shared().Value() <= chance;
    if (!record.isCrit) return;
    const float multiplier = Config().CriticalDamage + EntryGetter::GetPartsCritDmgAdds(Data()) +
                             EntryGetter::GetBuffCritDmgAdd() + EntryGetter::GetTalentWeaponCritDmgAdd() +
                             EntryGetter::GetEquipAllCritDmgAdd() + family.equipCritDmg() + family.talentCritDmg() +
                             (head ? EntryGetter::GetEquipHeadCritDmgAdd() : 0);
    // The sum is the whole factor and not an addition to 1: a CriticalDamage of 1.5 with 0.3 of
    // bonuses turns 100 damage into 180.
    record.damage *= multiplier;
}

// Unlike GenDamage() it adds no status build-up, and it makes the critical roll itself. The
// weapon's ID is filled in afterwards, so Gen() is handed 0 in its place.
ToEnemyDamage PlayerWeaponBase::GenExplosion(EnemyPartType partType) const {
    ToEnemyDamage record = ToEnemyDamage::Gen(GetFinalDamage(), Config().Stiff, 0, 0, 0, 0);
    RollCritical(record, partType);
    record.WeaponID = Config().ID;
    return record;
}

// Strike() multiplies by this directly, so a HeadshotDamage of 2 with 0.25 from equipment makes
// the hit 2.25 times as strong.
float PlayerWeaponBase::GetFinalHeadDamageAdd() const {
    return Config().HeadshotDamage + EntryGetter::GetEquipHeadDmgAdd();
}

void PlayerWeaponBase::TryAddBuffWhenHit() const {
    const std::pair<PlayerBuffType, EntryGetter::HitBuff> grants[] = {
        {PlayerBuffType::Equip_WeaponAdd, EntryGetter::GetEquipWeaponAtkAddBuff()},
        {PlayerBuffType::Equip_CritAdd, EntryGetter::GetEquipWeaponCritAddBuff()},
        {PlayerBuffType::Equip_CridDmgAdd, EntryGetter::GetEquipWeaponCritAtkAddBuff()},
    };
    for (const auto& [type, buff] : grants) {
        // A value of 0 means that the armour does not grant this buff.
        if (buff.value > 0) PlayerCore::Ins().AddBuff(type, buff.lastTime, buff.value, buff.maxValue);
    }
}

Ray PlayerWeaponBase::AimRay() {
    return CameraCore::Ins().EvCamera()->ScreenPointToRay(UITools::ScreenCenterPoint());
}

// A new run resets the state and keeps the aim. Each later shot adds its step to the spread, up to
// DiffuseLimit, and past the end of the list the last step repeats. With steps 0, 1, 2 and a limit
// of 4, the spread after the first shot goes 1, 3, 4.
PlayerWeaponBase::Spread PlayerWeaponBase::GetFireDir(bool dontDiffuse, Vector3 direction) {
    if (dontDiffuse) {
        diffuseValue = 0;
        continueShootCount = 0;
        return {direction, 1};
    }
    ++continueShootCount;
    const std::vector<float>& steps = Config().Diffuse;
    const float step =
        steps.empty() ? 0 : steps[std::min<size_t>(static_cast<size_t>(continueShootCount), steps.size() - 1)];
    // Accuracy from parts shrinks the step and not the spread already gathered: at 0.25, a step of
    // 2 adds 1.5.
    diffuseValue =
        std::min(diffuseValue + step * (1 - EntryGetter::GetPartsAccuracyAdd(Data())), Config().DiffuseLimit);

    Random& random = Random::Shared();
    // The spread is turned into the cone's half angle, and the shot gets a random angle within it:
    // a spread of 3 at 30 metres allows up to about 5.7 degrees.
    const float angle = random.Range(0.0f, glm::degrees(std::atan2(diffuseValue, kSpreadDistance)));
    const Vector3 axis = Normalized(glm::cross(direction, Normalized(random.InsideUnitSphere())));
    // The random vector can be zero or lie along the aim, which leaves no axis to turn about; the
    // shot then goes straight.
    if (axis == Vector3{}) return {direction, diffuseValue};
    return {AngleAxis(angle, axis) * direction, diffuseValue};
}

void PlayerWeaponBase::Shoot(bool dontDiffuse) {
    Ray ray = AimRay();
    const Spread spread = GetFireDir(dontDiffuse, ray.direction);
    ray.direction = spread.direction;
    EventTool::Send(EventKey::OnFire, spread.value);
    const std::optional<RayHit> hit = PhysicsUtils::Raycast(ray, GetFinalShootDistance(), LayerTools::AmmoRaycast);
    if (fireLineEffect && !fireLineEffect->points.empty() && curFirePoint) {
        const Vector3 muzzle = curFirePoint->GetTransform().Position();
        // The line's first point is moved to the muzzle, although the ray itself starts at the
        // camera. A line that keeps its points in local space needs the position converted.
        fireLineEffect->points.front() =
            fireLineEffect->worldSpace ? muzzle : fireLineEffect->GetTransform().InverseTransformPoint(muzzle);
    }
    MakeShotNoise();
    PlayFireAudio();
    // A miss skips only these two steps; noise, sound and muzzle effects belong to the shot
    // whether or not it lands.
    if (hit) {
        ResolveHit(*hit);
        TryAmmoBoom(*hit);
    }
    ShowShotEffects();
}

// The order decides what a hit counts as. An enemy's part never gets a wall mark, and neither does
// a crate that TryBreakCrate() has dealt with. The buffs are granted here and not in Strike(), so
// a caller that strikes several parts with one shot can grant them once.
void PlayerWeaponBase::ResolveHit(const RayHit& hit) const {
    SceneObject& object = hit.GetObject();
    if (const Handle<EnemyPart> part = object.GetComponent<EnemyPart>()) {
        if (!part->Owner) return;  // Not yet bound to its enemy.
        Strike(*part, hit.point);
        TryAddBuffWhenHit();
        return;
    }
    if (TryBreakCrate(object)) return;
    GenBulletHitObstacle(hit);
}

// The part must already be bound to its enemy, since its Owner is used without a test. The factors
// multiply in turn: 100 damage on a part with ratio 0.8, a critical factor of 2 and a head factor
// of 1.5 comes to 240.
bool PlayerWeaponBase::Strike(EnemyPart& part, Vector3 point, HitReport report) const {
    ToEnemyDamage record = GenDamage();
    record.damage *= part.GetPartHurtRatio();
    RollCritical(record, part.PartType);
    if (part.PartType == EnemyPartType::Head) record.damage *= GetFinalHeadDamageAdd();
    record.hitPoint = point;
    // The handle and the state before the hit are taken first, because the enemy may be gone once
    // OnHurt() returns; the test below covers that.
    const Handle<EnemyBase> enemy = part.Owner;
    const bool wasAlive = enemy->CurHp > 0;
    part.OnHurt(record);
    if (!enemy) return wasAlive;
    const bool bleeds = enemy->CanCiXue();
    // The event also says whether this hit killed. An enemy that was already dead sends none,
    // though it still shows blood if it can bleed.
    if (wasAlive && (bleeds || report == HitReport::Always)) EventTool::Send(EventKey::OnHitEnemy, enemy->CurHp <= 0);
    if (bleeds) GenBulletHitBody(point);
    return wasAlive;
}

// Needs both the layer and an IHurtObject. The record is empty because the strength of the hit
// plays no part here.
bool PlayerWeaponBase::TryBreakCrate(SceneObject& object) {
    if (object.Layer() != LayerTools::LevelThing) return false;
    const Handle<IHurtObject> crate = object.GetComponent<IHurtObject>();
    if (!crate) return false;
    crate->OnHurt({});
    return true;
}

void PlayerWeaponBase::GenBulletHitObstacle(const RayHit& hit) const {
    ShowObstacleHit(hit);
    AudioCore::Ins().Play(kHitWallAudio, hit.point);
}

void PlayerWeaponBase::ShowObstacleHit(const RayHit& hit) {
    const SceneObject& object = hit.GetObject();
    const char* impact = "AmmoHit_Wall";
    const char* decal = "FireEffect_HitWall";
    if (object.Layer() == LayerTools::Water) {
        impact = "AmmoHit_Water";
    } else if (object.Tag() == "Glass") {
        impact = "AmmoHit_Glass";
        decal = "FireEffect_HitGlass";
    }
    ParticleCore& particles = ParticleCore::Ins();
    particles.LoadParticleAtPointSync(fmt::format(kWeaponEffect, impact), hit.point);
    // The mark is lifted a millimetre off the surface along its normal, so that the two do not
    // flicker through each other, and is then turned to face along that normal.
    if (const Handle<ParticleProxy> mark =
            particles.LoadParticleAtPointSync(fmt::format(kWeaponEffect, decal), hit.point + 0.001f * hit.normal)) {
        mark->GetTransform().SetRotation(LookRotation(hit.normal));
    }
}

void PlayerWeaponBase::GenBulletHitBody(Vector3 point) const {
    ShowBlood(point);
    AudioCore::Ins().Play(kHitBodyAudio, point);
}

void PlayerWeaponBase::ShowBlood(Vector3 point) {
    ParticleCore::Ins().LoadParticleAtPointSync(SettingCore::Ins().GetPeacefulMode() ? kPeacefulBlood : kBlood, point);
}

void PlayerWeaponBase::PlayFireAudio() const {
    AudioCore::Ins().Play(IsEquipedSliencer() ? kSilencedFireAudio : fireAudio, PlayerCore::Ins().GetPlayerAimPos());
}

void PlayerWeaponBase::MakeShotNoise() {
    const double now = Time::Now();
    // With shots every 0.25 s, the one at 0 is heard, those at 0.25 and 0.5 are not, and the one
    // at 0.75 is.
    if (now - noiseMakeTime <= kNoiseSeconds) return;
    noiseMakeTime = now;
    LevelCore::Ins().MakeNoise(noiseId, CameraCore::Ins().EvCamera()->GetTransform().Position());
}

void PlayerWeaponBase::ShowShotEffects() {
    ParticleCore& particles = ParticleCore::Ins();
    if (!fireEffectName.empty()) {
        // Only the newest effect is remembered, for PreRecycle() to give back if it is still
        // attached to the weapon; earlier ones are not tracked here.
        fireEffect = particles.LoadParticleSync(fmt::format(kWeaponEffect, fireEffectName), curFirePoint, true, false);
        if (fireEffect) {
            fireEffect->GetTransform().SetLocalScale(Vector3{1});
            fireEffect->GetObject().SetActive(true);
        }
    }
    if (!ammoEffectName.empty()) {
        ammoEffect = particles.LoadParticleSync(fmt::format(kWeaponEffect, ammoEffectName), ammoEffectRoot->GetObject(),
                                                true, false);
        if (ammoEffect) ammoEffect->GetObject().SetActive(true);
    }
}

// Every part is taken off before any is put on. In a single pass, an unmounted part could bring
// back a hideObj that a mounted one had just hidden. The muzzle starts again from the weapon's
// own, and if several mounted parts override it, the last in the record's order wins.
void PlayerWeaponBase::RefreshPart() {
    curFirePoint = firePoint;
    for (const WeaponPartRuntime& part : parts) part.Show(false);
    for (const WeaponPartData& partData : Data().PartDatas()) {
        const auto model = std::ranges::find(parts, partData.config->ID, &WeaponPartRuntime::id);
        // A part in the record may have no model on this weapon, in which case nothing is shown
        // for it.
        if (model == parts.end() || !partData.isLvUp) continue;
        model->Show(true);
        if (model->overrideFirePoint) curFirePoint = model->overrideFirePoint;
    }
}

// The event carries whichever weapon was changed, so it is matched by config ID before the models
// are refreshed.
void PlayerWeaponBase::OnPartUp(WeaponData& changed) {
    if (data && changed.config.ID == Config().ID) RefreshPart();
}

void PlayerWeaponBase::OnPickUpProp(Handle<PropBase> prop) {
    if (!data || !owner || !prop) return;
    // Reloads only if the magazine is empty and the prop's argument matches this weapon's
    // BulletID; a magazine with even one round left is not topped up.
    if (Data().magazine == 0 && prop->Arg().Int1Arg == Config().BulletID) owner->Player_Reload();
}

}  // namespace nf
