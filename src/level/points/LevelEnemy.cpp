#include "level/points/LevelEnemy.h"

#include "config/Tables.h"
#include "framework/CfgCore.h"

namespace nf {
namespace {

constexpr int kBossType = 3;

}  // namespace

const NoiseConfig& Noise::Config() const {
    return CfgCore::Configs().TbNoiseConfig.Get(configId);
}

bool LevelEnemy::IsBoss() const {
    return Config().Type == kBossType;
}

}  // namespace nf
