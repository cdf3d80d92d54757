/*
 * Looks up a noise's settings in the noise table by its configId, afresh on each call.
 */
#include "level/points/LevelEnemy.h"

#include "config/PlayerRecords.h"
#include "config/Tables.h"
#include "framework/CfgCore.h"

namespace nf {

const NoiseConfig& Noise::Config() const {
    return CfgCore::Configs().TbNoiseConfig.Get(configId);
}

}  // namespace nf
