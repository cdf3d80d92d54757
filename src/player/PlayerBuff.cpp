#include "player/PlayerBuff.h"

#include "player/PlayerCore.h"
#include "player/PlayerInstance.h"

namespace nf {
namespace {

PlayerAttr& Attributes() {
    return PlayerCore::Ins().PlayerAttr();
}

/// Lasts its time divided by the resistance over 100, as it stands when the debuff begins.
class StatusDebuff : public PlayerBuff {
public:
    StatusDebuff(float PlayerAttr::* resistance, PlayerBuffType protection)
        : resistance(resistance), protection(protection) {}

    bool IsWardedOff() const override { return PlayerCore::Ins().ContainsBuff(protection); }
    void OnEnter() override {
        PlayerBuff::OnEnter();
        lastTime /= Attributes().*resistance / 100;
    }

private:
    float PlayerAttr::* resistance;
    PlayerBuffType protection;
};

/// Burns `value` of the maximum hit points a second.
class PlayerBuff_Fire : public StatusDebuff {
public:
    PlayerBuff_Fire() : StatusDebuff(&PlayerAttr::UnnormalResistFire, PlayerBuffType::ImmuneFire) {}

    void OnUpdate(float dt) override {
        PlayerBuff::OnUpdate(dt);
        const Handle<PlayerInstance>& player = PlayerCore::Ins().Player();
        if (!player) return;
        ToPlayerDamage burn{.damage = Attributes().HpMax * value * dt, .effectType = HurtPlayerEffectType::Buff};
        player->GetDamaged(burn);
    }
};

/// Ends the debuff that it protects from, and keeps it away.
class Protection : public PlayerBuff {
public:
    explicit Protection(PlayerBuffType debuff) : debuff(debuff) {}

    void OnEnter() override {
        PlayerBuff::OnEnter();
        PlayerCore::Ins().ForceRemoveBuff(debuff);
    }

private:
    PlayerBuffType debuff;
};

}  // namespace

Ref<PlayerBuff> PlayerBuff::Create(PlayerBuffType type) {
    switch (type) {
        case PlayerBuffType::Debuff_Fire: return New<PlayerBuff_Fire>();
        case PlayerBuffType::Debuff_Poison:
            return New<StatusDebuff>(&PlayerAttr::UnnormalResistPoison, PlayerBuffType::ImmunePoison);
        case PlayerBuffType::Debuff_Electric:
            return New<StatusDebuff>(&PlayerAttr::UnnormalResistParalytic, PlayerBuffType::ImmuneElectric);
        case PlayerBuffType::ImmuneFire: return New<Protection>(PlayerBuffType::Debuff_Fire);
        case PlayerBuffType::ImmunePoison: return New<Protection>(PlayerBuffType::Debuff_Poison);
        case PlayerBuffType::ImmuneElectric: return New<Protection>(PlayerBuffType::Debuff_Electric);
        default: return New<PlayerBuff>();
    }
}

void PlayerBuff::AddValue(float seconds, float amount, float cap) {
    lastTime = seconds;
    curTime = 0;
    value = std::min(value + amount, cap);
}

}  // namespace nf
