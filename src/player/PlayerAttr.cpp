#include "player/PlayerAttr.h"

#include "config/PlayerRecords.h"
#include "config/Tables.h"
#include "framework/CfgCore.h"

namespace nf {

const PlayerConfig& PlayerAttr::Config() {
    return CfgCore::Configs().TbPlayerConfig.Get(1);
}

PlayerAttr::PlayerAttr()
    : Hp(static_cast<float>(Config().HP)),
      HpMax(static_cast<float>(Config().HP)),
      Endurance(static_cast<float>(Config().Stamina)),
      EnduranceMax(static_cast<float>(Config().Stamina)),
      UnnormalResistFire(100),
      UnnormalResistPoison(100),
      UnnormalResistParalytic(100),
      RunReduceEndurance(0),
      EnduranceRecoverSpeed(0) {}

void PlayerAttr::ChangeHP(float value) {
    Hp = std::clamp(Hp + value, 0.0f, HpMax);
}

void PlayerAttr::RecoverByAss(float ratio) {
    ChangeHP(ratio * HpMax);
}

}  // namespace nf
