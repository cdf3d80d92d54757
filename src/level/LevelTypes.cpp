#include "level/LevelTypes.h"

#include "engine/core/Types.h"
#include "level/IndicatorCore.h"
#include "level/MultiTrigger.h"
#include "level/ParticleCore.h"
#include "level/cutscenes/TimelineKinds.h"

namespace nf {

void RegisterLevelTypes() {
    Types::Register<MultiTrigger, MultiTriggerChild>();
    Types::Register<ParticleProxy, AlertIndicator>();
    Types::Register<TimelineBase, TimelineEnemy, TimelineBoss1Born, TimelineBoss2Born, TimelineBoss2Dead,
                    TimelineBoss3Born, TimelineBoss4Born, TimelineBoss4Dead, TimelineDianTi, TimelineAssMonster,
                    TimelineMeleeAttackTeach, TimelineShotTeach, MaskTimeline, TimelineAudioSource>();
}

}  // namespace nf
