/*
 * Passes hits on an enemy's body zones to the enemy that owns them. A part keeps no health: it
 * adds itself to the call, so that the owner knows where it was struck, and the shield alters the
 * hit on the way. A part without an owner ignores hits.
 */
#include "enemies/EnemyPart.h"

#include "config/EnemyRecords.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Fields.h"
#include "framework/audio/AudioCore.h"

namespace nf {

void EnemyPart::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Optional("Owner", Owner);
    fields.Required("PartType", PartType);
    fields.Optional("partDir", partDir);
}

void EnemyPart::Validate() {
    if (PartType == EnemyPartType::UnKnow) Fail("PartType: a part needs a type from Head to Shield");
}

void EnemyPart::OnHurt(ToEnemyDamage damage) {
    if (Owner) Owner->OnHurt(damage, this, false);
}

// The list starts at Head, as UnKnow has no entry: Head (1) reads index 0 and Shield (5) index 4.
// UnKnow would wrap round to a huge index, which Validate() prevents by refusing that type.
float EnemyPart::GetPartHurtRatioStatic(const EnemyBase& enemy, EnemyPartType type) {
    return enemy.Config().MonsterPartDamage.at(static_cast<size_t>(type) - 1);
}

bool EnemyPart::CanHurt() const {
    return Owner && Owner->CanHurt();
}

void EnemyPart_Shield::Describe(Fields& fields) {
    EnemyPart::Describe(fields);
    fields.Optional("audioName", audioName);
}

void EnemyPart_Shield::Validate() {
    EnemyPart::Validate();
    AudioCore::Check(audioName);
}

// A hit of 40 damage and 10 stagger reaches the owner as 0 and 20; its status build-ups stay as
// they were.
void EnemyPart_Shield::OnHurt(ToEnemyDamage damage) {
    if (!Owner) return;
    damage.damage = 0;
    damage.stiffDamage *= 2;
    Owner->OnHurt(damage, this, false);
    if (!audioName.empty()) AudioCore::Ins().Play(audioName, GetTransform().Position());
}

}  // namespace nf
