#include "player/PlayerAttr.h"

#include "framework/CfgCore.h"
#include "framework/EventTool.h"
#include "framework/audio/AudioCore.h"
#include "framework/audio/AudioSourceProxy.h"
#include "level/LevelCore.h"
#include "player/EntryGetter.h"
#include "player/PlayerCharacterCtrl.h"
#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"
#include "services/BagCore.h"

namespace nf {
namespace {

constexpr int kPlayerRow = 1;
constexpr int kPillId = 50201;
/// Stamina a second that sprinting in a fight costs, before the talent that lowers it.
constexpr float kRunCostPerSecond = 15;
/// The share of hit points below which the player says so.
constexpr float kLowHpShare = 0.3f;

constexpr const char* kPantingSound = "Tilihaojin";
constexpr const char* kPillSound = "Shiyongyaopin";
constexpr const char* kExhaustedTeach = "ExhaustedTeach";
constexpr const char* kTakePillTeach = "TakePillTeach";

float PillRecover() {
    const std::vector<float>& numbers = CfgCore::GetItem(kPillId).FunctionNum;
    return numbers.empty() ? 0 : numbers[0];
}

bool SprintsInAFight() {
    const PlayerCore& core = PlayerCore::Ins();
    const auto ctrl = core.PlayerCtrl();
    return ctrl && ctrl->IsSprinting() && LevelCore::Ins().GetAllEnterFightEnemyCount() > 0 &&
           !core.Player()->IsDoing(PlayerAction::Fire);
}

}  // namespace

const PlayerConfig& PlayerAttr::Config() {
    return CfgCore::Configs().TbPlayerConfig.Get(kPlayerRow);
}

PlayerAttr::PlayerAttr()
    : Hp(static_cast<float>(Config().HP)),
      HpMax(Hp),
      Endurance(static_cast<float>(Config().Stamina)),
      EnduranceMax(Endurance),
      UnnormalResistFire(static_cast<float>(Config().PlayerCombustionTolerance)),
      UnnormalResistPoison(static_cast<float>(Config().PlayerPoisonTolerance)),
      UnnormalResistParalytic(static_cast<float>(Config().PlayerParalyticTolerance)),
      RunReduceEndurance(Config().RunCost),
      EnduranceRecoverSpeed(Config().StaminaSpeed) {}

void PlayerAttr::OnUpdate(float dt) {
    float delay = Config().StaminaDelay;
    if (IsExhausted) {
        delay = Config().StaminaExhaustDelay;
    } else if (SprintsInAFight()) {
        EnduranceReduce(RunReduceEndurance * dt);
        return;
    }
    curRecoverDelay += dt;
    if (curRecoverDelay < delay) return;
    Endurance = std::min(Endurance + EnduranceRecoverSpeed * dt, EnduranceMax);
    if (Endurance >= EnduranceMax) {
        IsExhausted = false;
        StopExhaustedAudio();
    }
}

void PlayerAttr::EnduranceReduce(float value) {
    curRecoverDelay = 0;
    Endurance = std::max(Endurance - value, 0.0f);
    if (Endurance > 0 || panting) return;
    IsExhausted = true;
    if (const auto& player = PlayerCore::Ins().Player()) {
        panting = AudioCore::Ins().Play(kPantingSound, PlayerInstance::playerAudioGroup, player->GetTransform(),
                                        AudioFlag::Loop);
    }
    EventTool::Send(EventKey::PopupTeachEvent, kExhaustedTeach);
}

void PlayerAttr::StopExhaustedAudio() {
    if (panting) panting->Stop(true);
    panting = nullptr;
}

void PlayerAttr::ChangeHP(float value) {
    const float before = GetHPPercent();
    Hp = std::clamp(Hp + value, 0.0f, HpMax);
    const auto& player = PlayerCore::Ins().Player();
    if (before > kLowHpShare && GetHPPercent() <= kLowHpShare && player) player->PlayVocal(PlayerVocal::LowHealth);
    if (value < 0 && Hp > 0) EventTool::Send(EventKey::TeachEvent, kTakePillTeach);
}

void PlayerAttr::RecoverByAss(float ratio) {
    ChangeHP(HpMax * ratio);
    EventTool::Send(EventKey::OnPlayerTakePill);
}

void PlayerAttr::TakePill() {
    BagCore& bag = BagCore::Ins();
    if (!bag.ReduceItem(kPillId, 1)) return;
    bag.CountSpentPill();
    ChangeHP(HpMax * PillRecover() * (1 + EntryGetter::GetTalentRecoverHpAdd()));
    AudioCore::Ins().PlayUI(kPillSound);
}

void PlayerAttr::Revive() {
    PlayerCore::Ins().ForceRemoveAllBuff();
    Hp = HpMax;
    Endurance = EnduranceMax;
    IsExhausted = false;
    curRecoverDelay = 0;
    StopExhaustedAudio();
}

void PlayerAttr::UpdateTalentAttr() {
    Armor = EntryGetter::GetTalentArmorAdd() + EntryGetter::GetEquipArmorAdd();
    const float oldEnduranceMax = EnduranceMax;
    EnduranceMax = static_cast<float>(Config().Stamina) + EntryGetter::GetTalentEnduranceAdd();
    EnduranceRecoverSpeed = Config().StaminaSpeed * (1 + EntryGetter::GetTalentEnduranceRecoverSpeed() +
                                                     EntryGetter::GetEquipEnduranceRecoverSpeed());

    const float newMax = static_cast<float>(Config().HP) + EntryGetter::GetTalentHpAdd();
    const float oldMax = std::exchange(HpMax, newMax);
    Hp = oldMax < newMax ? std::min(Hp + newMax - oldMax, newMax) : std::max(Hp + newMax - oldMax, 1.0f);

    RunReduceEndurance = (1 - EntryGetter::GetTalentRunEnduranceReduce()) * kRunCostPerSecond;
    UpdateResistAttr();
    if (oldMax != newMax) EventTool::Send(EventKey::OnPlayerHpMaxChange);
    if (oldEnduranceMax != EnduranceMax) EventTool::Send(EventKey::OnPlayerEnduranceMaxChange);
}

void PlayerAttr::UpdateEquipAttr() {
    Armor = EntryGetter::GetTalentArmorAdd() + EntryGetter::GetEquipArmorAdd();
    // Armour can speed up the stamina's return, so putting it on or off counts at once.
    EnduranceRecoverSpeed = Config().StaminaSpeed * (1 + EntryGetter::GetTalentEnduranceRecoverSpeed() +
                                                     EntryGetter::GetEquipEnduranceRecoverSpeed());
    UpdateResistAttr();
}

void PlayerAttr::UpdateResistAttr() {
    const float common = EntryGetter::GetEquipAllResistanceAdd() + EntryGetter::GetTalentAllResisdent();
    UnnormalResistFire =
        static_cast<float>(Config().PlayerCombustionTolerance) + common + EntryGetter::GetEquipFireResistanceAdd();
    UnnormalResistPoison =
        static_cast<float>(Config().PlayerPoisonTolerance) + common + EntryGetter::GetEquipPoisonResistanceAdd();
    UnnormalResistParalytic =
        static_cast<float>(Config().PlayerParalyticTolerance) + common + EntryGetter::GetEquipElectriResistanceAdd();
}

float PlayerAttr::GetBaseSpeed() const {
    const PlayerCore& core = PlayerCore::Ins();
    const float rooted = core.ContainsBuff(PlayerBuffType::Debuff_Electric) ? 0 : 1;
    return Config().MovementSpeed * rooted *
           (1 + EntryGetter::GetTalentMoveSpeed() + EntryGetter::GetBuffMoveSpeedAdd());
}

float PlayerAttr::GetRunSpeed() const {
    return IsExhausted ? GetBaseSpeed() : GetBaseSpeed() * Config().RunningSpeedCoefficient;
}

float PlayerAttr::GetCrouchSpeed() const {
    return GetBaseSpeed() * Config().CrouchSpeedCoefficient;
}

float PlayerAttr::GetAimSpeed() const {
    return GetBaseSpeed() * Config().AimSpeedCoefficient;
}

}  // namespace nf
