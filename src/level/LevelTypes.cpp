/*
 * Hands the level code's types to the engine's registry, Types, from a single function, so the
 * headers of many otherwise separate parts meet here.
 */
#include "level/LevelTypes.h"

#include "engine/core/Types.h"
#include "level/BossFightWaveWatcher.h"
#include "level/IndicatorCore.h"
#include "level/LookPoint.h"
#include "level/MultiTrigger.h"
#include "level/ParticleCore.h"
#include "level/SceneTriggers.h"
#include "level/TheLevel.h"
#include "level/TransportGears.h"
#include "level/cutscenes/TimelineKinds.h"
#include "level/points/LevelPointKinds.h"

namespace nf {

// A type must be declared by a header above before it can be named here, so a new one needs both
// its include and a place in a list. MultiTrigger and ParticleProxy are listed, while ParticleCore
// and MapCore, which are CoreComponents, and MapInfo, an Asset, are not.
void RegisterLevelTypes() {
    Types::Register<MultiTrigger, MultiTriggerChild, TheLevel, LevelArea, LevelContainer, MapTinyAreaTrigger,
                    SceneTerrainQuality, SceneFireTrap, LookPoint>();
    Types::Register<LevelPointGear, LevelPointProp, LevelPointNPC, LevelPointEnemy, PatrolGroup>();
    Types::Register<LevelPointCommonMessager, PointBase, LevelPointArg, TimelineTransport_Arg, RevivePoint_Arg>();
    Types::Register<BlackLoadingTransportTrigger_Gear, BlackLoadingTransport_Gear, TimelineBackHomeTransport_Gear,
                    WhiteBackBedroomTrigger_Gear>();
    Types::Register<BangQiuMao_Gear, DanKe_Gear, HeZhao_Gear, JiangBei_Gear, ShuBen_Gear, ZhaoPian_Gear>();
    Types::Register<ParticleProxy, AlertIndicator>();
    Types::Register<TimelineBase, TimelineEnemy, TimelineBoss1Born, TimelineBoss2Born, TimelineBoss2Dead,
                    TimelineBoss3Born, TimelineBoss4Born, TimelineBoss4Dead, TimelineDianTi, TimelineAssMonster,
                    TimelineMeleeAttackTeach, TimelineShotTeach, MaskTimeline, TimelineAudioSource>();
    Types::Register<BossFightWaveWatcher>();
}

}  // namespace nf
