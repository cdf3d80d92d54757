/*
 * Reads an enemy template's fields, checks that they fit together, and looks up its colliders,
 * centre and sounds by what they name. Validate compares names across the lists, so that a skill
 * without its animation or a damage event without its collider is reported there and not in the
 * middle of a fight. The collider getters still fail on an unknown name, since callers can pass
 * any string. Sounds go out under the enemy's audioGroup, through which its death silences them
 * together.
 */
#include <set>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyPart.h"
#include "enemies/skills/EnemySkillBase.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"

namespace nf {

void EnemyBrokenPart::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Optional("dir", dir);
    fields.Required("brokenPart", brokenPart);
    fields.Optional("bloomEffect", bloomEffect);
}

void EnemyBase::Describe(Fields& fields) {
    // The base class's fields are described first, then those added here.
    LevelEnemy::Describe(fields);
    fields.Required("monsterId", monsterId);
    fields.Optional("voice", voice);
    fields.Optional("rotateSpeed", rotateSpeed);
    fields.Optional("brokenLegHeight", brokenLegHeight);
    fields.Required("animUnits", animUnits);
    fields.Required("skillGroup", skillGroup);
    fields.Optional("staticDamageColliders", staticDamageColliders);
    fields.Optional("dynamicDamageColliders", dynamicDamageColliders);
    fields.Optional("enemyFuncPoints", enemyFuncPoints);
    fields.Optional("enemyCenterPoint", enemyCenterPoint);
    fields.Optional("enemyEye", enemyEye);
    fields.Optional("effectPoint", effectPoint);
    fields.Optional("brokenParts", brokenParts);
    fields.Optional("bodyRender", bodyRender);
    fields.Optional("hpBarDetectCollider", hpBarDetectCollider);
    fields.Optional("enemyParts", enemyParts);
}

void EnemyBase::Validate() {
    if (!skillGroup.contains(kDefaultGroup)) Fail("skillGroup: there is no group \"{}\"", kDefaultGroup);
    // One set serves both lists, so a static and a dynamic collider may not share a name either.
    std::set<std::string> names;
    for (const auto& collider : staticDamageColliders) {
        if (!names.insert(collider.colliderName).second)
            Fail("two attack colliders are named {}", collider.colliderName);
    }
    for (const auto& collider : dynamicDamageColliders) {
        if (!names.insert(collider.colliderName).second)
            Fail("two attack colliders are named {}", collider.colliderName);
    }
    bool hasHead = false;
    // Empty entries in enemyParts are skipped and do not count as a head.
    for (const auto& part : enemyParts) hasHead = hasHead || (part && part->PartType == EnemyPartType::Head);
    if (!hasHead && !enemyEye) Fail("enemyEye: an enemy without a head part needs an eye");
    // The check for the default group has been made above, but every other group is held to the
    // same rules.
    for (const auto& [group, list] : skillGroup) ValidateSkills(group);
    for (const auto& unit : animUnits) {
        for (const auto& event : unit->Data().eventList) ValidateEvent(event);
    }
}

void EnemyBase::ValidateSkills(const std::string& group) {
    for (const auto& asset : skillGroup.at(group)) {
        if (!asset || !asset->skill) Fail("skillGroup {}: a skill is missing", group);
        for (const auto& stage : asset->skill->Stages()) {
            // A stage that names no animation is valid and has nothing to look up.
            if (stage.playAnimState.empty()) continue;
            const bool found = std::ranges::any_of(animUnits, [&](const Ref<AnimUnit>& unit) {
                // The group must match as well as the name: a unit called Slash in another group
                // does not satisfy a stage of this one.
                return unit->Name() == stage.playAnimState && unit->Data().groupName == group;
            });
            if (!found)
                Fail("skill {} of group {} plays {}, which is no unit of that group", asset->Path(), group,
                     stage.playAnimState);
        }
    }
}

void EnemyBase::ValidateEvent(const AnimEvent& event) {
    // Only the start of a dynamic damage event has its collider name checked, so other events may
    // leave stringParam empty or use it differently.
    if (event.type != AnimEventType::DynamicDamage || event.startType != AnimEventStartType::Start) return;
    const bool found = std::ranges::any_of(dynamicDamageColliders, [&](const EnemyDynamicATKCollider& collider) {
        return collider.colliderName == event.stringParam;
    });
    if (!found) Fail("a damage event opens {}, which is no dynamic attack collider", event.stringParam);
}

Vector3 EnemyBase::CenterPoint() const {
    // Without a centre point of its own, the enemy uses its position raised by kUp. Sight lines,
    // damage numbers and effects then start from there.
    return enemyCenterPoint ? enemyCenterPoint->Position() : GetTransform().Position() + kUp;
}

// Returns a reference into the list, so changes made through it stay with this enemy, and it must
// not be kept across a change to the list's size.
EnemyStaticATKCollider& EnemyBase::GetMonsterStaticDamageCollider(const std::string& name) {
    for (auto& collider : staticDamageColliders) {
        if (collider.colliderName == name) return collider;
    }
    Fail("{} has no static attack collider {}", Label(), name);
}

EnemyDynamicATKCollider& EnemyBase::GetMonsterDynamicDamageCollider(const std::string& name) {
    for (auto& collider : dynamicDamageColliders) {
        if (collider.colliderName == name) return collider;
    }
    Fail("{} has no dynamic attack collider {}", Label(), name);
}

std::string EnemyBase::SoundName(const std::string& pattern) const {
    std::string name = pattern;
    // Replaces the first {0} only, whose three characters give the length: "{0}_Roar" with the
    // voice "Wolf" becomes "Wolf_Roar". A pattern without it is used unchanged.
    if (const size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, voice);
    return name;
}

Handle<AudioSourceProxy> EnemyBase::OnPlayNormalAudio(const std::string& name, Handle<Transform> at, bool follow) {
    // With no place given, the sound comes from the enemy itself.
    if (!at) at = GetTransform();
    // A following sound is given the transform, any other just the position at this moment.
    if (follow) return AudioCore::Ins().Play(SoundName(name), audioGroup, at);
    return AudioCore::Ins().Play(SoundName(name), audioGroup, at->Position());
}

void EnemyBase::OnStopNormalAudio(const std::string& name) const {
    // The name goes through SoundName as it did when played, so callers pass the same pattern to
    // both and not the finished name.
    AudioCore::Ins().StopAudioInGroup(audioGroup, SoundName(name));
}

}  // namespace nf
