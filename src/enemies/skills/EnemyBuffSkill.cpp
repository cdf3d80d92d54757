/*
 * Puts the configured statuses on the skill's own enemy, with the skill's loop sound and effects
 * in place of theirs. AddBuff keeps a handle to the last status, and AddBuffEffect attaches to it,
 * so AddBuff has to come first.
 */
#include "enemies/skills/EnemyBuffSkill.h"

#include "enemies/EnemyBase.h"
#include "enemies/modules/EnemyBuffModule.h"
#include "engine/core/Fields.h"
#include "framework/audio/AudioCore.h"

namespace nf {

namespace {

/// Seconds that a skill's status on its own enemy lasts.
constexpr float kBuffSeconds = 20;

}  // namespace

void EnemyBuffSkill::Describe(Fields& fields) {
    EnemySkillBase::Describe(fields);
    fields.Optional("buffList", buffList);
    fields.Optional("buffArgs", buffArgs);
    fields.Optional("buffLoopAudio", buffLoopAudio);
}

void EnemyBuffSkill::Validate() {
    EnemySkillBase::Validate();
    // AddBuff reads both lists with one index, so a shorter buffArgs would be read past its end.
    if (buffArgs.size() != buffList.size()) Fail("buffArgs: one for each of buffList");
    AudioCore::Check(buffLoopAudio);
}

Handle<EnemyBuffBase> EnemyBuffSkill::AddBuff() {
    for (size_t i = 0; i < buffList.size(); ++i) {
        effectHandleBuff = owner->BuffModule->AddBuff(buffList[i], kBuffSeconds, buffArgs[i]);
        if (effectHandleBuff) {
            effectHandleBuff->ManualClearEffect();
            effectHandleBuff->ManualClearAudio();
        }
    }
    // The handle holds the last result only: if that is null, no loop starts and the caller gets
    // null.
    if (!buffLoopAudio.empty() && effectHandleBuff) {
        effectHandleBuff->ManualAddAudio(AudioCore::Ins().Play(
            owner->SoundName(buffLoopAudio), owner->EnemyAudioGroup(), owner->CenterTransform(), AudioFlag::Loop));
    }
    return effectHandleBuff;
}

void EnemyBuffSkill::AddBuffEffect(Handle<ParticleProxy> effect) const {
    if (effectHandleBuff) effectHandleBuff->ManualAddEffect(std::move(effect));
}

void EnemyBuffSkill::ClearSkill() {
    EnemySkillBase::ClearSkill();
    // Drops only the handle; the status itself is not removed here.
    effectHandleBuff = nullptr;
}

}  // namespace nf
